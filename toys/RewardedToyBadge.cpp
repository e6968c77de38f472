/*
 * Polls the stored advert flag while the badge is showing; once hidden, the activeSelf test skips
 * the lookup.
 */
#include "toys/RewardedToyBadge.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/services/Preferences.h"
#include "toys/PopIt.h"

void RewardedToyBadge::Update() {
    if (badge && badge->activeSelf() && Preferences::GetInt(PopIt::RewardedKey(toy)) == 1) badge->SetActive(false);
}

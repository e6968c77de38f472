/*
 * Locks or opens one list item from a stored flag. Awake settles the two parts of the key, which
 * Start then reads: a stored 1 opens the item and removes its first child, otherwise PlaceBadge
 * may put the badge there. A later reward comes in through UnlockWhenRewarded, which stores the
 * same 1.
 */
#include "ads/LockingScreenSlection.h"

#include "platform/services/Preferences.h"

void LockingScreenSlection::Awake() {
    itemId = transform()->GetSiblingIndex();
    auto parent = transform()->parent();
    ItemCategory_Key = parent ? parent->gameObject()->name() : std::string();
}

void LockingScreenSlection::Start() {
    std::string k = key();
    if (IsUnlockedItemTrue) Preferences::SetInt(k, 1);
    if (Preferences::GetInt(k) == 1) {
        IsUnlockedItemTrue = true;
        if (transform()->childCount() > 0) Destroy(transform()->GetChild(0)->gameObject());
    } else {
        PlaceBadge();
    }
}

void LockingScreenSlection::PlaceBadge() {
    if (IsUnlockedItemTrue || transform()->childCount() >= kMaxChildrenForBadge || !watchAdObj_tempprefab)
        return;
    Ref<GameObject> badge = watchAdObj_tempprefab(transform());
    if (!badge) return;
    badge->transform()->SetParent(transform(), false);
    // Unlocking removes child 0, so the badge has to come first among the children.
    badge->transform()->SetAsFirstSibling();
    badge->transform()->SetLocalScale(glm::vec3(1.0f));
    badge->transform()->SetLocalPosition(glm::vec3(0.0f));
}

void LockingScreenSlection::OpenLockedItem_FromAdsORMarkete() {
    Preferences::SetInt(key(), 1);
    if (transform()->childCount() > 0) DestroyImmediate(transform()->GetChild(0)->gameObject());
    IsUnlockedItemTrue = true;
}

std::function<void()> LockingScreenSlection::UnlockWhenRewarded() {
    // The key is copied now, because the item can't be asked for it once it's gone.
    return [key = key(), self = Ref<LockingScreenSlection>(this)] {
        if (self) self->OpenLockedItem_FromAdsORMarkete();
        else Preferences::SetInt(key, 1);
    };
}

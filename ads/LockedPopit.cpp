#include "ads/LockedPopit.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

void LockedPopit::OnEnable() {
    // Hides whatever child comes first (the lock mark).
    if (IsUnlockedItemTrue && transform()->childCount() > 0)
        transform()->GetChild(0)->gameObject()->SetActive(false);
}

void LockedPopit::Start() {
    if (!showAd) IsUnlockedItemTrue = true;
}

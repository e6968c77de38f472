// LockingScreenSlection: the lock state of one item of a category list, stored under the
// category's (parent's) name + the item's sibling position, with a watch-ad badge while locked.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "kit/ObjectTemplate.h"
#include "prefs_audio/PrefKeys.h"

class LockingScreenSlection : public ScriptBehaviour {
   public:
    static constexpr int kMaxChildrenForBadge = 3;

    int itemId = 0;                        // taken on creation
    std::string ItemCategory_Key;          // taken on creation
    bool IsUnlockedItemTrue = false;       // its scene value marks items open from the start
    ObjectTemplate watchAdObj_tempprefab;  // the watch-ad badge (scene-set)

    void Awake() override;
    void Start() override;
    void OpenLockedItem_FromAdsORMarkete();
    // A reward callback for this item: stores the unlock even when the reward comes after the
    // item's scene is gone, and takes the badge off while it lives.
    std::function<void()> UnlockWhenRewarded();

    std::string key() const { return PrefKeys::CategoryItem(ItemCategory_Key, itemId); }

   private:
    void PlaceBadge();
};

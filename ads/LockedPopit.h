// LockedPopit: the in-memory lock flag of a pop-it board button (nothing is stored; an unlock
// lasts while the button lives).
#pragma once

#include "platform/engine/Component.h"

class LockedPopit : public ScriptBehaviour {
   public:
    bool IsUnlockedItemTrue = false;
    bool showAd = true;  // false: unlocked from the start
    int rvNum = 0;       // the button's rewarded-offer number

    void OnEnable() override;
    void Start() override;
    void OpenLockedItemOnVedioEnd() { IsUnlockedItemTrue = true; }
};

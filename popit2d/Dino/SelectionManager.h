// SelectionManager: the dinosaur mode's level manager (see SelectionManagerBase). It keeps the
// time scale at 1 through its flow, switches the in-play home and reset buttons and the menu's exit
// and settings buttons, and shows the total coins from the start.
#pragma once

#include <vector>

#include "platform/engine/RunScoped.h"
#include "popit2d/SelectionManagerBase.h"
#include "prefs_audio/GlobalVars.h"

class SelectionManager;

struct SelectionManagerTraits {
    using Manager = SelectionManager;
    using Facade = GlobalVars;
    static Ref<SelectionManager>& Instance();
    static constexpr bool kResetsTimeScale = true;
    static constexpr bool kLogsAdNote = true;
    static constexpr bool kSwitchesPlayButtons = true;
    static constexpr bool kShowsTotalOnStart = true;
    static constexpr bool kHasPlayScreen = false;
    static constexpr bool kLogsShowAd = false;
};

class SelectionManager : public SelectionManagerBase<SelectionManagerTraits> {
public:
    static constexpr float kResetDelay = 1.0f;

    // The manager the dinosaur boards play their confetti on: the first that started and lives.
    static inline RunScoped<Ref<SelectionManager>> selectManagerInstance{};

    std::vector<Ref<GameObject>> SelectionButtons;  // the level buttons, in level order
    Ref<GameObject> HomeBtn;
    Ref<GameObject> ResetBtn;
    Ref<GameObject> MMExitBtn;
    Ref<GameObject> MMSettingBtn;

    // 1 s later: SetLevel.
    void ResetPopit();
    void SetLevel();
    // Each level button's first text shows that level's coins.
    void InitSelectionButtonCoins();
};

inline Ref<SelectionManager>& SelectionManagerTraits::Instance() { return SelectionManager::selectManagerInstance.get(); }

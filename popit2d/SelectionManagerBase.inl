// Bodies of SelectionManagerBase; included by the two managers' sources, which instantiate it.
#pragma once

#include <string>

#include "ads/GMAdsManager.h"
#include "ads/GameWork/Scripts/RewardBaseUnlock.h"
#include "platform/engine/Time.h"
#include "platform/input/EventSystem.h"
#include "platform/services/Application.h"
#include "platform/services/Debug.h"
#include "platform/services/Preferences.h"
#include "popit2d/SelectionManagerBase.h"
#include "prefs_audio/PrefKeys.h"
#include "shell/LoadingScreen.h"

template <class Traits>
void SelectionManagerBase<Traits>::Start() {
    if constexpr (Traits::kResetsTimeScale) Time::SetTimeScale(1.0f);
    if constexpr (Traits::kSwitchesPlayButtons) {
        SetShown(self()->HomeBtn, false);
        SetShown(self()->ResetBtn, false);
    }
    SetShown(Hud, false);
    SetShown(SelectionPanel, true);
    if constexpr (Traits::kShowsTotalOnStart) ShowCoins(TotalCoins());
    // The first manager of the mode keeps the post while it lives; the next scene's takes over.
    auto& instance = Traits::Instance();
    if (!instance) instance = Ref<Manager>(self());
}

template <class Traits>
void SelectionManagerBase<Traits>::Play() {
    auto done = [manager = Ref<Manager>(self())] {
        if (!manager) return;
        if constexpr (Traits::kHasPlayScreen) SetShown(manager->PlayScreen, false);
        SetShown(manager->SelectionPanel, true);
        manager->ShowCoins(manager->TotalCoins());
    };
    if (loadingScreen) loadingScreen->ShowLoadingScreen(kLoadingSpeed).OnComplete(done);
    else done();
}

template <class Traits>
void SelectionManagerBase<Traits>::SelectLevel(int index) {
    const Ref<GameObject> pressed = EventSystem::currentSelectedGameObject();
    if (!pressed) {
        Debug::LogError("SelectLevel(" + std::to_string(index) + "): no level button is selected; nothing opens");
        return;
    }
    if (index < 0 || index >= static_cast<int>(levels.size()) || !levels[std::size_t(index)]) {
        Debug::LogError("SelectLevel(" + std::to_string(index) + "): there is no such level (" +
                        std::to_string(levels.size()) + " levels); nothing opens");
        return;
    }
    auto unlock = pressed->GetComponent<GameWork::Scripts::RewardBaseUnlock>();
    if (unlock && unlock->isLocked) {
        if constexpr (Traits::kLogsShowAd) Debug::Log("show ad");
        if (auto ads = GMAdsManager::Instance()) ads->ShowBothRewarded(unlock->UnlockWhenRewarded());
        return;
    }
    if constexpr (Traits::kResetsTimeScale) Time::SetTimeScale(1.0f);
    if constexpr (Traits::kSwitchesPlayButtons) {
        SetShown(self()->MMExitBtn, false);
        SetShown(self()->MMSettingBtn, true);
    }
    auto done = [manager = Ref<Manager>(self()), index] {
        if (!manager) return;
        SetShown(manager->SelectionPanel, false);
        SetShown(manager->levels[std::size_t(index)], true);
        SetShown(manager->Hud, true);
        manager->ShowCoins(manager->LevelCoins(index));
        manager->currentLevel = index;
        if constexpr (Traits::kSwitchesPlayButtons) {
            SetShown(manager->HomeBtn, true);
            SetShown(manager->ResetBtn, true);
        }
    };
    if (loadingScreen) loadingScreen->ShowLoadingScreen(kLoadingSpeed).OnComplete(done);
    else done();
}

template <class Traits>
void SelectionManagerBase<Traits>::Home() {
    if constexpr (Traits::kResetsTimeScale) Time::SetTimeScale(1.0f);
    LogAdNote();
    auto done = [manager = Ref<Manager>(self())] {
        if (!manager) return;
        manager->ShowCoins(manager->TotalCoins());
        const auto at = std::size_t(manager->currentLevel);
        if (at < manager->levels.size()) SetShown(manager->levels[at], false);
        SetShown(manager->SelectionPanel, true);
        if constexpr (Traits::kSwitchesPlayButtons) {
            SetShown(manager->ResetBtn, false);
            SetShown(manager->HomeBtn, true);
        }
        SetShown(manager->Hud, false);
        manager->CountReturnForRating();
    };
    if (loadingScreen) loadingScreen->ShowLoadingScreen(kLoadingSpeed).OnComplete(done);
    else done();
}

template <class Traits>
void SelectionManagerBase<Traits>::CountReturnForRating() {
    auto vars = Facade::Instance.get();
    if (!vars) return;
    // "Rated" reads true while absent, so only a stored answer ends the questions.
    if (Preferences::HasKey(PrefKeys::Rated) && vars->Rated()) return;
    vars->SetRateCount(vars->RateCount() + 1);
    if (vars->RateCount() > kReturnsBeforeRating) {
        this->Invoke(&SelectionManagerBase::ShowRatingbar, kRatingDelay);
        vars->SetRateCount(0);
    }
}

template <class Traits>
void SelectionManagerBase<Traits>::Rate() {
    if (auto vars = Facade::Instance.get()) vars->SetRated(true);
    SetShown(RatingbarUI, false);
    Application::OpenURL(storeHost + "/store/apps/details?id=" + Application::identifier());
}

template <class Traits>
void SelectionManagerBase<Traits>::DeclineRating() {
    if (auto vars = Facade::Instance.get()) vars->SetRated(true);
    SetShown(RatingbarUI, false);
}

template <class Traits>
void SelectionManagerBase<Traits>::ShowSetting() {
    SetShown(SettingUI, true);
}

template <class Traits>
void SelectionManagerBase<Traits>::ShowExit() {
    if constexpr (Traits::kResetsTimeScale) Time::SetTimeScale(1.0f);
    LogAdNote();
    SetShown(ExitScreen, true);
}

template <class Traits>
void SelectionManagerBase<Traits>::QuitApplication() {
    LogAdNote();
    Application::Quit();
}

template <class Traits>
void SelectionManagerBase<Traits>::ShowRatingbar() {
    LogAdNote();
    SetShown(RatingbarUI, true);
}

template <class Traits>
void SelectionManagerBase<Traits>::UpdateUI() {
    ShowCoins(LevelCoins(currentLevel));
}

template <class Traits>
void SelectionManagerBase<Traits>::ShowCoins(int coins) {
    if (coinsLable) coinsLable->text = std::to_string(coins);
}

template <class Traits>
int SelectionManagerBase<Traits>::TotalCoins() const {
    auto vars = Facade::Instance.get();
    return vars ? vars->TotalCoins() : 0;
}

template <class Traits>
int SelectionManagerBase<Traits>::LevelCoins(int index) const {
    auto vars = Facade::Instance.get();
    if (!vars || index < 0 || index >= static_cast<int>(levels.size()) || !levels[std::size_t(index)]) return 0;
    return vars->GetLevelCoins(levels[std::size_t(index)]->name());
}

template <class Traits>
void SelectionManagerBase<Traits>::LogAdNote() const {
    if constexpr (Traits::kLogsAdNote) Debug::Log("this is intersitial add");
}

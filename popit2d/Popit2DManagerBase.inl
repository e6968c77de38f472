// Bodies of Popit2DManagerBase; included by the two manager classes' sources, which instantiate it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>

#include "ads/GMAdsManager.h"
#include "ads/LockedPopit.h"
#include "ads/GameWork/Scripts/RewardBaseUnlock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Signal.h"
#include "platform/engine/Time.h"
#include "platform/input/EventSystem.h"
#include "platform/render/UI.h"
#include "platform/services/Application.h"
#include "platform/services/Debug.h"
#include "platform/services/Preferences.h"
#include "platform/services/Random.h"
#include "popit2d/Popit2DManagerBase.h"
#include "prefs_audio/PrefKeys.h"
#include "prefs_audio/SoundManager.h"
#include "shell/UIManager_Bexo.h"

template <class Traits>
void Popit2DManagerBase<Traits>::Awake() {
    Traits::Instance() = Ref<Manager>(self());
}

template <class Traits>
void Popit2DManagerBase<Traits>::Start() {
    // The scene opens in E-pop mode, except on the way back from a mini-game: then the mode the
    // player was in is kept, so the board they cleared comes back the way they played it.
    const bool backFromMiniGame = UIManager_Bexo::IsFromMiniGamecomplete;
    if (!backFromMiniGame) Epopping = true;
    FilImageAmountCall();
    if (DisableMM) SetShown(MM, false);
    if (backFromMiniGame && fillAmountImage) fillAmountImage->gameObject()->SetActive(!Epopping);
}

template <class Traits>
void Popit2DManagerBase<Traits>::Update() {
    if (UIManager_Bexo::IsFromMiniGamecomplete) {
        NextPopitPlay();
        UIManager_Bexo::IsFromMiniGamecomplete = false;
    }
}

template <class Traits>
void Popit2DManagerBase<Traits>::OnDisable() {
    DisableMM = false;
}

template <class Traits>
void Popit2DManagerBase<Traits>::FilImageAmountCall() {
    // A fill image holds 0..1: a full bar stays full.
    if (fillAmountImage) fillAmountImage->fillAmount = std::clamp(fillAmountImage->fillAmount + value, 0.0f, 1.0f);
}

template <class Traits>
void Popit2DManagerBase<Traits>::FileUserExpericenBar(float plusvalue, const std::string& activePopitName) {
    if (Preferences::GetInt(activePopitName) != 0) return;
    Preferences::SetFloat("userPlayValue", Preferences::GetFloat("userPlayValue", 0.0f) + plusvalue);
    FilImageAmountCall();
    Preferences::SetInt(activePopitName, 1);
    Debug::Log("Fill call");
}

template <class Traits>
void Popit2DManagerBase<Traits>::PlayUi(const char* clip) const {
    if (auto sounds = SoundManager::Instance.get()) sounds->PlayOneShot(clip, 1.0f);
}

template <class Traits>
bool Popit2DManagerBase<Traits>::Online() {
    return Application::internetReachability() != NetworkReachability::NotReachable;
}

template <class Traits>
Ref<typename Traits::Board> Popit2DManagerBase<Traits>::BoardAt(int index) const {
    if (index < 0 || index >= static_cast<int>(Levels.size()) || !Levels[static_cast<std::size_t>(index)]) return {};
    return Levels[static_cast<std::size_t>(index)]->template GetComponent<Board>();
}

// ---- start screen ---------------------------------------------------------------------------

template <class Traits>
void Popit2DManagerBase<Traits>::LoadSelectionPanel() {
    Epopping = false;
    SetShown(mainScreenPanel, false);
    SetShown(selectionPanel, true);
    if (fillAmountImage) fillAmountImage->gameObject()->SetActive(true);
    PlayUi("Click");
}

template <class Traits>
void Popit2DManagerBase<Traits>::LoadEpopitSelection() {
    SetShown(mainScreenPanel, false);
    SetShown(EpopsSelectionUI, true);
    Epopping = true;
    if (fillAmountImage) fillAmountImage->gameObject()->SetActive(false);
    PlayUi("Click");
}

template <class Traits>
void Popit2DManagerBase<Traits>::LoadMainScreenPanel() {
    SetShown(mainScreenPanel, true);
    SetShown(selectionPanel, false);
}

template <class Traits>
void Popit2DManagerBase<Traits>::PlayBtn() {
    ShowButtonUI(0, false);
    ShowButtonUI(1, false);
    for (std::size_t i = 2; i < ButtonUI.size(); ++i) ShowButtonUI(i, true);
}

template <class Traits>
void Popit2DManagerBase<Traits>::SimpleHomeBtn() {
    ShowButtonUI(0, true);
    ShowButtonUI(1, true);
    ShowButtonUI(5, false);
    ShowButtonUI(2, false);
    ShowButtonUI(3, false);
}

// ---- board choice ---------------------------------------------------------------------------

template <class Traits>
void Popit2DManagerBase<Traits>::selectionButtons(int ButtonNum) {
    const Ref<GameObject> pressed = EventSystem::currentSelectedGameObject();
    if constexpr (Traits::kChecksRewardBaseUnlock) {
        auto unlock = pressed ? pressed->GetComponent<GameWork::Scripts::RewardBaseUnlock>()
                              : Ref<GameWork::Scripts::RewardBaseUnlock>{};
        if (unlock && unlock->isLocked) {
            Debug::Log("hello");
            SetShown(self()->SimpleGameplayExitBtn, false);
            SetShown(self()->E_GameplayExitBtn, false);
            // The reward may land after the player left the selection: it still stores the unlock.
            if (auto ads = GMAdsManager::Instance()) ads->ShowBothRewarded(unlock->UnlockWhenRewarded());
            return;
        }
        Debug::Log("hwwwwwwwwwwwwwww");
        SetShown(self()->SimpleGameplayExitBtn, true);
        SetShown(self()->E_GameplayExitBtn, true);
    }
    num = ButtonNum;
    button = pressed;
    Lp = pressed ? pressed->GetComponent<LockedPopit>() : Ref<LockedPopit>{};
    PlayUi("Select");
    if (!Lp) return;
    if (Lp->IsUnlockedItemTrue) {
        StartCoroutine(AdsShow());
    } else if constexpr (Traits::kLockedOffersAdPanel) {
        if (Online()) {
            StartCoroutine(ShowAdPanel());
        } else {
            SetShown(self()->InternetPanel, true);
            playPopit = true;
        }
    } else if (!Online()) {
        playPopit = true;
    }
}

template <class Traits>
Routine Popit2DManagerBase<Traits>::AdsShow() {
    Debug::Log(std::string("Epopit True Hona Chahiay") + (Epopping ? "True" : "False"));
    if (Epopping) {
        SetShown(EpopsSelectionUI, false);
    } else {
        SetShown(SelectionUI, false);
        SetShown(ThemeButton, true);
    }
    SetShown(Home, true);
    StartToPlay();
    co_await waitOneAndHalfSec;
}

template <class Traits>
void Popit2DManagerBase<Traits>::StartToPlay() {
    if (Levels.empty()) return;
    if (num < 0) num = 0;
    while (std::find(obseletelevelPopitIndex.begin(), obseletelevelPopitIndex.end(), num) !=
           obseletelevelPopitIndex.end())
        num += 1;
    if (num >= static_cast<int>(Levels.size())) num = 0;
    auto level = Levels[static_cast<std::size_t>(num)];
    SetShown(level, true);
    SetShown(CurrentBG, false);
    auto board = BoardAt(num);
    CurrentBG = board ? board->BG : Ref<GameObject>{};
    SetShown(CurrentBG, true);
}

template <class Traits>
void Popit2DManagerBase<Traits>::SelectRewardedButton(int buttonNum) {
    if (Preferences::GetInt(PrefKeys::RewardedBoard(buttonNum)) == 1) {
        selectionButtons(buttonNum);
        return;
    }
    num = buttonNum;
    StartCoroutine(ShowRewardedAd());
}

template <class Traits>
Routine Popit2DManagerBase<Traits>::ShowRewardedAd() {
    SetShown(SelectionUI, false);
    SetShown(Home, true);
    SetShown(ThemeButton, true);
    StartToPlay();
    co_return;
}

// ---- rewarded offer and network -------------------------------------------------------------

template <class Traits>
void Popit2DManagerBase<Traits>::RewardAd() {
    StartCoroutine(ShowAdPanel());
}

template <class Traits>
Routine Popit2DManagerBase<Traits>::ShowAdPanel() {
    playPopit = false;
    SetShown(AdCautionImage, true);
    co_await waitFiveSec;
}

template <class Traits>
void Popit2DManagerBase<Traits>::InternetKliay() {
    SetShown(mainScreenPanel, false);
    if (playPopit) StartCoroutine(ShowAdPanel());
}

template <class Traits>
void Popit2DManagerBase<Traits>::GiveReward() {
    if (!Lp) return;
    if constexpr (Traits::kRewardThroughLockedCall) Lp->OpenLockedItemOnVedioEnd();
    else Lp->IsUnlockedItemTrue = true;
    StartCoroutine(AdsShow());
}

template <class Traits>
void Popit2DManagerBase<Traits>::OnRewardComplete() {
    SetShown(SelectionUI, false);
    SetShown(Home, true);
    SetShown(ThemeButton, true);
    StartToPlay();
}

// ---- home and close -------------------------------------------------------------------------

template <class Traits>
void Popit2DManagerBase<Traits>::HomeButtonFun() {
    PlayUi("Click");
    if constexpr (Traits::kHasConfetti) self()->ClearParticles();
    if (!Epopping) {
        if (SelectionUI && SelectionUI->activeSelf()) {
            SetShown(MM, true);
            SetShown(SelectionUI, false);
            if constexpr (Traits::kShowsButtonFive) ShowButtonUI(5, true);
        } else {
            HideAllLevels();
            SetShown(SelectionUI, true);
            SetShown(completeDialoge, false);
            SetShown(Home, false);
            SetShown(ThemeButton, false);
        }
        Time::SetTimeScale(1.0f);
    } else if (OnEpopReset.Count() > 0) {
        OnEpopReset.Invoke();
    }
}

template <class Traits>
void Popit2DManagerBase<Traits>::EpopSelectionHome() {
    Epopping = false;
    SetShown(MM, true);
    SetShown(EpopsSelectionUI, false);
    if constexpr (Traits::kShowsButtonFive) ShowButtonUI(5, true);
}

template <class Traits>
void Popit2DManagerBase<Traits>::ClosePoput() {
    HideAllLevels();
    SetShown(EpopsSelectionUI, true);
}

// ---- completion dialog and mini-games -------------------------------------------------------

template <class Traits>
void Popit2DManagerBase<Traits>::ResetPopits() {
    Ref<Manager> me(self());
    CloseDialogeAnim(completeDialoge, [me] {
        if (!me) return;
        if (auto board = me->BoardAt(num)) board->EnablePopit();
    });
}

template <class Traits>
void Popit2DManagerBase<Traits>::NextPopitPlay() {
    if (num >= 0 && num < static_cast<int>(Levels.size())) SetShown(Levels[static_cast<std::size_t>(num)], false);
    Ref<Manager> me(self());
    CloseDialogeAnim(completeDialoge, [me] {
        if (me) me->IsnextPopitPlayAvailable();
    });
}

template <class Traits>
void Popit2DManagerBase<Traits>::IsnextPopitPlayAvailable() {
    if (num >= static_cast<int>(Levels.size())) num = 0;
    SetShown(mainScreenPanel, false);
    SetShown(SelectionUI, false);
    SetShown(Home, true);
    StartToPlay();
}

template <class Traits>
void Popit2DManagerBase<Traits>::GetCallMiniGameOnCompletePopHit() {
    Debug::Log(".........GetActive_RandomMiniGame.........");
    StartCoroutine(GetActive_RandomMiniGame());
}

template <class Traits>
void Popit2DManagerBase<Traits>::PlayMiniGame() {
    StartCoroutine(GetActive_RandomMiniGame());
}

template <class Traits>
Routine Popit2DManagerBase<Traits>::GetActive_RandomMiniGame() {
    co_await wait;
    if (minigameNameArr.empty()) {
        Debug::LogError("The pop-it scene lists no mini-game scene to go to");
        co_return;
    }
    const int r = Random::Range(0, static_cast<int>(minigameNameArr.size()));
    SceneManager::LoadScene(minigameNameArr[static_cast<std::size_t>(r)]);
}

// ---- menu -----------------------------------------------------------------------------------

template <class Traits>
void Popit2DManagerBase<Traits>::MoreGameLink(int which) {
    if (which < 0 || which >= static_cast<int>(moregameLink.size())) return;
    Application::OpenURL(moregameLink[static_cast<std::size_t>(which)]);
}

template <class Traits>
void Popit2DManagerBase<Traits>::MoregamePanel() {
    SetShown(MoreGamePanel, true);
}

template <class Traits>
void Popit2DManagerBase<Traits>::RestartGame() {
    Epopping = false;
    num = 0;
    DisableMM = false;
    SceneManager::LoadScene(Traits::kRestartBuildIndex);
}

// ---- dialogs --------------------------------------------------------------------------------

template <class Traits>
void Popit2DManagerBase<Traits>::OpenDialogeAnimation(const Ref<GameObject>& db) {
    DialogAnimation::Open(db, 1.0f);
}

template <class Traits>
void Popit2DManagerBase<Traits>::CloseDialogeAnim(const Ref<GameObject>& db, std::function<void()> actioncallBack) {
    DialogAnimation::Close(db, std::move(actioncallBack));
}

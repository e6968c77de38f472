// Popit2DManagerBase: the pop-it scene's manager, written once for both manager classes. It owns
// the start screen, the simple and E-pop board selections, the choice of a board (locked boards
// open through a rewarded ad), backgrounds, home and close, the completion dialog's replay and next
// board, the jump to a random mini-game and back, links and restart; and the slice the boards use:
// the class-wide mode flags, the board list, the progress bar, experience and the E-pop reset event.
//
// What the two manager classes do differently is one constant of the Traits struct each (see
// Antistress/Popit2DManager.h and Popit2DManagerAntistress.h):
//   Board, Manager           the board class it drives and the concrete manager class
//   Instance()               the class-wide field that holds the live manager
//   kChecksRewardBaseUnlock  a board choice first checks the button's RewardBaseUnlock (with the
//                            exit buttons and the choice logs)
//   kLockedOffersAdPanel     a still-locked board offers the ad notice online and the network
//                            notice offline (otherwise offline only records playPopit)
//   kRewardThroughLockedCall GiveReward unlocks through LockedPopit::OpenLockedItemOnVedioEnd
//   kShowsButtonFive         going home from a selection also shows ButtonUI[5]
//   kRestartBuildIndex       the build position RestartGame loads
//   kHasConfetti             the manager has confetti (PlayParticles / StopParticles; home clears it)
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/RunScoped.h"
#include "platform/engine/Signal.h"
#include "platform/render/UI.h"

class LockedPopit;

template <class Traits>
class Popit2DManagerBase : public ScriptBehaviour {
public:
    using Board = typename Traits::Board;
    using Manager = typename Traits::Manager;
    using EpopReseting = std::function<void()>;

    // Shared slice the boards reach.
    Ref<GameObject> EpopsSelectionUI;   // the E-pop board selection
    std::vector<Ref<GameObject>> Levels;  // every board
    Ref<Image> fillAmountImage;         // progress bar of the current board, 0..1
    float value = 0.0f;                 // the bar's step per pop (1 / bubbles), set by the boards
    Action OnEpopReset;                 // enabled E-pop boards subscribe their HomeBtnReset

    // Class-wide: survive the trip to a mini-game and back.
    static inline RunScoped<int> num{0};            // the current board
    static inline RunScoped<bool> Epopping{false};  // E-pop mode
    static inline RunScoped<bool> DisableMM{false}; // start without the scene's own menu

    // Screens and controls (scene-set).
    Ref<GameObject> mainScreenPanel;
    Ref<GameObject> selectionPanel;
    Ref<GameObject> SelectionUI;
    Ref<GameObject> MM;
    Ref<GameObject> Home;
    Ref<GameObject> ThemeButton;
    Ref<GameObject> completeDialoge;
    Ref<GameObject> AdCautionImage;
    Ref<GameObject> MoreGamePanel;
    std::vector<Ref<GameObject>> ButtonUI;
    std::vector<int> obseletelevelPopitIndex;
    std::vector<std::string> minigameNameArr;
    std::vector<std::string> moregameLink;

    // Runtime.
    Ref<GameObject> CurrentBG;
    Ref<GameObject> button;
    Ref<LockedPopit> Lp;
    bool playPopit = false;
    WaitForSeconds wait{0.1f};
    WaitForSeconds waitFiveSec{5.0f};
    WaitForSeconds waitOneAndHalfSec{1.5f};

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    // Shared slice.
    void FilImageAmountCall();
    void FileUserExpericenBar(float plusvalue, const std::string& activePopitName);

    // Start screen.
    void LoadSelectionPanel();
    void LoadEpopitSelection();
    void LoadMainScreenPanel();
    void PlayBtn();
    void SimpleHomeBtn();
    // Board buttons.
    void selectionButtons(int ButtonNum);
    void SelectRewardedButton(int buttonNum);
    // Around the rewarded offer and the network.
    void RewardAd();
    void GiveReward();
    void OnRewardComplete();
    void InternetKliay();
    // Home and close.
    void HomeButtonFun();
    void EpopSelectionHome();
    void ClosePoput();
    // Completion dialog and the mini-game jump.
    void ResetPopits();
    void NextPopitPlay();
    void GetCallMiniGameOnCompletePopHit();
    void PlayMiniGame();
    // Menu.
    void MoreGameLink(int which);
    void MoregamePanel();
    void RestartGame();
    // Dialogs: the shared animation with a full backdrop, and a close without a click.
    void OpenDialogeAnimation(const Ref<GameObject>& db);
    void CloseDialogeAnim(const Ref<GameObject>& db, std::function<void()> actioncallBack = {});

    void StartToPlay();
    void IsnextPopitPlayAvailable();

    Routine AdsShow();
    Routine ShowAdPanel();
    Routine ShowRewardedAd();
    Routine GetActive_RandomMiniGame();

protected:
    Manager* self() { return static_cast<Manager*>(this); }
    Ref<Board> BoardAt(int index) const;
    void PlayUi(const char* clip) const;
    void SetShown(const Ref<GameObject>& go, bool shown) const {
        if (go) go->SetActive(shown);
    }
    void ShowButtonUI(std::size_t index, bool shown) const {
        if (index < ButtonUI.size()) SetShown(ButtonUI[index], shown);
    }
    void HideAllLevels() const {
        for (auto& level : Levels) SetShown(level, false);
    }
    static bool Online();
};

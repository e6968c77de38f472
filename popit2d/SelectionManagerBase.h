// SelectionManagerBase: the level manager of the Varnel and dinosaur coin modes, written once. It
// owns the selection panel of level buttons, the in-play heads-up display with its coin label,
// one object per level, the 2 s loading screen between them, and the settings, rating and exit
// panels. A locked level button offers a rewarded advert whose reward opens it for good.
//
// What the two managers do differently is one constant of the Traits struct each (see
// Dino/SelectionManager.h and Varnel/SelectionManagerVarnel.h):
//   Manager, Facade          the concrete manager and its preference facade
//   Instance()               the class-wide field holding the manager the boards use
//   kResetsTimeScale         start, a level choice, home and the exit panel set the time scale to 1
//   kLogsAdNote              home, exit, rating and quit log "this is intersitial add"
//   kSwitchesPlayButtons     the in-play home and reset buttons and the menu's exit and settings
//                            buttons follow the flow
//   kShowsTotalOnStart       the coin label shows the total coins from the start
//   kHasPlayScreen           the mode opens on PlayScreen, which Play() hides
//   kLogsShowAd              a locked level logs "show ad" before offering the advert
//
// Returning home counts towards a rating question: after the sixth return home a player who has
// not answered yet is asked, 5 s later; rating or declining stores the answer and ends the
// questions (the count is shared by the two modes, which share the keys).
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/render/UI.h"
#include "popit2d/LevelConfetti.h"

class LoadingScreen;

template <class Traits>
class SelectionManagerBase : public LevelConfetti<typename Traits::Manager> {
public:
    using Manager = typename Traits::Manager;
    using Facade = typename Traits::Facade;

    static constexpr float kLoadingSpeed = 0.5f;   // the loading bar fills in 2 s
    static constexpr int kReturnsBeforeRating = 5;  // the rating question follows the next return
    static constexpr float kRatingDelay = 5.0f;

    std::vector<Ref<GameObject>> levels;  // a board per level; its object name keys its coins
    int currentLevel = 0;                 // the level last opened
    Ref<GameObject> SelectionPanel;
    Ref<GameObject> Hud;
    Ref<LoadingScreen> loadingScreen;
    Ref<GameObject> SettingUI;
    Ref<GameObject> RatingbarUI;
    Ref<GameObject> ExitScreen;
    Ref<Text> coinsLable;                 // total coins on the selection, the level's in play
    std::string storeHost = "https://play.google.com";  // where Rate() opens the app's page

    void Start() override;

    void Play();
    void SelectLevel(int index);
    void Home();
    void Rate();
    // The rating panel's "not now": no more questions either.
    void DeclineRating();
    void ShowSetting();
    void ShowExit();
    void QuitApplication();
    void ShowRatingbar();
    // The coin label shows the current level's coins.
    void UpdateUI();

protected:
    Manager* self() { return static_cast<Manager*>(this); }
    static void SetShown(const Ref<GameObject>& go, bool shown) {
        if (go) go->SetActive(shown);
    }
    void ShowCoins(int coins);
    int TotalCoins() const;
    int LevelCoins(int index) const;
    void CountReturnForRating();
    void LogAdNote() const;
};

/*
 * Switches screens by hiding one, activating the next, recording it in CurrentScreen and then
 * playing the transition. The play screen first passes a lock check, which can lead to a rewarded
 * advert instead.
 */
#include "dicerace/UIManager.h"

#include "ads/GMAdsManager.h"
#include "ads/GameWork/Scripts/RewardBaseUnlock.h"
#include "dicerace/PressedLock.h"
#include "platform/services/Application.h"

void UIManager::Show(const Ref<GameObject>& screen) {
    // Hiding comes before showing, so asking for the screen already open leaves it active.
    if (CurrentScreen) CurrentScreen->SetActive(false);
    if (screen) screen->SetActive(true);
    CurrentScreen = screen;
    ShowTransitionScreen();
}

void UIManager::ShowMainScreen() { Show(ModeScreen); }

void UIManager::ShowBoardScreen() {
    if (ModeScreen) ModeScreen->SetActive(false);
    if (BoardScreen) BoardScreen->SetActive(true);
    CurrentScreen = BoardScreen;
    ShowTransitionScreen();
}

void UIManager::ShowPlayScreen() {
    auto lock = PressedLock("ShowPlayScreen");
    if (!lock) return;
    if (!lock->isLocked) {
        Show(PlayScreen);
        return;
    }
    // The callback captures its own reference to the lock, since the reward can arrive after this
    // method returns.
    if (auto ads = GMAdsManager::Instance())
        ads->Show_Rewarded([lock] {
            if (lock) lock->UnlockedLevel();
        });
}

void UIManager::ShowTransitionScreen() {
    if (!TransitionScreen) return;
    TransitionScreen->gameObject()->SetActive(true);
    TransitionScreen->Play();
}

void UIManager::QuitApplication() { Application::Quit(); }

// UIManager: the race scene's three screens (mode, board, play), one shown at a time, with a short
// transition played at every change.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/render/Animation.h"

class UIManager : public ScriptBehaviour {
public:
    Ref<GameObject> ModeScreen, BoardScreen, PlayScreen;  // scene-set
    Ref<GameObject> CurrentScreen;                        // the screen shown last; empty at first
    Ref<Animation> TransitionScreen;                      // played at each change (scene-set)

    void ShowMainScreen();
    void ShowModeScreen() { ShowMainScreen(); }
    void ShowBoardScreen();
    // Opens the play screen for an unlocked control; a locked one asks for a rewarded advert.
    void ShowPlayScreen();
    void ShowTransitionScreen();
    void QuitApplication();

private:
    void Show(const Ref<GameObject>& screen);
};

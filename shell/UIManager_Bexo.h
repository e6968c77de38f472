// UIManager_Bexo: the mini-game hub of every mini-game scene. It opens and closes dialogs with the
// shared animation (the backdrop darkens, then the panel slides in from the right; on close the
// panel slides out to the left, then the backdrop clears), changes scenes 1 s after a click, and
// hands a finished mini-game back to the pop-it boards.
#pragma once

#include <functional>
#include <string>

#include "kit/DialogLayout.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/RunScoped.h"

// The dialog animation shared by the hub and the pop-it manager. A dialog is an object with a
// full-screen backdrop Image and a panel as its first child, resting at local x 1260 while closed.
namespace DialogAnimation {
inline constexpr float kClosedX = DialogLayout::kClosedX;  // off-screen right of the reference canvas
inline constexpr float kFadeSeconds = 0.5f;
inline constexpr float kSlideSeconds = 0.3f;
// Shows `db`, fades its backdrop to `alpha`, then slides the panel to x = 0.
void Open(const Ref<GameObject>& db, float alpha);
// Slides the panel out to -1260, fades the backdrop to 0, hides `db`, puts the panel back at
// (1260, 0, 0) and runs `done` (when given).
void Close(const Ref<GameObject>& db, std::function<void()> done = {});
}  // namespace DialogAnimation

class UIManager_Bexo : public ScriptBehaviour {
public:
    static constexpr float kBackdropAlpha = 0.9f;
    static constexpr float kLoadDelay = 1.0f;

    // The instance other components use: the first live one.
    static inline RunScoped<Ref<UIManager_Bexo>> INSTANCE;
    // The player left a finished mini-game to go on with the pop-it boards; the pop-it manager
    // clears it when it acts on it.
    static inline RunScoped<bool> IsFromMiniGamecomplete{false};

    Ref<GameObject> loadingScreenPrefab;  // an overlay that loads the pop-it scene once shown
    bool isMiniGame = false;              // this hub sits in a mini-game scene

    void Awake() override;

    void clickSound();
    void OpenDialogeAnimation(const Ref<GameObject>& db);
    void CloseDialogeAnim(const Ref<GameObject>& db);
    void MenuDilageOpenclosed(const Ref<GameObject>& db);
    void SelectedSceneLoad(const std::string& nameScene);
    Routine SelectedSceneLoadDelay(std::string nScene);
    void ReloadCurrentScene();
    Routine loadcurrenSceneWithDelay();
    void LoadNextLevelPopitForPlay();
};

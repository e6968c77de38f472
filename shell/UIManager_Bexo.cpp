/*
 * Animates dialogs with chained tweens and turns clicks into scene changes. Open and Close start
 * their second tween in the first one's completion, which keeps fade and slide in order. A hub in
 * a mini-game changes scene by showing its overlay; another hub waits a second in a coroutine and
 * loads by name.
 */
#include "shell/UIManager_Bexo.h"

#include "popit2d/Antistress/Popit2DManager.h"
#include "popit2d/Popit2DManagerAntistress.h"
#include "prefs_audio/SoundManager.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"
#include "platform/render/UI.h"

namespace DialogAnimation {

void Open(const Ref<GameObject>& db, float alpha) {
    if (!db) return;
    db->SetActive(true);
    auto backdrop = db->GetComponent<Image>();
    Ref<Transform> panel = db->transform()->childCount() > 0 ? db->transform()->GetChild(0) : Ref<Transform>{};
    if (!backdrop) return;  // every dialog has a backdrop and a panel
    TweenFade(backdrop, alpha, kFadeSeconds).OnComplete([panel] {
        if (panel) TweenLocalMoveX(panel, 0.0f, kSlideSeconds);
    });
}

// Returns without running `done` when the dialog, its backdrop or its panel is missing.
void Close(const Ref<GameObject>& db, std::function<void()> done) {
    if (!db) return;
    auto backdrop = db->GetComponent<Image>();
    Ref<Transform> panel = db->transform()->childCount() > 0 ? db->transform()->GetChild(0) : Ref<Transform>{};
    if (!backdrop || !panel) return;
    // A dialog that is not open has nothing to slide or fade: finish at once, so a caller that
    // closes it on the way (the board coming back from a mini-game) does not wait on an animation
    // nobody sees while the menu behind stays up.
    if (!db->activeSelf()) {
        // The panel goes back to its closed place here too, so the next Open slides it in from the
        // right.
        panel->SetLocalPosition({kClosedX, 0.0f, 0.0f});
        if (done) done();
        return;
    }
    Ref<GameObject> dialog = db;
    TweenLocalMoveX(panel, -kClosedX, kSlideSeconds).OnComplete([dialog, backdrop, panel, done] {
        if (!backdrop) return;
        TweenFade(backdrop, 0.0f, kFadeSeconds).OnComplete([dialog, panel, done] {
            if (dialog) dialog->SetActive(false);
            if (panel) panel->SetLocalPosition({kClosedX, 0.0f, 0.0f});
            if (done) done();
        });
    });
}

}  // namespace DialogAnimation

void UIManager_Bexo::Awake() {
    // The first hub wins; a later one takes over only once the stored reference tests empty.
    if (!INSTANCE) INSTANCE = Ref<UIManager_Bexo>(this);
}

void UIManager_Bexo::clickSound() {
    if (auto sounds = SoundManager::Instance.get()) sounds->PlayOneShot("Click", 1.0f);
}

void UIManager_Bexo::OpenDialogeAnimation(const Ref<GameObject>& db) { DialogAnimation::Open(db, kBackdropAlpha); }

void UIManager_Bexo::CloseDialogeAnim(const Ref<GameObject>& db) {
    clickSound();
    DialogAnimation::Close(db);
}

void UIManager_Bexo::MenuDilageOpenclosed(const Ref<GameObject>& db) {
    // Looks at the whole hierarchy: a dialog under a hidden parent counts as hidden and is set
    // active.
    if (db) db->SetActive(!db->activeInHierarchy());
}

void UIManager_Bexo::SelectedSceneLoad(const std::string& nameScene) {
    clickSound();
    if (isMiniGame) {
        // nameScene plays no part here, because the overlay does the loading.
        if (loadingScreenPrefab) loadingScreenPrefab->SetActive(true);
        return;
    }
    StartCoroutine(SelectedSceneLoadDelay(nameScene));
}

// The name is taken by value, as the coroutine outlives the caller's string.
Routine UIManager_Bexo::SelectedSceneLoadDelay(std::string nScene) {
    co_await WaitForSeconds{kLoadDelay};
    SceneManager::LoadScene(nScene);
}

void UIManager_Bexo::ReloadCurrentScene() {
    clickSound();
    StartCoroutine(loadcurrenSceneWithDelay());
}

Routine UIManager_Bexo::loadcurrenSceneWithDelay() {
    co_await WaitForSeconds{kLoadDelay};
    SceneManager::LoadScene(SceneManager::GetActiveScene().name);
}

void UIManager_Bexo::LoadNextLevelPopitForPlay() {
    clickSound();
    // The three flags are static and are set before the overlay shows, since showing it begins the
    // scene change.
    IsFromMiniGamecomplete = true;
    Antistress::Popit2DManager::DisableMM = true;
    Popit2DManagerAntistress::DisableMM = true;
    if (loadingScreenPrefab) loadingScreenPrefab->SetActive(true);
}

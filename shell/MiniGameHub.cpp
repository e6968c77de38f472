/*
 * Builds a mini-game's hub object with a hidden loading overlay, and a back button whose tap goes
 * through SelectedSceneLoad; since isMiniGame is set, that shows the overlay instead of loading
 * the scene by name.
 */
#include "shell/MiniGameHub.h"

#include "kit/SceneBuilders.h"
#include "kit/SceneNames.h"
#include "shell/LoadingOverlay.h"

namespace MiniGameHub {

Ref<UIManager_Bexo> Make(const Ref<Transform>& canvasRoot, const std::string& backButtonName) {
    auto hub = GameObject::Create("UIManager_Bexo")->AddComponent<UIManager_Bexo>();
    hub->isMiniGame = true;
    auto loading = LoadingOverlay::Make({}, SceneNames::kPopitPosition);
    loading->gameObject()->SetActive(false);
    hub->loadingScreenPrefab = loading->gameObject();
    Ref<UIManager_Bexo> ref = hub;
    SceneBuilders::MakeBackButton(canvasRoot, backButtonName, [ref] {
        if (ref) ref->SelectedSceneLoad(SceneNames::kPopit);
    }, 130.0f);
    return hub;
}

}  // namespace MiniGameHub

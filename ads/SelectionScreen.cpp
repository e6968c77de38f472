/*
 * Works with two separate amounts: `coins`, the sum of the per-scene records that InitLevel reads,
 * and the purse under PrefKeys::Coins, which Purchase checks and spends. Start reads the records
 * before it writes the labels. Bought marks are stored by button index, while earnings are stored
 * by the scene number from SceneOf. CallSceneNumer hands its scene number to the Loading component
 * of the overlay it creates.
 */
#include "ads/SelectionScreen.h"

#include "platform/services/Debug.h"
#include "platform/services/Preferences.h"
#include "prefs_audio/PrefKeys.h"
#include "shell/Loading.h"

namespace {
Ref<GameObject> Child(const Ref<GameObject>& button, int index) {
    if (!button || button->transform()->childCount() <= index) return {};
    return button->transform()->GetChild(index)->gameObject();
}
}  // namespace

void SelectionScreen::Start() {
    InitLevel();
    if (CoinsText) CoinsText->text = std::to_string(coins);
    ShowPurse();
}

int SelectionScreen::SceneOf(int button) const {
    // With buttonScenes {12}, button 0 gives 12 and button 1, which has no entry, gives 2.
    if (button >= 0 && button < static_cast<int>(buttonScenes.size())) return buttonScenes[static_cast<std::size_t>(button)];
    return button + 1;
}

void SelectionScreen::ShowPurse() {
    if (PurseText) PurseText->text = std::to_string(Preferences::GetInt(PrefKeys::Coins));
}

void SelectionScreen::InitLevel() {
    // Starts from zero so that a second call doesn't count the records twice. The CoinsText label
    // isn't rewritten here.
    coins = 0;
    for (std::size_t i = 0; i < Buttons.size(); ++i) {
        int a = Preferences::GetInt(PrefKeys::LevelCoins(SceneOf(static_cast<int>(i))));
        coins += a;
        // The coins show on both states of the button; a scene bought in an earlier run shows bought.
        const bool bought = Preferences::GetInt(PrefKeys::SceneBought(static_cast<int>(i))) != 0;
        for (int child : {1, 2})
            if (auto state = Child(Buttons[i], child)) {
                if (auto text = state->GetComponentInChildren<Text>(true)) text->text = std::to_string(a);
                if (bought) state->SetActive(child == 2);
            }
    }
}

void SelectionScreen::CallSceneNumer(int numScene) {
    if (!LoadingScreen) return;
    Ref<GameObject> overlay = LoadingScreen({});
    if (!overlay) return;
    if (auto loading = overlay->GetComponentInChildren<Loading>(true)) loading->LoadLevel = numScene;
}

void SelectionScreen::Purchase(int index) {
    int stored = Preferences::GetInt(PrefKeys::Coins);
    std::string sceneKey = PrefKeys::SceneBought(index);
    // Exactly 1000 coins are enough. A short purse or a scene already bought ends the call
    // silently before anything is stored, so no scene is paid for twice.
    if (stored < kScenePrice || Preferences::GetInt(sceneKey) != 0) return;
    if (index < 0 || index >= static_cast<int>(Buttons.size())) {
        Debug::LogError("SelectionScreen: no button " + std::to_string(index) + " to buy");
        return;
    }
    Preferences::SetInt(sceneKey, 1);
    coins -= kScenePrice;
    // Spend from the stored total: the on-screen sum of per-scene coins is not the purse.
    Preferences::SetInt(PrefKeys::Coins, stored - kScenePrice);
    if (auto c1 = Child(Buttons[index], 1)) c1->SetActive(false);
    if (auto c2 = Child(Buttons[index], 2)) c2->SetActive(true);
    ShowPurse();
}

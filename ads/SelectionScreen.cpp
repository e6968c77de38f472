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
}

void SelectionScreen::InitLevel() {
    for (std::size_t i = 0; i < Buttons.size(); ++i) {
        int a = Preferences::GetInt(PrefKeys::LevelCoins(static_cast<int>(i) + 1));
        coins += a;
        if (auto label = Child(Buttons[i], 1))
            if (auto text = label->GetComponentInChildren<Text>(true)) text->text = std::to_string(a);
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
}

#include "popit2d/MobileCase/MobileCaseManger.h"

#include <string>

#include "kit/SceneNames.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/services/Preferences.h"
#include "prefs_audio/PrefKeys.h"

void MobileCaseManger::Awake() {
    if (Instance.get()) {
        Destroy(gameObject());
        return;
    }
    Instance = Ref<MobileCaseManger>(this);
    coin = Preferences::GetInt(PrefKeys::LevelCoins(SceneManager::GetActiveScene().buildIndex), 0);
    Show();
}

void MobileCaseManger::AddCoin(glm::vec3 /*position*/, int level, int c) {
    coin += c;
    if (level == -1) level = SceneManager::GetActiveScene().buildIndex;
    Preferences::SetInt(PrefKeys::LevelCoins(level), coin);
    Show();
}

void MobileCaseManger::ShowCoins(int level) {
    coin = Preferences::GetInt(PrefKeys::LevelCoins(level), 0);
    Show();
}

// The main menu, not the first scene: that is the privacy screen, which would send the player
// through its pass-through and the splash again.
void MobileCaseManger::Home() { SceneManager::LoadScene(SceneNames::kMainMenu); }

void MobileCaseManger::Show() {
    if (coinsText) coinsText->text = std::to_string(coin);
}

/*
 * Holds one running count and writes the whole of it under a level's key at each payment.
 * ShowCoins has to load a level before coins are added to it, since AddCoin builds on whatever
 * count is held.
 */
#include "popit2d/MobileCaseManger.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/SceneManager.h"
#include "platform/services/Preferences.h"
#include "prefs_audio/PrefKeys.h"

void MobileCaseManger::Awake() {
    if (Ref<MobileCaseManger> live = Instance.get(); live && live.get() != this) {
        Destroy(gameObject());
        return;
    }
    Instance = Ref<MobileCaseManger>(this);
    coin = Preferences::GetInt(PrefKeys::LevelCoins(SceneManager::GetActiveScene().buildIndex));
    Show();
}

void MobileCaseManger::AddCoin(glm::vec3 /*position*/, int level, int c) {
    coin += c;
    const bool scene = level == -1;
    if (scene) level = SceneManager::GetActiveScene().buildIndex;
    Preferences::SetInt(PrefKeys::LevelCoins(level), coin);
    // The purse grows by the new coins alone, not by the count: with 10 held and 2 earned, the
    // scene's key gets 12 and the purse 2 more.
    if (scene) Preferences::SetInt(PrefKeys::Coins, Preferences::GetInt(PrefKeys::Coins) + c);
    Show();
}

void MobileCaseManger::ShowCoins(int level) {
    coin = Preferences::GetInt(PrefKeys::LevelCoins(level));
    Show();
}

void MobileCaseManger::Home() { SceneManager::LoadScene(std::string("MainMenu")); }

void MobileCaseManger::Show() {
    if (coinsText) coinsText->text = std::to_string(coin);
}

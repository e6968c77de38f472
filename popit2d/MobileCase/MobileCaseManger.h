// MobileCaseManger: the phone-case coin counter. It shows the coins of the phone-case level (or
// phone-case toy scene) being played and stores them under "Coins" + that level's number. The first
// live counter keeps the post; a newcomer removes its own object.
#pragma once

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/render/UI.h"
#include "platform/engine/RunScoped.h"

class MobileCaseManger : public ScriptBehaviour {
public:
    Ref<Text> coinsText;  // shows `coin`
    int coin = 0;         // coins of the level or scene being played

    static inline RunScoped<Ref<MobileCaseManger>> Instance{};

    void Awake() override;
    // Adds `c` coins to level `level` (-1: the active scene's build index); `position` is where
    // the coin was earned, unused.
    void AddCoin(glm::vec3 position, int level, int c);
    // Loads and shows the coins of phone-case level `level`.
    void ShowCoins(int level);
    // Back to the main menu.
    void Home();

private:
    void Show();
};

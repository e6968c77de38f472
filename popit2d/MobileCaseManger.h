// MobileCaseManger: the phone-case coin counter. The phone-case boards pay into the coins of their
// level ("Coins" + level), the 3D phone-case toys into those of their scene ("Coins" + the scene's
// build position, asked for with level -1). One counter lives at a time: a second removes itself.
#pragma once

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/RunScoped.h"
#include "platform/render/UI.h"

class MobileCaseManger : public ScriptBehaviour {
public:
    Ref<Text> coinsText;
    int coin = 0;

    // The live counter; empty once its object is gone.
    static inline RunScoped<Ref<MobileCaseManger>> Instance{Ref<MobileCaseManger>{}};

    void Awake() override;
    // Adds `c` coins to level `level` (-1: the active scene's build position) and shows them.
    // The scene coins of the toys (level -1) also go into the shared purse, which the toy hub
    // spends when it sells a toy.
    void AddCoin(glm::vec3 position, int level, int c);
    void ShowCoins(int level);
    // Back to the main menu.
    void Home();

private:
    void Show();
};

// SelectionScreen: a scene selection that shows the coins earned per scene, sells scenes for
// 1000 coins and opens a scene behind the loading overlay.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/render/UI.h"
#include "kit/ObjectTemplate.h"

class SelectionScreen : public ScriptBehaviour {
   public:
    static constexpr int kScenePrice = 1000;

    // Button i stands for scene i + 1 in the coin keys; child 1 shows its coins, child 2 is the
    // state a purchase reveals.
    std::vector<Ref<GameObject>> Buttons;
    Ref<Text> CoinsText;
    ObjectTemplate LoadingScreen;  // the loading overlay (a Loading component)

    void Start() override;
    void InitLevel();
    void CallSceneNumer(int numScene);
    void Purchase(int index);
    int coinsShown() const { return coins; }

   private:
    int coins = 0;
};

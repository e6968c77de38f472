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

    // One button per scene; child 1 shows its coins, child 2 is the state a purchase reveals.
    std::vector<Ref<GameObject>> Buttons;
    // The build position each button opens: a scene keeps its coins under "Coins" + that
    // position, so that is what its button shows. A button without an entry stands for scene i + 1.
    std::vector<int> buttonScenes;
    Ref<Text> CoinsText;
    Ref<Text> PurseText;  // optional: the shared purse that purchases spend
    ObjectTemplate LoadingScreen;  // the loading overlay (a Loading component)

    void Start() override;
    // Reads every button's coins again; `coins` becomes their sum.
    void InitLevel();
    void CallSceneNumer(int numScene);
    void Purchase(int index);
    int coinsShown() const { return coins; }
    int SceneOf(int button) const;

   private:
    void ShowPurse();
    int coins = 0;
};

// PopIt: the 3D pop-it screen. The player picks a toy on the selection screen (some behind a
// rewarded advert), plays it with a theme button that re-colours the toy and the background,
// and goes home to the selection again. `Can` is copied in whenever a toy starts (the toy shows
// 1.5 s later), on every fourth theme change and on every fourth return home.
#pragma once

#include <string>
#include <vector>

#include "kit/ObjectTemplate.h"
#include "platform/engine/Component.h"
#include "platform/render/Renderers.h"

class PopIt : public ScriptBehaviour {
public:
    static constexpr float kCanWait = 1.0f;
    static constexpr float kCanWaitMore = 0.5f;
    static constexpr int kEveryFourth = 3;

    Ref<Renderer> BGPlane;
    Ref<GameObject> SelectionUI;
    Ref<GameObject> Tittle;
    Ref<GameObject> Home;
    Ref<GameObject> ThemeButton;
    ObjectTemplate Can;
    std::vector<Ref<GameObject>> Levels;  // one per toy, each with a TwoSidedBlendShapes
    std::vector<MaterialRef> BGMats;
    std::vector<MaterialRef> PopMats;
    int num = 0;
    int MatAsign = 0;
    int AdCount = 0;
    int HomeAd = 0;

    // "Rewarded" + the toy's number: 1 once its advert was watched.
    static std::string RewardedKey(int buttonNum) { return "Rewarded" + std::to_string(buttonNum); }

    void selectionButtons(int ButtonNum);
    void SelectRewardedButton(int buttonNum);
    void ThemeChange();
    void HomeButtonFun();
    void OnRewardComplete();

private:
    void StartToPlay();
    void Colour();
    void ThemeStep();
    void SpawnCan();
    void ShowPlaying();
    Routine AdsShow();
    Routine ShowRewardedAd(int buttonNum);
};

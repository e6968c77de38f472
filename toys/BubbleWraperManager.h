// The flat bubble wrap: every touch on a bubble (an object named "Bolla") pops it with a short
// frame animation; once the whole sheet has been popped and the finger lifts, the sheet refills
// bubble by bubble. A counter shows the pops, and the home button appears after the 72nd.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/render/Renderers.h"
#include "platform/render/Texture2D.h"
#include "platform/render/UI.h"

class BubbleWraperManager : public ScriptBehaviour {
public:
    static constexpr float kFrameSeconds = 0.02f;   // per pop frame, and per bubble of the refill
    static constexpr int kPopsForHome = 72;

    std::vector<SpriteRef> bubblePopAnimatedSprites;        // the pop animation's frames, in order
    std::vector<SpriteRef> bubblePopAnimatedHealtySprites;  // intact bubbles; a refilled one gets one at random
    std::vector<Ref<SpriteRenderer>> bubbleSprArr;          // the bubbles, in refill order
    Ref<Text> hitcounterText;
    Ref<GameObject> home;
    int hitcounter = 0;    // pops completed in this scene
    int counterclear = 0;  // pops started since the last refill

    void Update() override;

    Routine ButtonPressDownAnimation(Ref<SpriteRenderer> bubble);
    Routine ButtonPressRealseDownAnimation();

private:
    void TestTouch(glm::vec2 screen);
    void CountPop();
    int IndexOf(const Ref<SpriteRenderer>& bubble) const;
    // The pop animation running on each bubble of bubbleSprArr (by index).
    std::vector<RoutineHandle> popping_;
};

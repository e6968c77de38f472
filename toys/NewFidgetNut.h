// The fidget box: push keys travelling along local z, a rocker switch turning ±20° about y, a
// spring button whose tween animation replays on each press, and a rubber bubble.
#pragma once

#include "toys/SwitchGadget.h"

class NewFidgetNut : public SwitchGadget<NewFidgetNut, SwitchForms{.key = {2, -6.5f, -6.916285f},
                                                                  .rockerAxis = 1,
                                                                  .rockerDegrees = 20.0f,
                                                                  .pressesHitBubble = true}> {
public:
    Ref<GameObject> uperbt;     // the spring button, carrying its tween animation
    Ref<GameObject> upersound;  // its audio source plays the spring

    // The spring button bounces: its sound and its animation from the beginning.
    void UperButtonFun();

protected:
    void OnPong(const Ref<GameObject>& hit) override;
};

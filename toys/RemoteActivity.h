// The toy remote: push keys travelling along local y, a rocker switch tilting ±10° about x, a
// rubber bubble, and a dome button ("pong") that swells to 1.1 while it is held.
#pragma once

#include "toys/SwitchGadget.h"

class RemoteActivity : public SwitchGadget<RemoteActivity, SwitchForms{.key = {1, 0.87f, 1.141389f},
                                                                      .rockerAxis = 0,
                                                                      .rockerDegrees = 10.0f,
                                                                      .pressesHitBubble = false}> {
public:
    static constexpr float kDomeScale = 1.1f;
    static constexpr float kDomeSeconds = 0.1f;

    Ref<GameObject> pong;  // the dome button

protected:
    void OnPong(const Ref<GameObject>& hit) override;
    void OnRelease() override;
};

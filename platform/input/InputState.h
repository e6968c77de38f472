// InputState: the engine service behind the Input facade (internal to the engine layer).
//
// BeginFrame runs at FramePhase::Input: it turns the queued backend events into this frame's
// touches, buttons and keys. See Input.cpp for how several events of one frame are spread out.
#pragma once

#include <array>
#include <set>
#include <vector>

#include "platform/input/Input.h"

class InputState {
public:
    void BeginFrame();

    std::vector<Touch> touches;
    glm::vec2 mousePosition{0.0f};
    std::array<bool, 3> buttonHeld{}, buttonDown{}, buttonUp{};
    std::set<KeyCode> keysHeld, keysDown, keysUp;
    bool mouseSeen = false;   // a mouse event has arrived: button 0 is the real mouse
    int primaryFinger = -1;   // the finger that stands in for the mouse when there is none

    // The primary pointer's position (mouse, else primary finger); false when there is none.
    bool PrimaryPosition(glm::vec2& out) const;
    const Touch* FindTouch(int fingerId) const;

private:
    Touch* Find(int fingerId);
    // Applies one event; false when it must wait for the next frame so no phase is lost.
    bool Apply(const InputQueue::Event& e);
    void UpdatePrimaryFinger();

    std::vector<InputQueue::Event> deferred_;
    std::set<int> fingersDownThisFrame_, fingersUpThisFrame_;
    std::set<int> buttonsDownThisFrame_, buttonsUpThisFrame_;
    std::set<KeyCode> keysDownThisFrame_, keysUpThisFrame_;
};

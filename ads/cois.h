// cois: a coin picture that flies to a target, slowing as it nears it, and then goes away.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

class cois : public ScriptBehaviour {
   public:
    static constexpr float kArriveDistance = 0.01f;

    Ref<Transform> targetPosTransForm;  // set by whoever starts the flight
    bool IsMovECoins = false;
    float speed = 0.3f;  // progress per second of game time (scene-set)

    void Start() override;
    void Update() override;
    float progress() const { return timer; }

   private:
    float timer = 0.0f;
};

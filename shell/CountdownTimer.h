// A 3-2-1 countdown: the label reads 3, 2, 1 and the panel hides about 2.95 s after enabling.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/render/UI.h"

class CountdownTimer : public ScriptBehaviour {
public:
    static constexpr float kRestart = 3.45f;

    float num = 4.0f;
    Ref<Text> txt;
    int i = 0;
    Ref<GameObject> panel;

    void OnEnable() override;
    void Update() override;
    void CALLFunction();
};

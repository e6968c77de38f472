// The phone-case scenes' self-running overlay: the bar fills in about 2 s, then the overlay
// removes itself.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/render/Texture2D.h"

class LoadingMobileCase : public ScriptBehaviour {
public:
    static constexpr float kFillSpeed = 0.5f;

    Ref<GameObject> Load;
    Ref<GameObject> FilImg;
    std::vector<SpriteRef> loadimg;
    int num = 0;
    float Filing = 0.0f;

    void Start() override;
    void Update() override;

private:
    Routine Fill();
};

// DemoTrayMotion: brings the runtime demo's 3D tray to life: domes press in one after another
// and spring back, and (when turnOver is set) the tray turns over now and then to show its back.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/render/Renderers.h"

class DemoTrayMotion : public ScriptBehaviour {
public:
    std::vector<Ref<SkinnedMeshRenderer>> bubbles;  // one per dome
    Ref<Transform> turner;
    bool turnOver = false;
    float pressEvery = 0.35f;   // seconds between presses
    glm::vec3 baseEuler{-38.0f, 0.0f, 0.0f};

    void Update() override;
};

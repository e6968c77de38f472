// BlendShapes: a one-sided tray whose bubbles (tag "Blend") press in under any finger and all
// spring back together half a second after the last one.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/physics/Physics.h"
#include "platform/render/Renderers.h"

class BlendShapes : public ScriptBehaviour {
public:
    static constexpr float kSpringBackDelay = 0.5f;

    std::vector<Ref<SkinnedMeshRenderer>> Blends;  // one per bubble
    int total = 0;
    int count = 0;  // pressed since the last spring-back

    void Start() override;
    void Update() override;

private:
    void Press(const RaycastHit& hit);
    Routine ResetDefault();
};

// MobilePopit: a one-sided phone-case pop-it. Every press pays a coin and gives a light tap; when
// the last bubble is in, they come back in a shuffled ripple, five a frame, each burst with a pop.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/physics/Physics.h"
#include "platform/render/Renderers.h"

class MobilePopit : public ScriptBehaviour {
public:
    static constexpr float kRippleDelay = 0.5f;
    static constexpr int kBurst = 5;

    Ref<GameObject> FrontParent;
    std::vector<Ref<SkinnedMeshRenderer>> Front;   // gathered at start
    std::vector<Ref<SkinnedMeshRenderer>> popits;  // the same, in the order of the last ripple
    int count = 0;
    int total = 0;

    void Start() override;
    void Update() override;

private:
    void Press(const RaycastHit& hit);
    Routine ResetBlends();
};

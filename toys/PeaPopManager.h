// The pea pods: each pea (tag "Pea") pops on touch; an emptied pod waits 0.1 s, slides out in
// 0.5 s, comes back refilled and slides in over 0.5 s. Once both pods have been emptied, the home
// button shows.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "kit/ObjectTemplate.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/render/Texture2D.h"

class Pea;

// One pod: its object (whose first children are the peas), its number and its three places.
struct PeaData {
    Ref<GameObject> PeaObj;
    int peaNum = 0;                // 1 for the first pod
    glm::vec3 nextOutPos{0.0f};    // slides out to here
    glm::vec3 comeStartPos{0.0f};  // placed here to come back
    glm::vec3 midPlayPosition{0.0f};
};

class PeaPopManager : public ScriptBehaviour {
public:
    static constexpr float kWaitSeconds = 0.1f;
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kBurstSeconds = 1.0f;

    std::vector<SpriteRef> PeaSpriteArr;      // popped peas, by a pea's place among its siblings
    std::vector<SpriteRef> PeaPresSpriteArr;  // intact peas; its length is the peas of a pod
    std::vector<PeaData> peaData;
    ObjectTemplate PeaBurst;                  // spawned where a pea pops, removed 1 s later
    bool pea1 = false;                        // pod number 1 has been emptied
    bool pea2 = false;                        // another pod has been emptied
    Ref<GameObject> home;

    void Update() override;
    // Whether every child of the pod but the last is popped; if so the pod's cycle starts.
    void CheckAllPeaOut(const Ref<Pea>& pea);
    Routine DoMoveOutPeaOnComplete(int pod);
    // Refills the pod and slides it back to its playing place.
    void MoveInStarPlayPos(int pod);

private:
    void TestTouch(glm::vec2 screen);
    void PopPea(const Ref<Pea>& pea);
    const PeaData* Pod(int index) const;
};

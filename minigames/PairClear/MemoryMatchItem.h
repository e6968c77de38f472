// MemoryMatchItem: one scattered picture of the pair-clearing game. A tap makes it the waiting
// picture, or, when the waiting picture is its twin, clears both.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/RunScoped.h"

class MemoryMatchItem : public ScriptBehaviour {
public:
    int shapeId = 0;
    // The picture tapped before, waiting for its twin (empty when none waits).
    static inline RunScoped<Ref<GameObject>> matchedShapeObj{Ref<GameObject>{}};

    void OnMouseDown() override;
};

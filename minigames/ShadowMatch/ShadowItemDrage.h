// ShadowItemDrage: an item of the shadow-matching game. The coloured picture follows the finger,
// riding half a unit above it; dropped while it overlaps its own silhouette it snaps onto it and
// the game is complete, dropped anywhere else it goes back to where the drag began. Silhouettes
// only take part in the overlaps.
#pragma once

#include <utility>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/physics/Physics2D.h"

class ShadowItemDrage : public ScriptBehaviour {
public:
    int shapeId = 0;
    bool IsDrageServiceActive = false;  // the coloured picture: it can be dragged
    bool IsMatchedItem = false;         // overlapping an item of the same picture right now
    Ref<GameObject> matchedShapeObj;    // the last such item
    glm::vec2 offset{0.0f, 0.5f};       // where the picture rides relative to the finger
    glm::vec2 startposition{0.0f};
    bool IsClick = false;               // a drag of this item is under way

    void OnMouseDown() override;
    void OnMouseDrag() override;
    void OnMouseUp() override;
    // The first frame of an overlap counts as much as the ones after it.
    void OnTriggerEnter2D(Ref<Collider2D> other) override { OnTriggerStay2D(std::move(other)); }
    void OnTriggerStay2D(Ref<Collider2D> other) override;
    void OnTriggerExit2D(Ref<Collider2D> other) override;
};

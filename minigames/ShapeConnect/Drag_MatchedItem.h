// Drag_MatchedItem: one shape of the shape-connecting game, coloured or silhouette. A press starts
// a line from it, the line follows the finger, and entering another shape judges the pair: a right
// pair turns green and locks, a wrong one turns red and stays joined until either end is pressed
// again or the line moves on to another shape.
#pragma once

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/RunScoped.h"
#include "platform/input/EventSystem.h"
#include "platform/render/Renderers.h"

class Drag_MatchedItem : public ScriptBehaviour, public IPointerEnterHandler {
public:
    static inline const glm::vec4 kWhite{1, 1, 1, 1};
    static inline const glm::vec4 kRight{0, 1, 0, 1};
    static inline const glm::vec4 kWrong{1, 0, 0, 1};

    int shapeId = 0;                      // the picture; a shape and its silhouette share it
    Ref<LineRenderer> lineRenderer;       // from child 0, taken at start
    Ref<Drag_MatchedItem> connectedObject;  // joined to (right or wrong); empty while free
    bool isIsDragingStart = false;        // held for at least a frame since the press

    // The shape the open drag started from (empty while none is open), and whether a press is
    // under way. Each entry to the game starts them empty.
    static inline RunScoped<Ref<GameObject>> matchedShapeObj{Ref<GameObject>{}};
    static inline RunScoped<bool> IsClick{false};

    void Start() override;
    void OnMouseDown() override;
    void OnMouseDrag() override;
    void OnMouseUp() override;
    void OnPointerEnter(const PointerEventData& e) override;

    void CheckIsNextShapeIsSameFound(const Ref<Drag_MatchedItem>& previousSelectedObj,
                                     const Ref<Drag_MatchedItem>& nextSelectShapeObj);
    static void SetShapeColor_OnSelectedDecision(const Ref<Drag_MatchedItem>& shapeObj, glm::vec4 newcolor);
    void GetActiveHighlighter_CircleLine();
    void GetDeActiveHighlighter_CircleLine();
    void GetActive_LineAndPrepare();
    void GetDeActive_Line();
    void LineSet(glm::vec3 Pos1, glm::vec3 Pos2);
    void RemovePreviousConnection();
    void DisableLineRenderer();

private:
    Ref<SpriteRenderer> Ring() const;
    Ref<LineRenderer> Line();
    void SetColliderEnabled(bool on) const;
};

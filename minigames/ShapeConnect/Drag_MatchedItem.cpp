/*
 * Turns mouse and pointer events on a shape into a line dragged between two shapes, and judges the
 * pair when the line enters the second one. The open drag lives in two statics, the start object
 * and the press flag, because the shape being entered is not the one that was pressed and must
 * find the other through them. Each end of a pair points to the other through connectedObject, so
 * breaking a pair means clearing both ends. A right pair closes the drag at once, while a wrong
 * one leaves it open so the line can move on.
 */
#include "minigames/ShapeConnect/Drag_MatchedItem.h"

#include "minigames/ShapeConnect/MatchMemoryShapeManager.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/services/Debug.h"
#include "prefs_audio/SoundManager.h"

namespace {
// The static holds the game object, so the component is looked up on each call; the result is
// empty when no drag is open.
Ref<Drag_MatchedItem> DragStart() {
    const Ref<GameObject> start = Drag_MatchedItem::matchedShapeObj;
    return start ? start->GetComponent<Drag_MatchedItem>() : Ref<Drag_MatchedItem>{};
}
void PlayClip(const char* name) {
    if (auto sounds = SoundManager::Instance.get()) sounds->PlayAudio(name, false);
}
}  // namespace

void Drag_MatchedItem::Start() { lineRenderer = Line(); }

Ref<SpriteRenderer> Drag_MatchedItem::Ring() const {
    auto t = transform();
    if (!t || t->childCount() == 0) return {};
    return t->GetChild(0)->gameObject()->GetComponent<SpriteRenderer>();
}

// Looks the renderer up again while the cached one is empty, so a call that comes before Start
// still finds it. Ring and line sit on the same child 0, and without children the result is empty.
Ref<LineRenderer> Drag_MatchedItem::Line() {
    if (!lineRenderer) {
        auto t = transform();
        if (t && t->childCount() > 0) lineRenderer = t->GetChild(0)->gameObject()->GetComponent<LineRenderer>();
    }
    return lineRenderer;
}

void Drag_MatchedItem::SetColliderEnabled(bool on) const {
    if (auto collider = GetComponent<Collider2D>()) collider->SetEnabled(on);
}

void Drag_MatchedItem::OnMouseDown() {
    IsClick = true;
    isIsDragingStart = false;
    if (auto manager = MatchMemoryShapeManager::Instance.get()) manager->GetDeActiveTutorialHand();
    // A free shape may open a drag only while none is open. A joined shape skips that test and
    // takes the drag over, as the branch below overwrites the start.
    if (!matchedShapeObj.get() && !connectedObject) {
        matchedShapeObj = gameObject();
        GetActiveHighlighter_CircleLine();
        GetActive_LineAndPrepare();
    } else if (connectedObject) {
        // Pressing a wrongly joined shape frees its partner and starts over from here.
        Debug::Log("Connect not null");
        // The partner clears its own ring, line and link; this end's link has to be reset
        // separately, since RemovePreviousConnection touches only the shape it is called on.
        connectedObject->RemovePreviousConnection();
        connectedObject.Reset();
        matchedShapeObj = gameObject();
        GetActiveHighlighter_CircleLine();
        GetActive_LineAndPrepare();
    }
}

void Drag_MatchedItem::OnMouseDrag() {
    if (!IsClick) return;
    auto camera = Camera::main();
    auto line = Line();
    if (!camera || !line) return;
    glm::vec3 finger = camera->ScreenToWorldPoint(Input::mousePosition());
    finger.z = 0.0f;
    // Only the far end follows the finger; point 0 was put on the shape at the press. With z at 0
    // the line stays in the plane of the shapes.
    line->SetPositionCount(2);
    line->SetPosition(1, finger);
    isIsDragingStart = true;
}

void Drag_MatchedItem::OnPointerEnter(const PointerEventData&) {
    if (!IsClick) return;
    const Ref<Drag_MatchedItem> start = DragStart();
    // A target joined to another shape lets that one go; the open drag's own start keeps its line.
    if (connectedObject && connectedObject != start) connectedObject->RemovePreviousConnection();
    // Ignores an entry with no drag open, a press that has not yet been dragged, and the start
    // shape itself, which would otherwise be paired with its own id and count as right.
    if (!start || !start->isIsDragingStart || start.get() == this) return;
    // The line moves on from a wrong target: that target is free again.
    if (start->connectedObject && start->connectedObject.get() != this) start->connectedObject->RemovePreviousConnection();
    // Ring on and white first, then the target's own line hidden, because the pair is drawn by the
    // start's line alone. The judgement comes last so that its green or red replaces the white.
    GetActiveHighlighter_CircleLine();
    GetDeActive_Line();
    start->LineSet(start->transform()->position(), transform()->position());
    CheckIsNextShapeIsSameFound(start, Ref<Drag_MatchedItem>(this));
}

void Drag_MatchedItem::CheckIsNextShapeIsSameFound(const Ref<Drag_MatchedItem>& previousSelectedObj,
                                                   const Ref<Drag_MatchedItem>& nextSelectShapeObj) {
    if (!previousSelectedObj || !nextSelectShapeObj) return;
    Ref<Drag_MatchedItem> a = previousSelectedObj, b = nextSelectShapeObj;
    // Linked before the ids are compared, so a wrong pair is joined too. Later presses and entries
    // rely on these links to know whom to free.
    a->connectedObject = b;
    b->connectedObject = a;
    if (a->shapeId != b->shapeId) {
        SetShapeColor_OnSelectedDecision(a, kWrong);
        SetShapeColor_OnSelectedDecision(b, kWrong);
        PlayClip("Incorrect");
        // The press flag and the start stay set here, so the line goes on following the finger and
        // can still reach another shape.
        return;
    }
    SetShapeColor_OnSelectedDecision(a, kRight);
    SetShapeColor_OnSelectedDecision(b, kRight);
    // With the colliders off, a finished pair can no longer be pressed or entered, so it cannot be
    // counted twice.
    a->SetColliderEnabled(false);
    b->SetColliderEnabled(false);
    auto manager = MatchMemoryShapeManager::Instance.get();
    if (manager) {
        manager->SpawnStarBrustEffect(a->transform()->position());
        manager->SpawnStarBrustEffect(b->transform()->position());
    }
    // Runs the release code on the target, which clears the shared drag state. From then on
    // OnMouseDrag returns early and the start's line stays snapped to the target. The links must
    // already be set, or the release would treat the target as free.
    b->DisableLineRenderer();
    // Counted before the check below, which compares the total with the number of pairs in the
    // layout.
    MatchMemoryShapeManager::correnlineConnectCounter.get() += 1;
    if (manager) manager->CheckAllLineGreenActive();
    PlayClip("correct");
}

void Drag_MatchedItem::SetShapeColor_OnSelectedDecision(const Ref<Drag_MatchedItem>& shapeObj, glm::vec4 newcolor) {
    if (!shapeObj) return;
    if (auto ring = shapeObj->Ring()) ring->color = newcolor;
    if (auto line = shapeObj->Line()) {
        line->startColor = newcolor;
        line->endColor = newcolor;
    }
}

void Drag_MatchedItem::GetActiveHighlighter_CircleLine() {
    if (auto ring = Ring()) {
        ring->SetEnabled(true);
        ring->color = kWhite;
    }
}

void Drag_MatchedItem::GetDeActiveHighlighter_CircleLine() {
    if (auto ring = Ring()) {
        ring->SetEnabled(false);
        ring->color = kWhite;
    }
}

void Drag_MatchedItem::GetActive_LineAndPrepare() {
    auto line = Line();
    if (!line) return;
    line->SetEnabled(true);
    line->SetPositionCount(2);
    const glm::vec3 at = transform()->position();
    line->SetPosition(0, at);
    line->SetPosition(1, at);
}

// Both points are drawn back onto the shape as well, so no old segment is left in the hidden line.
void Drag_MatchedItem::GetDeActive_Line() {
    auto line = Line();
    if (!line) return;
    line->SetEnabled(false);
    line->SetPositionCount(2);
    const glm::vec3 at = transform()->position();
    line->SetPosition(0, at);
    line->SetPosition(1, at);
}

void Drag_MatchedItem::LineSet(glm::vec3 Pos1, glm::vec3 Pos2) {
    auto line = Line();
    if (!line) return;
    line->SetPositionCount(2);
    line->SetPosition(0, Pos1);
    line->SetPosition(1, Pos2);
}

void Drag_MatchedItem::RemovePreviousConnection() {
    GetDeActiveHighlighter_CircleLine();
    GetDeActive_Line();
    connectedObject.Reset();
}

void Drag_MatchedItem::DisableLineRenderer() { OnMouseUp(); }

void Drag_MatchedItem::OnMouseUp() {
    // A free shape lets go of its line and its ring; a joined one keeps both (a wrong pair's red
    // line ends where the finger was lifted).
    if (!connectedObject) {
        if (isIsDragingStart) GetDeActive_Line();
        // Only the shape that opened the drag drops its ring; this has to be tested before the
        // shared start is cleared below.
        if (matchedShapeObj.get() == gameObject()) GetDeActiveHighlighter_CircleLine();
    }
    isIsDragingStart = false;
    matchedShapeObj.get().Reset();
    IsClick = false;
}

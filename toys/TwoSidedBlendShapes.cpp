/*
 * Runs a two-sided tray of bubbles. Each frame the finger hits go to Press, which counts the
 * bubbles taken and, when the count reaches the total, schedules Rotate. Rotate starts the count
 * again and either raises the front in place or turns the tray, opening the far side's colliders
 * at once and raising the pressed side when the turn ends. Gather fills both bubble lists that the
 * other methods work on, so it has to run first.
 */
#include "toys/TwoSidedBlendShapes.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/services/Debug.h"
#include "toys/ToyPress.h"

void TwoSidedBlendShapes::Start() { Gather(); }

bool TwoSidedBlendShapes::Turns() const { return isRotatable && Rotatable && BackParent && !Back.empty(); }

void TwoSidedBlendShapes::Gather() {
    Front.clear();
    Back.clear();
    if (FrontParent) Front = FrontParent->GetComponentsInChildren<SkinnedMeshRenderer>(true);
    if (BackParent) Back = BackParent->GetComponentsInChildren<SkinnedMeshRenderer>(true);
    // The front's size is the total for both sides, so the back needs as many bubbles: with 20 in
    // front, the 20th press on either side schedules the turn.
    total = static_cast<int>(Front.size());
    for (std::size_t i = 0; i < Front.size(); ++i) {
        if (isRotatable && i < Back.size() && Back[i]) {
            Back[i]->SetBlendShapeWeight(0, 0.0f);
            if (auto c = Back[i]->GetComponent<BoxCollider>()) c->SetEnabled(false);
        }
        if (!Front[i]) continue;
        Front[i]->SetBlendShapeWeight(0, 0.0f);
        if (auto c = Front[i]->GetComponent<BoxCollider>()) c->SetEnabled(true);
    }
    if (Rotatable) Rotatable->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void TwoSidedBlendShapes::Update() {
    // Every finger, whatever its phase; the first thing under each counts.
    for (const RaycastHit& hit : ToyPress::CastAll(ToyPress::TouchPoints())) Press(hit);
}

void TwoSidedBlendShapes::Press(const RaycastHit& hit) {
    if (!ToyPress::TakeBubble(hit, "obj")) return;
    ++count;
    ToyPress::Pop();
    ToyPress::Tap();
    ToyPress::PayCoin(hit.point);
    StartCoroutine(ToyPress::WaitBlend(ToyPress::MeshOf(hit), 10.0f));
    // Equality holds for one press in a round, so the turn is scheduled once; Rotate then sets
    // count back to 0.
    if (count == total) Invoke(&TwoSidedBlendShapes::Rotate, kTurnDelay);
}

void TwoSidedBlendShapes::Raise(const std::vector<Ref<SkinnedMeshRenderer>>& side, bool takesTouches) {
    for (auto& b : side) {
        if (!b) continue;
        b->SetBlendShapeWeight(0, 0.0f);
        if (takesTouches)
            if (auto c = b->GetComponent<BoxCollider>()) c->SetEnabled(true);
    }
}

void TwoSidedBlendShapes::SetTouches(const std::vector<Ref<SkinnedMeshRenderer>>& side, bool on) {
    for (auto& b : side)
        if (b)
            if (auto c = b->GetComponent<BoxCollider>()) c->SetEnabled(on);
}

void TwoSidedBlendShapes::Rotate() {
    count = 0;
    if (!Turns()) {
        Raise(Front, true);
        return;
    }
    turn_.Kill();
    Ref<TwoSidedBlendShapes> self(this);
    if (isFront) {
        SetTouches(Back, true);
        turn_ = TweenRotate(Rotatable, {0.0f, 180.0f, 0.0f}, kTurnSeconds).OnComplete([self] {
            // Raised only once the turn has ended and this side faces away; its colliders are left
            // as they are.
            if (self) Raise(self->Front, false);
        });
        isFront = false;
    } else {
        SetTouches(Front, true);
        turn_ = TweenRotate(Rotatable, {0.0f, 0.0f, 0.0f}, kTurnSeconds).OnComplete([self] {
            if (self) Raise(self->Back, false);
        });
        isFront = true;
    }
}

void TwoSidedBlendShapes::SetMaterial(const MaterialRef& mat) {
    if (isVarnel) return;
    Debug::Log("Mats");
    // A material may be set before Start has run; without this the loops below would find empty
    // lists.
    if (total == 0) Gather();
    if (!mat) return;
    if (Main) Main->materials = {mat};
    for (auto& b : Front)
        if (b) b->materials = {mat};
    if (isRotatable)
        for (auto& b : Back)
            if (b) b->materials = {mat};
}

void TwoSidedBlendShapes::Reset() {
    // A turn still pending or under way would leave the tray on its back with both sides live.
    CancelInvoke(&TwoSidedBlendShapes::Rotate);
    turn_.Kill();
    // So would a press still animating: it would finish pressed on a raised, touchable bubble.
    StopAllCoroutines();
    Raise(Front, true);
    if (isRotatable && BackParent) {
        Raise(Back, false);
        // Raise with false leaves colliders untouched, so the back's have to be switched off
        // separately.
        SetTouches(Back, false);
        if (Rotatable) Rotatable->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    isFront = true;
    count = 0;
}

/*
 * Turns the touches of each frame into presses, counts them, and starts a delayed reset of the
 * whole tray when the count reaches the total taken at start.
 */
#include "toys/BlendShapes.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/services/Debug.h"
#include "toys/ToyPress.h"

// The total is taken once, so Blends must be filled before this runs.
void BlendShapes::Start() {
    total = static_cast<int>(Blends.size());
    Debug::Log("Total");
}

void BlendShapes::Update() {
    // Every finger, whatever its phase; the first thing under each counts.
    for (const RaycastHit& hit : ToyPress::CastAll(ToyPress::TouchPoints())) Press(hit);
}

void BlendShapes::Press(const RaycastHit& hit) {
    if (!ToyPress::TakeBubble(hit, "Blend")) return;
    ++count;
    ToyPress::Pop();
    StartCoroutine(ToyPress::WaitBlend(ToyPress::MeshOf(hit), 10.0f));
    if (count == total) StartCoroutine(ResetDefault());
}

// The count is cleared only after the wait, together with the weights and colliders, so a new
// round starts from zero.
Routine BlendShapes::ResetDefault() {
    co_await WaitForSeconds{kSpringBackDelay};
    for (auto& blend : Blends) {
        if (!blend) continue;
        blend->SetBlendShapeWeight(0, 0.0f);
        if (auto collider = blend->GetComponent<BoxCollider>()) collider->SetEnabled(true);
    }
    count = 0;
}

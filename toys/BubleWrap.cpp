/*
 * Presses bubbles in while the pointer is held, one ray per frame, and resets the sheet once the
 * pops reach its number of children. Update does the pressing and counting and calls Restore
 * directly.
 */
#include "toys/BubleWrap.h"

#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderers.h"
#include "toys/GadgetPointer.h"

void BubleWrap::Update() {
    if (Input::GetMouseButtonDown(0)) bubledown = true;
    if (Input::GetMouseButtonUp(0)) {
        bubledown = false;
        return;
    }
    if (!bubledown) return;
    auto cam = Camera::main();
    if (!cam) return;
    const glm::vec3 m = Input::mousePosition();
    RaycastHit hit;
    if (!Physics::Raycast(cam->ScreenPointToRay({m.x, m.y}), hit)) return;
    auto bubble = hit.gameObject();
    if (!bubble || !bubble->CompareTag("obj")) return;
    GadgetPointer::Restart(BubleSound);
    if (auto mesh = bubble->GetComponent<SkinnedMeshRenderer>()) mesh->SetBlendShapeWeight(0, 100.0f);
    // With its collider off, a popped bubble is not hit again on the next frame of the hold, so it
    // is counted once.
    hit.collider->SetEnabled(false);
    TotalBubles += 1;
    // Restored when the sheet is all popped, whatever number of bubbles it holds.
    const int bubbles = BubleActivit ? BubleActivit->transform()->childCount() : 0;
    if (TotalBubles >= bubbles) Restore();
}

// Undoes both effects of a pop, weight and collider, then clears the count; without a sheet only
// the count is cleared.
void BubleWrap::Restore() {
    if (BubleActivit) {
        auto sheet = BubleActivit->transform();
        for (int i = 0; i < sheet->childCount(); ++i) {
            auto bubble = sheet->GetChild(i)->gameObject();
            if (auto mesh = bubble->GetComponent<SkinnedMeshRenderer>()) mesh->SetBlendShapeWeight(0, 0.0f);
            if (auto box = bubble->GetComponent<BoxCollider>()) box->SetEnabled(true);
        }
    }
    TotalBubles = 0;
}

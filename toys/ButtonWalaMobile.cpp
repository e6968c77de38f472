/*
 * Pushes a tagged button in on pointer down and moves it back on pointer up, with `hit` and
 * `pushed_` carrying the button from one event to the other.
 */
#include "toys/ButtonWalaMobile.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/EventSystem.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "toys/ToyPress.h"

void ButtonWalaMobile::Update() {
    if (Input::GetMouseButtonDown(0) && !EventSystem::IsPointerOverGameObject(-1)) {
        const glm::vec3 m = Input::mousePosition();
        if (auto cam = Camera::main()) {
            ray = cam->ScreenPointToRay({m.x, m.y});
            hit = RaycastHit{};
            // Cleared on each new press, so lifting after a miss moves nothing.
            pushed_ = false;
            if (Physics::Raycast(ray, hit) && hit.gameObject() && hit.gameObject()->CompareTag("button")) {
                auto t = hit.transform();
                hit.collider->SetEnabled(false);
                t->SetLocalPosition(t->localPosition() + t->forward() * buttonYPosition);
                pushed_ = true;
                ToyPress::Tap();
                ToyPress::PayCoin(hit.point);
            }
        }
    }
    if (Input::GetMouseButtonUp(0) && pushed_) {
        pushed_ = false;
        // Takes off the same offset the push added, so buttonYPosition must not change while a
        // button is held.
        if (auto t = hit.transform()) t->SetLocalPosition(t->localPosition() - t->forward() * buttonYPosition);
        if (hit.collider) hit.collider->SetEnabled(true);
    }
}

/*
 * Turns touches, or a held mouse button when there are none, into pops while c is above zero.
 * Update passes each screen point to TryPop, which looks up the collider there, accepts it only
 * with this player's tag and counts it through PopOne.
 */
#include "dicerace/Player.h"

#include "dicerace/RaceFeedback.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/EventSystem.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"

void Player::Update() {
    if (c <= 0) return;
    if (Input::touchCount() > 0) {
        for (const Touch& t : Input::touches()) {
            // A pop can use up the throw midway: with one pop left and three fingers down, the
            // first hit ends it.
            if (c <= 0) break;
            if (EventSystem::IsPointerOverGameObject(t.fingerId)) continue;  // a button, not the board
            TryPop(t.position);
        }
        return;
    }
    // The mouse is a finger too (a computer has no touches).
    if (Input::GetMouseButton(0) && !EventSystem::IsPointerOverGameObject(-1)) {
        const glm::vec3 m = Input::mousePosition();
        TryPop({m.x, m.y});
    }
}

bool Player::TryPop(glm::vec2 screen) {
    auto cam = Camera::main();
    if (!cam) return false;
    const float depth = transform()->position().z - cam->transform()->position().z;
    const glm::vec3 world = cam->ScreenToWorldPoint({screen.x, screen.y, depth});
    Ref<Collider2D> hit = Physics2D::OverlapPoint({world.x, world.y});
    if (!hit || !hit->gameObject()->CompareTag(MyPopitTag)) return false;
    const int before = PopOne(hit->gameObject());
    RaceFeedback::Selection();
    RaceFeedback::Pop();
    // The win is tested first because the last bubble may also be the last pop of the throw.
    if (count == total) Report(true);
    else if (before == 1) Report(false);
    return true;
}

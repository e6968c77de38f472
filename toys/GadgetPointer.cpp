/*
 * Gives the gadgets stateless helpers for picking, sound and key movement; HitObject builds on
 * Cast, and a missing camera simply counts as no hit.
 */
#include "toys/GadgetPointer.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/Tween.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

namespace GadgetPointer {

bool Cast(RaycastHit& hit) {
    auto cam = Camera::main();
    if (!cam) return false;
    const glm::vec3 m = Input::mousePosition();
    return Physics::Raycast(cam->ScreenPointToRay({m.x, m.y}), hit, kMaxDistance);
}

Ref<GameObject> HitObject() {
    RaycastHit hit;
    if (!Cast(hit)) return {};
    return hit.gameObject();
}

void Restart(const Ref<GameObject>& soundObject) {
    if (!soundObject) return;
    if (auto source = soundObject->GetComponent<AudioSource>()) source->Play();
}

void PressKey(const Ref<Transform>& key, KeyTravel travel) {
    if (!key || travel.axis < 0 || travel.axis > 2) return;
    // Both targets copy the current position and change one axis: a key at (3, 0, 1) with axis 1
    // and pressed -0.2 dips to (3, -0.2, 1).
    glm::vec3 down = key->localPosition(), up = down;
    down[travel.axis] = travel.pressed;
    up[travel.axis] = travel.rest;
    TweenLocalMove(key, down, kKeyMoveSeconds).SetEase(Ease::Linear);
    // The delay equals the length of the dip, so the return starts as the dip ends.
    TweenLocalMove(key, up, kKeyMoveSeconds).SetEase(Ease::Linear).SetDelay(kKeyMoveSeconds);
}

}  // namespace GadgetPointer

// What the 3D fidget gadgets share: the primary pointer's ray into the scene, a sound restarted on
// every use, and a push key's dip and spring back. Each gadget's own variation (which axis its keys
// travel on and how far) is a KeyTravel.
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Physics.h"

// A push key moves along one local axis to `pressed` over 0.1 s and back to `rest` over 0.1 s.
struct KeyTravel {
    int axis = 1;  // 0 x, 1 y, 2 z
    float pressed = 0.0f;
    float rest = 0.0f;
};

namespace GadgetPointer {
// How far a gadget's ray reaches from the camera.
inline constexpr float kMaxDistance = 100.0f;
inline constexpr float kKeyMoveSeconds = 0.1f;

// The first collider under the primary pointer, cast from the main camera (within kMaxDistance).
bool Cast(RaycastHit& hit);
// The object of that collider, or empty.
Ref<GameObject> HitObject();
// Plays the object's audio source from its beginning.
void Restart(const Ref<GameObject>& soundObject);
// Dips the key and springs it back; the other two coordinates stay as they are now.
void PressKey(const Ref<Transform>& key, KeyTravel travel);
}  // namespace GadgetPointer

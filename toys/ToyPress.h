// What every 3D toy's press shares: the touch rays, the press and release animations of blend
// shape 0, and the pop, the haptic and the coin that answer a press.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Routine.h"
#include "platform/physics/Physics.h"
#include "platform/render/Renderers.h"

namespace ToyPress {

// Screen points (pixels, origin bottom left) of every current touch, whatever its phase, and of
// the mouse while its button is held (the desktop's finger). Points over the interface are left
// out: a finger on a button is not pressing the toy under it.
std::vector<glm::vec2> TouchPoints();
// The first collider on the main camera's ray through `screen`, at any distance.
bool Cast(glm::vec2 screen, RaycastHit& hit);
// The same for every point at once: what each of them hits, in order.
std::vector<RaycastHit> CastAll(const std::vector<glm::vec2>& screens);
// Takes a press on a bubble tagged `tag` that is still out: its collider goes off, so it takes no
// more touches, not even from a second finger that reached it in the same frame. False for a hit
// on anything else or on a bubble already in.
bool TakeBubble(const RaycastHit& hit, const char* tag);
// The bubble mesh of a hit object (its own or the first below it).
Ref<SkinnedMeshRenderer> MeshOf(const RaycastHit& hit);

// Press: blend shape 0 from 0 to 100 in steps of `step`, one step a frame (11 frames for 10).
Routine WaitBlend(Ref<SkinnedMeshRenderer> mesh, float step);
// Release: 100 down to 0 in steps of 10, one a frame; the collider takes touches again in the
// frame after the bubble is up.
Routine WaitReset(Ref<SkinnedMeshRenderer> mesh, Ref<BoxCollider> collider);

// "pop" on the main sound service; silent without one.
void Pop();
// The light tap the toys give on every press (not subject to the vibration setting).
void Tap();
// One coin to the scene's phone-case counter; nothing without a live counter.
void PayCoin(glm::vec3 point);

}  // namespace ToyPress

// What the seven toy scenes build alike: the camera (flat or with perspective), the backdrop, the
// title, the home button (UIHandler, back to the toy hub behind the loading overlay), objects that
// carry a sound, and mesh parts with their tag and box collider.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "kit/ArtKit.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderers.h"

namespace ToySceneKit {
// A flat camera (orthographic, 10 units tall) or a perspective one; both at z -10 looking along +z.
Ref<Camera> MakeCamera(glm::vec4 background, float fieldOfView = 0.0f);
// A backdrop filling the view at `depth` units behind the origin.
void MakeBackdrop(KitBackground style, const Ref<Camera>& camera, float depth = 6.0f, glm::vec4 tint = {1, 1, 1, 1});
// The interface canvas with the toy's title and its home button ("HomeButton", shown or not).
Ref<GameObject> MakeInterface(const std::string& title, glm::vec4 titleOutline, bool homeShown);
// An object whose audio source holds `clip` (a sound kit name).
Ref<GameObject> MakeSound(const std::string& name, const std::string& clip);
// A mesh part: a skinned mesh renderer of one colour at `localPos` under `parent`.
Ref<SkinnedMeshRenderer> MakePart(const std::string& name, const Ref<Transform>& parent, const MeshRef& mesh,
                                  glm::vec4 colour, glm::vec3 localPos, int sortingOrder = 0);
// Gives the part a tag and a box collider of `size` around `centre` (local units).
void MakeTouchable(const Ref<GameObject>& part, const std::string& tag, glm::vec3 size, glm::vec3 centre = {0, 0, 0});
}  // namespace ToySceneKit

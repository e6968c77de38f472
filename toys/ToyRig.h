// Scene content shared by the 3D toy scenes: the perspective camera they are seen through, the
// tray toys (body, front and back bubbles with their colliders) and the push-button case.
//
//   Toy
//     Rotatable          turns the toy over (two-sided trays)
//       Body             the tray's MeshRenderer (the toy's `Main`)
//       Front, Back      one child per bubble: SkinnedMeshRenderer + BoxCollider, tagged
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Camera.h"
#include "platform/render/Renderers.h"
#include "toys/TrayMesh.h"

namespace ToyRig {

// The view of every 3D toy scene: a perspective camera a little above the toy, looking down at
// it, so raised domes and dimples read at once. Returns the camera.
Ref<Camera> MakeCamera(glm::vec4 background);
// The tinted backdrop behind the toy (a sprite far behind it); its material is the tint.
Ref<SpriteRenderer> MakeBackdrop(const MaterialRef& tint);

struct Tray {
    Ref<GameObject> root;
    Ref<Transform> rotatable;
    Ref<MeshRenderer> body;
    Ref<GameObject> front, back;  // back empty for a one-sided tray
    std::vector<Ref<SkinnedMeshRenderer>> frontBubbles, backBubbles;
};

struct TraySpec {
    std::string name;
    TrayMeshDef mesh;
    bool twoSided = true;
    std::string tag = "obj";
    // Colours: one material for the whole toy, or one per bubble row (a rainbow toy), the body in
    // the first.
    std::vector<MaterialRef> rows;
};

Tray MakeTray(const TraySpec& spec, Ref<Transform> parent = {});

struct ButtonCase {
    Ref<GameObject> root;
    Ref<MeshRenderer> body;
    std::vector<Ref<GameObject>> buttons;  // tagged "button"
};
// A phone case with round push buttons standing out of its face at `buttons` (case units).
ButtonCase MakeButtonCase(const std::string& name, glm::vec2 size, const std::vector<glm::vec2>& buttons,
                          float buttonRadius, const MaterialRef& caseColour,
                          const std::vector<MaterialRef>& buttonColours);

}  // namespace ToyRig

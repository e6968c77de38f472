// The 3D silicone toys' meshes, built in code: a tray body (a rounded slab in the toy's outline
// with a round well through it under every bubble) and one bubble mesh that every bubble of a
// tray shares, a dome with its blend shape 0 ("Press") turning it into a dimple.
//
// Units: the tray's local x right, y up; its face looks towards -z (an unrotated tray faces the
// camera), its back towards +z. A bubble mesh's own -z is its outside: a front bubble sits on the
// face unrotated, a back bubble on the back turned 180 degrees about y.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Renderers.h"

enum class ToyShape { Round, Square, Heart, Star, Cat, PhoneCase };

struct TrayMeshDef {
    ToyShape shape = ToyShape::Square;
    glm::vec2 size{3.0f, 3.6f};  // the outline's width and height
    float thickness = 0.24f;
    float cell = 0.1f;            // grid step of the body's faces
    float gridLineY = 0.0f;       // a horizontal grid line passes here (colour bands end on one)
    float domeRadius = 0.26f;
    float domeHeight = 0.17f;
    std::vector<glm::vec2> bubbles;  // bubble centres on the face (a tray without wells when empty)
    // Wells through the tray (a bubble on each side closes them), or blind wells with a floor and
    // a closed back (push buttons stand in them).
    bool blindWells = false;
};

// Signed distance from the toy's outline (negative inside), in tray units.
float ToyOutlineDistance(const TrayMeshDef& def, glm::vec2 p);
// Bubble centres `pitch` apart that fit inside the outline with `margin` to spare, row by row
// from the top left: a square grid, or (staggered) rows shifted by half a pitch in turn, which
// packs round outlines closer.
std::vector<glm::vec2> ToyBubbleLayout(const TrayMeshDef& def, float pitch, float margin, bool staggered = false);

// The slab: closed (its faces, its side wall and the walls of the wells meet edge to edge).
MeshRef MakeTrayBody(const TrayMeshDef& def);
// One dome over a well, closed underneath; blend shape 0 presses it in.
MeshRef MakeBubbleMesh(const TrayMeshDef& def);
// Where a bubble object sits on the face (front) or the back, in tray units.
glm::vec3 BubbleSeat(const TrayMeshDef& def, int index, bool back);
// A round push button standing `height` out of the face and reaching `depth` into its well,
// closed, its top edge rounded; its own -z is its outside.
MeshRef MakeButtonMesh(float radius, float height, float depth);

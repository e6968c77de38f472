// A 3D silicone pop-it tray built in code: a rounded slab with a dome over every bubble on its
// face side. Each bubble has a blend shape ("Dome <i>", row by row from the top left) that presses
// the dome in and pushes it out of the back, as the real toy does.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Renderers.h"

struct TrayMeshDef {
    int cols = 4;
    int rows = 5;
    float pitch = 0.62f;        // distance between bubble centres
    float domeRadius = 0.25f;
    float domeHeight = 0.15f;
    float thickness = 0.2f;
    float cornerRadius = 0.4f;
    int subdivisions = 8;       // grid cells per pitch
    std::vector<glm::vec4> rowColours;  // one per row (repeats); empty: white
};

// The face is the local x-y plane with domes towards -z (an unrotated tray faces the camera).
MeshRef MakePopitTrayMesh(const TrayMeshDef& def);
// The centre of bubble `index` on the face, in the tray's local units.
glm::vec3 TrayBubbleCentre(const TrayMeshDef& def, int index);

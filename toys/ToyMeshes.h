// Meshes of the fidget toys, built in code: a round bubble whose blend shape 0 presses it in, and a
// rounded slab (plates, bodies, key caps, switches; a round slab is a button). Every mesh faces the
// camera along -z when unrotated, with its middle at the origin; colours come from the renderer's
// material, so one mesh serves every bubble of a toy.
#pragma once

#include <glm/glm.hpp>

#include "platform/render/Renderers.h"

struct BubbleMeshDef {
    float radius = 0.3f;   // of the dome at its foot
    float height = 0.2f;   // of the dome above its foot
    float skirt = 0.06f;   // flat rim around the dome
    float press = 2.3f;    // how far the press takes the dome down, in dome heights
    int rings = 7;
    int segments = 20;
};

struct SlabMeshDef {
    glm::vec2 size{1.0f, 1.0f};
    float thickness = 0.2f;
    float cornerRadius = 0.2f;  // half the smaller side makes a round end (a disc when square)
    float bevel = 0.06f;        // the rounded front edge
    int cornerSteps = 6;
};

// A closed bubble: the dome (towards -z) over a flat foot at z = 0. Blend shape 0 "Press" pushes
// the dome into a dimple.
MeshRef MakeBubbleMesh(const BubbleMeshDef& def);
// A closed slab, its front face at z = -thickness / 2.
MeshRef MakeSlabMesh(const SlabMeshDef& def);
// A closed ring (a key ring) in the x-y plane: `radius` to the middle of its tube of `tube`.
MeshRef MakeRingMesh(float radius, float tube, int segments = 28, int sides = 8);

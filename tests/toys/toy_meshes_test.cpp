// The toys' meshes: closed (so the drawer may hide their back faces), their front faces turned to
// the camera (-z), and a bubble's press taking its dome down into a dimple.
#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "toys/ToyMeshes.h"

namespace {
bool Closed(const Mesh& m) {
    std::map<std::pair<unsigned, unsigned>, int> edges;
    for (size_t i = 0; i + 2 < m.triangles.size(); i += 3)
        for (int k = 0; k < 3; ++k) {
            unsigned a = m.triangles[i + size_t(k)], b = m.triangles[i + size_t((k + 1) % 3)];
            if (a > b) std::swap(a, b);
            ++edges[{a, b}];
        }
    for (auto& [e, n] : edges)
        if (n != 2) return false;
    return !edges.empty();
}

// Triangles on the front (centre nearer the camera than `frontZ`) whose normal points away from it.
int FrontFacesTurnedAway(const Mesh& m, float frontZ) {
    int away = 0;
    for (size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
        const glm::vec3 a = m.vertices[m.triangles[i]], b = m.vertices[m.triangles[i + 1]], c = m.vertices[m.triangles[i + 2]];
        const glm::vec3 n = glm::cross(b - a, c - a);
        if ((a.z + b.z + c.z) / 3.0f < frontZ && glm::length(n) > 1e-7f && n.z > 0.0f) ++away;
    }
    return away;
}
}  // namespace

TEST(ToyMeshes, BubbleIsClosedFacesTheCameraAndPressesIntoADimple) {
    BubbleMeshDef def;
    const MeshRef m = MakeBubbleMesh(def);
    EXPECT_TRUE(Closed(*m));
    EXPECT_EQ(FrontFacesTurnedAway(*m, -0.005f), 0);
    ASSERT_EQ(m->blendShapeCount(), 1);
    const glm::vec3 apex = m->vertices[0] + m->blendShapes[0].deltaVertices[0];
    EXPECT_NEAR(m->vertices[0].z, -def.height, 1e-5f);
    EXPECT_GT(apex.z, 0.0f);  // pressed: behind its own foot
}

TEST(ToyMeshes, SlabsAreClosedAndFaceTheCameraWhateverTheirCorners) {
    for (float radius : {0.0f, 0.2f, 0.5f}) {
        SCOPED_TRACE(radius);
        SlabMeshDef def;
        def.size = {1.0f, 1.0f};
        def.cornerRadius = radius;  // 0.5: a disc
        const MeshRef m = MakeSlabMesh(def);
        EXPECT_TRUE(Closed(*m));
        EXPECT_EQ(FrontFacesTurnedAway(*m, -def.thickness * 0.5f + 0.001f), 0);
    }
}

TEST(ToyMeshes, TheKeyRingIsClosedAndFacesTheCamera) {
    const MeshRef m = MakeRingMesh(0.5f, 0.08f);
    EXPECT_TRUE(Closed(*m));
    EXPECT_EQ(FrontFacesTurnedAway(*m, -0.04f), 0);
}

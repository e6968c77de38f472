// The toys' meshes: closed surfaces (the drawing skips their hidden back faces only then), wells
// under every bubble, and a press that turns a dome into a dimple below the face.
#include <map>

#include <gtest/gtest.h>

#include "toys/TrayMesh.h"

namespace {

// Every edge shared by exactly two triangles, each way round once (closed and consistently wound).
bool ClosedAndWound(const Mesh& m) {
    std::map<std::pair<unsigned, unsigned>, int> directed;
    for (std::size_t t = 0; t + 2 < m.triangles.size(); t += 3)
        for (int k = 0; k < 3; ++k) ++directed[{m.triangles[t + k], m.triangles[t + (k + 1) % 3]}];
    for (auto& [e, n] : directed) {
        auto back = directed.find({e.second, e.first});
        if (n != 1 || back == directed.end() || back->second != 1) return false;
    }
    return !directed.empty();
}

TEST(TrayMesh, EveryShapeGivesAClosedBodyWithBubblesInsideItsOutline) {
    for (ToyShape shape : {ToyShape::Round, ToyShape::Square, ToyShape::Heart, ToyShape::Star, ToyShape::Cat,
                           ToyShape::PhoneCase}) {
        TrayMeshDef def;
        def.shape = shape;
        def.size = {4.0f, 4.4f};
        def.cell = 0.12f;
        def.bubbles = ToyBubbleLayout(def, 0.72f, 0.1f);
        EXPECT_GE(def.bubbles.size(), 8u) << int(shape);
        for (auto b : def.bubbles) EXPECT_LT(ToyOutlineDistance(def, b), -def.domeRadius) << int(shape);
        auto body = MakeTrayBody(def);
        EXPECT_TRUE(ClosedAndWound(*body)) << int(shape);
        ASSERT_EQ(body->normals.size(), body->vertices.size());
        // Nothing of the body lies over a well.
        for (auto& v : body->vertices)
            for (auto b : def.bubbles) EXPECT_GE(glm::length(glm::vec2(v) - b), def.domeRadius * 0.9f) << int(shape);
    }
}

TEST(TrayMesh, BlindWellsHaveAFloorAndAClosedBack) {
    TrayMeshDef def;
    def.shape = ToyShape::PhoneCase;
    def.size = {3.0f, 5.0f};
    def.bubbles = {{-0.6f, 0.0f}, {0.6f, 0.0f}, {0.0f, -1.2f}};
    def.blindWells = true;
    auto body = MakeTrayBody(def);
    EXPECT_TRUE(ClosedAndWound(*body));
    ASSERT_EQ(body->normals.size(), body->vertices.size());
    // Straight down a well's middle: a floor inside the slab, and nothing at the back to see through.
    int floors = 0, backs = 0;
    for (std::size_t t = 0; t + 2 < body->triangles.size(); t += 3) {
        const glm::vec3 a = body->vertices[body->triangles[t]], b = body->vertices[body->triangles[t + 1]],
                        d = body->vertices[body->triangles[t + 2]];
        const glm::vec2 q = def.bubbles[2] + glm::vec2(0.01f, 0.013f);
        auto side = [&](glm::vec3 p0, glm::vec3 p1) { return (p1.x - p0.x) * (q.y - p0.y) - (p1.y - p0.y) * (q.x - p0.x); };
        const float s0 = side(a, b), s1 = side(b, d), s2 = side(d, a);
        if (!((s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0))) continue;
        const float z = (a.z + b.z + d.z) / 3.0f;
        if (std::abs(z) < def.thickness * 0.45f) ++floors;
        else if (z > 0) ++backs;
    }
    EXPECT_EQ(floors, 1);
    EXPECT_EQ(backs, 1);
}

TEST(TrayMesh, ABubbleIsClosedAndItsPressSinksTheDomeBelowTheFace) {
    TrayMeshDef def;
    auto bubble = MakeBubbleMesh(def);
    EXPECT_TRUE(ClosedAndWound(*bubble));
    ASSERT_EQ(bubble->blendShapeCount(), 1);
    const auto& press = bubble->blendShapes[0].deltaVertices;
    ASSERT_EQ(press.size(), bubble->vertices.size());
    EXPECT_NEAR(bubble->vertices[0].z, -def.domeHeight, 0.01f) << "raised towards the player";
    const float pressed = bubble->vertices[0].z + press[0].z;
    EXPECT_GT(pressed, 0.5f * def.domeHeight) << "a dimple into the tray";
    EXPECT_LT(pressed, def.thickness) << "that stays inside it";
    EXPECT_TRUE(ClosedAndWound(*MakeButtonMesh(0.3f, 0.15f, 0.1f)));
}

}  // namespace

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

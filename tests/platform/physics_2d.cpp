// 2D physics: the point query and its topmost rule, colliders following their transforms,
// polygons and sprite outlines, circle overlap, casts, bounds and trigger events.
#include <cmath>

#include <gtest/gtest.h>

#include "WorldTestKit.h"
#include "platform/physics/Physics2DWorld.h"

using namespace world_kit;

namespace {

class Physics2DTest : public WorldTest {
protected:
    static std::string NameAt(glm::vec2 p) {
        auto c = Physics2D::OverlapPoint(p);
        return c ? c->gameObject()->name() : "-";
    }
};

TEST_F(Physics2DTest, PointQueryTakesTheLastMadeAndSkipsHiddenDisabledAndDestroyed) {
    auto a = MakeCollider<BoxCollider2D>("A", {0, 0});
    auto b = MakeCollider<CircleCollider2D>("B", {0.2f, 0});
    auto c = MakeCollider<BoxCollider2D>("C", {0.4f, 0});
    EXPECT_EQ(NameAt({0.2f, 0}), "C");
    EXPECT_EQ(NameAt({-0.4f, 0}), "A");
    EXPECT_EQ(NameAt({5, 5}), "-");
    c->SetEnabled(false);
    EXPECT_EQ(NameAt({0.2f, 0}), "B");
    b->gameObject()->SetActive(false);
    EXPECT_EQ(NameAt({0.2f, 0}), "A");
    b->gameObject()->SetActive(true);
    EXPECT_EQ(NameAt({0.2f, 0}), "B");
    Destroy(b->gameObject());
    EXPECT_EQ(NameAt({0.2f, 0}), "A");  // reads as gone at once
    EXPECT_EQ(Physics2D::Raycast({0.2f, 0}, {0, 0}).collider->gameObject()->name(), "A");  // distance 0
    StepFrame();
    auto& core = *engine().Service<Physics2DWorld>().core;
    EXPECT_EQ(core.colliderCount(), 2u);  // its body went with it
}

TEST_F(Physics2DTest, CollidersFollowTheirTransformsWithoutWaitingForAFrame) {
    auto parent = GameObject::Create("Board");
    auto box = MakeCollider<BoxCollider2D>("Bar", {0, 0});
    box->transform()->SetParent(parent->transform(), false);
    box->transform()->SetLocalScale({4, 1, 1});  // 4 x 1
    EXPECT_EQ(NameAt({1.8f, 0}), "Bar");
    box->transform()->SetLocalEulerAngles({0, 0, 90});  // now 1 x 4
    EXPECT_EQ(NameAt({1.8f, 0}), "-");
    EXPECT_EQ(NameAt({0, 1.8f}), "Bar");
    parent->transform()->SetPosition({10, 0, 0});  // an ancestor moves
    EXPECT_EQ(NameAt({0, 1.8f}), "-");
    EXPECT_EQ(NameAt({10, 1.8f}), "Bar");
    box->offset = {0, 1};  // shape fields are read again too (offset is in local units)
    box->size = {1, 0.5f};
    EXPECT_TRUE(box->OverlapPoint({10 - 1.0f, 0}));
    EXPECT_FALSE(box->OverlapPoint({10, 0}));

    const Bounds bounds = box->bounds();
    EXPECT_NEAR(bounds.center.x, 9.0f, 1e-4);
    EXPECT_NEAR(bounds.extents.x, 0.25f, 1e-4);  // 0.5 high, turned onto x
    EXPECT_NEAR(bounds.extents.y, 2.0f, 1e-4);   // 1 wide times 4, turned onto y
}

// Bodies follow a move of any object above them however the colliders below it came and went:
// a collider removed alone, an object with a collider destroyed, a subtree moved to a new parent.
TEST_F(Physics2DTest, BodiesFollowAncestorsWhileCollidersComeGoAndMove) {
    auto holder = GameObject::Create("Holder");
    auto board = GameObject::Create("Board", holder->transform());
    auto a = MakeCollider<BoxCollider2D>("A", {0, 0});
    a->transform()->SetParent(board->transform(), false);
    auto b = MakeCollider<BoxCollider2D>("B", {3, 0});
    b->transform()->SetParent(board->transform(), false);
    EXPECT_EQ(NameAt({0, 0}), "A");
    auto move = [&](const Ref<GameObject>& go, glm::vec3 to) { go->transform()->SetPosition(to); };

    Destroy(b);  // the collider alone; its object stays under the board
    StepFrame();
    move(holder, {10, 0, 0});
    EXPECT_EQ(NameAt({10, 0}), "A");

    auto c = MakeCollider<BoxCollider2D>("C", {0, 5});
    c->transform()->SetParent(board->transform(), true);
    EXPECT_EQ(NameAt({0, 5}), "C");
    Destroy(c->gameObject());
    StepFrame();
    move(holder, {20, 0, 0});
    EXPECT_EQ(NameAt({20, 0}), "A");
    EXPECT_EQ(NameAt({0, 5}), "-");

    auto other = GameObject::Create("Other");
    board->transform()->SetParent(other->transform(), false);
    EXPECT_EQ(NameAt({0, 0}), "A");
    move(other, {-7, 0, 0});
    EXPECT_EQ(NameAt({-7, 0}), "A");
    move(holder, {30, 0, 0});
    EXPECT_EQ(NameAt({-7, 0}), "A");

    EXPECT_EQ(engine().Service<Physics2DWorld>().core->colliderCount(), 1u);
}

TEST_F(Physics2DTest, ConcavePolygonsAndSpriteOutlinesTakeOnlyTheirShape) {
    // An L of 6 vertices: the notch at the top right is empty.
    auto l = MakeCollider<PolygonCollider2D>("L", {0, 0});
    l->SetPath(0, {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    EXPECT_EQ(NameAt({1.5f, 0.5f}), "L");
    EXPECT_EQ(NameAt({0.5f, 1.5f}), "L");
    EXPECT_EQ(NameAt({1.5f, 1.5f}), "-");

    // A 40-gon (Box2D takes at most 8 vertices per piece) given clockwise.
    auto round = MakeCollider<PolygonCollider2D>("Round", {10, 0});
    std::vector<glm::vec2> ring;
    for (int i = 0; i < 40; ++i) {
        const float a = -static_cast<float>(i) / 40.0f * 6.2831853f;
        ring.push_back({std::cos(a), std::sin(a)});
    }
    round->SetPath(0, ring);
    for (float r : {0.0f, 0.5f, 0.95f})
        for (int k = 0; k < 8; ++k) {
            const float a = static_cast<float>(k) * 0.785f + 0.1f;
            EXPECT_EQ(NameAt({10 + r * std::cos(a), r * std::sin(a)}), "Round") << r << " " << a;
        }
    EXPECT_EQ(NameAt({10 + 0.8f, 0.8f}), "-");

    // A sprite of an opaque disc on clear pixels: the corners do not count.
    auto tex = std::make_shared<Texture2D>(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - 32, dy = static_cast<float>(y) + 0.5f - 32;
            tex->SetPixel(x, y, {1, 1, 1, dx * dx + dy * dy < 30 * 30 ? 1.0f : 0.0f});
        }
    auto disc = MakeCollider<PolygonCollider2D>("Disc", {-10, 0});
    disc->ShapeFromSprite(*Sprite::FromTexture(tex, 64));  // 1 x 1 world units
    EXPECT_EQ(NameAt({-10, 0}), "Disc");
    EXPECT_EQ(NameAt({-10 + 0.4f, 0}), "Disc");
    EXPECT_EQ(NameAt({-10 + 0.45f, 0.45f}), "-");

    // A big ring: its hole is filled, and the outline stays a modest polygon.
    auto ringTex = std::make_shared<Texture2D>(400, 400);
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 400; ++x) {
            const float dx = static_cast<float>(x) - 200, dy = static_cast<float>(y) - 200;
            const float d2 = dx * dx + dy * dy;
            ringTex->SetPixel(x, y, {1, 1, 1, d2 < 190 * 190 && d2 > 100 * 100 ? 1.0f : 0.0f});
        }
    auto ringCol = MakeCollider<PolygonCollider2D>("Ring", {-20, 0});
    ringCol->ShapeFromSprite(*Sprite::FromTexture(ringTex, 100));  // 4 x 4 units
    ASSERT_EQ(ringCol->paths.size(), 1u);
    EXPECT_LT(ringCol->paths[0].size(), 80u);
    EXPECT_EQ(NameAt({-20, 0}), "Ring");
    EXPECT_EQ(NameAt({-20 + 1.8f, 0}), "Ring");
    EXPECT_EQ(NameAt({-20 + 1.4f, 1.4f}), "-");

    // Nothing opaque: the sprite's rectangle.
    auto clear = std::make_shared<Texture2D>(10, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 10; ++x) clear->SetPixel(x, y, {0, 0, 0, 0});
    auto rect = MakeCollider<PolygonCollider2D>("Rect", {0, -10});
    rect->ShapeFromSprite(*Sprite::FromTexture(clear, 10));  // 1 x 2
    EXPECT_EQ(NameAt({0.45f, -10 + 0.95f}), "Rect");
    EXPECT_EQ(NameAt({0.55f, -10}), "-");
}

TEST_F(Physics2DTest, CircleOverlapReturnsEveryColliderItTouches) {
    MakeCollider<BoxCollider2D>("Near box", {1.2f, 0});       // edge at 0.7
    MakeCollider<CircleCollider2D>("Near circle", {0, -1.3f}); // edge at -0.8
    MakeCollider<BoxCollider2D>("Far", {3, 3});
    auto hidden = MakeCollider<BoxCollider2D>("Hidden", {0, 0});
    hidden->gameObject()->SetActive(false);
    auto hits = Physics2D::OverlapCircleAll({0, 0}, 0.9f);
    std::vector<std::string> names;
    for (auto& h : hits) names.push_back(h->gameObject()->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Near box", "Near circle"}));
    EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0}, 0.5f).empty());
}

TEST_F(Physics2DTest, CastsHitTheNearestFromOutsideAndAtOnceFromInside) {
    MakeCollider<BoxCollider2D>("Far", {6, 0});
    MakeCollider<BoxCollider2D>("Near", {3, 0});
    auto hit = Physics2D::Raycast({0, 0}, {1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject()->name(), "Near");
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3);
    EXPECT_NEAR(hit.point.x, 2.5f, 1e-3);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 2.0f));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 1}, 10));
    auto inside = Physics2D::Raycast({3, 0}, {1, 0}, 10);
    EXPECT_EQ(inside.collider->gameObject()->name(), "Near");
    EXPECT_EQ(inside.distance, 0.0f);
}

TEST_F(Physics2DTest, TriggersEnterStayAndExitOnBothSides) {
    auto zone = MakeCollider<BoxCollider2D>("Zone", {0, 0});
    zone->isTrigger = true;
    zone->size = {2, 2};
    zone->gameObject()->AddComponent<Recorder>();
    auto pea = MakeCollider<CircleCollider2D>("Pea", {5, 0});
    pea->gameObject()->AddComponent<Recorder>();
    auto solid = MakeCollider<BoxCollider2D>("Solid", {0.5f, 0});  // two solids never trigger
    solid->gameObject()->AddComponent<Recorder>();
    pea->transform()->SetPosition({5, 0.5f, 0});
    StepFrame();
    EXPECT_EQ(Log(), (std::vector<std::string>{"Zone.TriggerEnter:Solid", "Solid.TriggerEnter:Zone"}));
    Destroy(solid->gameObject());
    StepFrame();
    Log().clear();

    pea->transform()->SetPosition({0.5f, 0.5f, 0});
    StepFrame();
    EXPECT_EQ(Log(), (std::vector<std::string>{"Zone.TriggerEnter:Pea", "Pea.TriggerEnter:Zone"}));
    Log().clear();
    StepFrames(2);
    EXPECT_EQ(LogCount("Zone.TriggerStay:Pea"), 2);
    EXPECT_EQ(LogCount("Pea.TriggerStay:Zone"), 2);
    Log().clear();
    pea->transform()->SetPosition({5, 0, 0});
    StepFrame();
    EXPECT_EQ(Log(), (std::vector<std::string>{"Zone.TriggerExit:Pea", "Pea.TriggerExit:Zone"}));

    // Hiding one side ends the pair: the visible side hears the exit.
    pea->transform()->SetPosition({0, 0, 0});
    StepFrame();
    Log().clear();
    pea->gameObject()->SetActive(false);
    StepFrame();
    EXPECT_EQ(Log(), (std::vector<std::string>{"Zone.TriggerExit:Pea"}));
    pea->gameObject()->SetActive(true);
    StepFrame();
    Log().clear();
    // Destroyed while inside: no call with a dead collider, no crash, and the zone works on.
    Destroy(pea->gameObject());
    StepFrames(2);
    EXPECT_TRUE(Log().empty());
    auto pea2 = MakeCollider<CircleCollider2D>("Pea2", {0, 0});
    StepFrame();
    EXPECT_TRUE(Logged("Zone.TriggerEnter:Pea2"));
}

}  // namespace

// 3D ray casts against oriented boxes, and touches reaching a box through a perspective camera.
#include <cmath>

#include <gtest/gtest.h>

#include "WorldTestKit.h"

using namespace world_kit;

namespace {

class Physics3DTest : public WorldTest {
protected:
    static Ref<BoxCollider> Box(const std::string& name, glm::vec3 at, glm::vec3 euler = {}, glm::vec3 scale = {1, 1, 1}) {
        auto go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        go->transform()->SetEulerAngles(euler);
        go->transform()->SetLocalScale(scale);
        return go->AddComponent<BoxCollider>();
    }
};

TEST_F(Physics3DTest, RayHitsTheNearestOrientedBoxWithinTheDistance) {
    Box("Turned", {0, 0, 5}, {0, 45, 0});  // its edge points at the ray
    Box("Behind", {0, 0, 9}, {}, {3, 3, 1});
    RaycastHit hit;
    const Ray ray{{0, 0, 0}, {0, 0, 1}};
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.gameObject()->name(), "Turned");
    EXPECT_NEAR(hit.distance, 5.0f - std::sqrt(0.5f), 1e-4);
    EXPECT_NEAR(hit.point.z, hit.distance, 1e-4);

    EXPECT_FALSE(Physics::Raycast(ray, hit, 4.2f));  // short of the corner at 4.29
    // Off to the side by 0.6: misses the turned box (half diagonal 0.707 minus 0.6 in depth).
    ASSERT_TRUE(Physics::Raycast(Ray{{0.6f, 0, 0}, {0, 0, 1}}, hit));
    EXPECT_EQ(hit.gameObject()->name(), "Turned");
    EXPECT_NEAR(hit.distance, 5.0f - (std::sqrt(0.5f) - 0.6f), 1e-4);
    ASSERT_TRUE(Physics::Raycast(Ray{{0.8f, 0, 0}, {0, 0, 1}}, hit));
    EXPECT_EQ(hit.gameObject()->name(), "Behind");
    EXPECT_NEAR(hit.distance, 8.5f, 1e-4);

    // Hidden or disabled boxes, and a box the ray starts in, are not hit.
    Box("Inside", {0, 0, 0}, {}, {2, 2, 2});
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.gameObject()->name(), "Turned");
    auto turned = GameObject::Find("Turned");
    turned->GetComponent<BoxCollider>()->SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.gameObject()->name(), "Behind");
    GameObject::Find("Behind")->SetActive(false);
    EXPECT_FALSE(Physics::Raycast(ray, hit));
}

TEST_F(Physics3DTest, SeveralRaysAtOnceHitWhatEachWouldHitAlone) {
    Box("Turned", {0, 0, 5}, {0, 45, 0});
    Box("Behind", {0, 0, 9}, {}, {3, 3, 1});
    Box("Inside", {4, 0, 0}, {}, {2, 2, 2});
    const std::vector<Ray> rays = {{{0, 0, 0}, {0, 0, 1}},   {{0.8f, 0, 0}, {0, 0, 1}}, {{0, 5, 0}, {0, 0, 1}},
                                   {{4, 0, 0}, {0, 0, 1}},   {{0, 0, 20}, {0, 0, -2}}, {{0, 0, 0}, {0, 0, 0}}};
    const auto hits = Physics::RaycastEach(rays);
    ASSERT_EQ(hits.size(), rays.size());
    for (std::size_t i = 0; i < rays.size(); ++i) {
        RaycastHit alone;
        const bool hit = Physics::Raycast(rays[i], alone);
        ASSERT_EQ(bool(hits[i]), hit) << i;
        if (!hit) continue;
        EXPECT_EQ(hits[i]->collider, alone.collider) << i;
        EXPECT_NEAR(hits[i]->distance, alone.distance, 1e-5f) << i;
    }
    EXPECT_EQ(hits[4]->gameObject()->name(), "Behind") << "from behind, the near box is the back one";
    EXPECT_NEAR(hits[4]->distance, 10.5f, 1e-4f) << "a world distance, whatever the direction's length";
}

TEST_F(Physics3DTest, TapOnABoxThroughAPerspectiveCameraIsAMouseDown) {
    auto camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->transform()->SetPosition({0, 10, 0});
    camGo->transform()->SetEulerAngles({90, 0, 0});  // looking straight down
    auto cam = camGo->AddComponent<Camera>();
    cam->orthographic = false;
    cam->fieldOfView = 60;
    ASSERT_EQ(Camera::main(), cam);

    auto key = Box("Key", {2, 0, 0});
    key->gameObject()->AddComponent<Recorder>();
    const glm::vec3 screen = cam->WorldToScreenPoint({2, 0.5f, 0});
    EXPECT_GT(screen.x, 270.0f);  // right of the centre (x stays x looking down)
    const Ray ray = cam->ScreenPointToRay(glm::vec2(screen));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_NEAR(hit.point.x, 2.0f, 1e-3);
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-3);

    Q().FingerDown(1, glm::vec2(screen));
    StepFrame();
    Q().FingerUp(1, glm::vec2(screen));
    StepFrame();
    // The finger comes and goes over the box as over a 2D collider.
    EXPECT_EQ(Log(), (std::vector<std::string>{"Key.MouseDown", "Key.Enter", "Key.MouseUp", "Key.MouseUpAsButton",
                                               "Key.Exit"}));
}

}  // namespace

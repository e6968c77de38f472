// The canvas letterbox mapping, stretched rectangles against the reference canvas, the
// orthographic camera's mapping, and toggles notifying their listeners.
#include <gtest/gtest.h>

#include "WorldTestKit.h"

using namespace world_kit;

namespace {

// Checks the coordinate mappings that UI input and drawing rest on, using a canvas of 1080 by 1920
// units with its origin in the middle. Canvas points are turned into pixels and back, and the same
// pixels feed the raycasts that decide which rectangle a touch hits. The camera test does the same
// between pixels and world units, and the toggle test covers value changes made from code.
class CanvasTest : public WorldTest {};

TEST_F(CanvasTest, ReferenceCanvasIsCentredAndLetterboxedOnAnyScreen) {
    struct Case { int w, h; float scale; glm::vec2 topRight; };
    // The scale is the smaller of w/1080 and h/1920. For 1080x1080 that is 0.5625, so the top
    // right corner lands at 540 + 540 * 0.5625 = 843.75 across and 540 + 960 * 0.5625 = 1080 up.
    const Case cases[] = {
        {540, 960, 0.5f, {540, 960}},           // same aspect: fills the screen
        {1080, 1080, 0.5625f, {843.75f, 1080}}, // square: bars left and right
        {1080, 2400, 1.0f, {1080, 2160}},       // taller phone: bars top and bottom
    };
    for (const auto& c : cases) {
        engine().SetScreenSize(c.w, c.h);
        EXPECT_FLOAT_EQ(Canvas::ScaleFactor(), c.scale) << c.w << "x" << c.h;
        EXPECT_EQ(Canvas::CanvasToScreen({540, 960}), c.topRight);
        EXPECT_EQ(Canvas::CanvasToScreen({0, 0}), glm::vec2(c.w / 2.0f, c.h / 2.0f));
        EXPECT_EQ(Canvas::ScreenToCanvas(c.topRight), glm::vec2(540, 960));
    }
}

TEST_F(CanvasTest, StretchedRectanglesCoverTheCanvasButNotTheBars) {
    engine().SetScreenSize(1080, 1080);  // canvas 607.5 px wide: bars of 236.25 px each side
    auto canvas = MakeCanvas();
    auto backdrop = MakeRect("Backdrop", canvas->transform(), {0, 0}, {0, 0});
    auto rt = RefCast<RectTransform>(backdrop->transform());
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->SetAnchoredPosition({0, 0});
    EXPECT_EQ(rt->rect(), glm::vec4(-540, -960, 1080, 1920));
    // The canvas spans 236.25 to 843.75 px across, so 240 and 840 fall just inside it while 230
    // and 850 fall in the bars.
    EXPECT_EQ(EventSystem::RaycastUI({240, 5}), backdrop);
    EXPECT_EQ(EventSystem::RaycastUI({840, 1075}), backdrop);
    EXPECT_FALSE(EventSystem::RaycastUI({230, 540}));
    EXPECT_FALSE(EventSystem::RaycastUI({850, 540}));

    // A corner-anchored badge: anchored at the top right, 100 units in.
    auto badge = MakeRect("Badge", canvas->transform(), {0, 0}, {80, 80});
    auto b = RefCast<RectTransform>(badge->transform());
    b->anchorMin = b->anchorMax = {1, 1};
    b->SetAnchoredPosition({-100, -100});
    // The top right anchor is canvas point (540, 960), so the badge is centred at (440, 860). It
    // also lies over the backdrop, so this hit shows that the later sibling wins.
    EXPECT_EQ(EventSystem::RaycastUI(Canvas::CanvasToScreen({440, 860})), badge);
    EXPECT_EQ(EventSystem::RaycastUI(Canvas::CanvasToScreen({340, 860})), backdrop);
}

TEST_F(CanvasTest, OrthographicCameraShowsTenUnitsTopToBottom) {
    auto cam = MakeOrthoCamera();
    // Ten units over 960 px make 96 px per unit. A depth of 10 lands on world z 0 because the
    // camera stands at z -10, which is also why z 3 gives depth 13 below.
    EXPECT_EQ(cam->ScreenToWorldPoint({270, 960, 10}), glm::vec3(0, 5, 0));
    EXPECT_EQ(cam->ScreenToWorldPoint({0, 0, 10}), glm::vec3(-2.8125f, -5, 0));
    const glm::vec3 s = cam->WorldToScreenPoint({1, 2, 3});
    EXPECT_NEAR(s.x, 270 + 96, 1e-3);
    EXPECT_NEAR(s.y, 480 + 192, 1e-3);
    EXPECT_NEAR(s.z, 13, 1e-4);
    const Ray ray = cam->ScreenPointToRay({270, 480});
    EXPECT_EQ(ray.direction, glm::vec3(0, 0, 1));
    // Camera::main prefers the tagged camera, and skips disabled ones.
    auto other = GameObject::Create("Other")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), cam);
    cam->SetEnabled(false);
    EXPECT_EQ(Camera::main(), other);
}

TEST_F(CanvasTest, ToggleNotifiesWhenItsValueChangesFromCodeToo) {
    auto canvas = MakeCanvas();
    auto go = MakeRect("Sound", canvas->transform(), {0, 0}, {100, 100});
    auto check = MakeRect("Check", go->transform(), {0, 0}, {50, 50})->GetComponent<Image>();
    auto toggle = go->AddComponent<Toggle>();
    toggle->graphic = Ref<Graphic>(check);
    std::vector<bool> heard;
    toggle->onValueChanged.AddListener([&](bool v) { heard.push_back(v); });
    toggle->SetIsOn(true);  // already on: nothing
    toggle->SetIsOn(false);
    toggle->SetIsOn(false);
    // Turns the toggle back on silently, so the next call is a real change and gives the second
    // false.
    toggle->SetIsOnWithoutNotify(true);
    toggle->SetIsOn(false);
    EXPECT_EQ(heard, (std::vector<bool>{false, false}));
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(check->enabled());
    toggle->SetIsOn(true);
    EXPECT_TRUE(check->enabled());
}

}  // namespace

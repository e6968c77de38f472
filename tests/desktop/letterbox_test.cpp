// The letterbox: where the 9:16 canvas sits in a window, and the window-to-engine mapping (origin
// top left in the window, bottom left in the engine).
#include <gtest/gtest.h>

#include "platform/desktop/Letterbox.h"

TEST(Letterbox, FitsTheCanvasCentred) {
    struct Case {
        int w, h;
        Viewport want;
    };
    const Case cases[] = {
        {540, 960, {0, 0, 540, 960}},     // exactly 9:16
        {1080, 1920, {0, 0, 1080, 1920}},
        {1000, 960, {230, 0, 540, 960}},  // too wide: bars left and right
        {540, 1200, {0, 120, 540, 960}},  // too tall: bars top and bottom
        {720, 1280, {0, 0, 720, 1280}},
        {1920, 1080, {656, 0, 608, 1080}},  // a landscape window still shows a portrait game
        {0, 100, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(FitCanvas(c.w, c.h), c.want) << c.w << "x" << c.h;
}

TEST(Letterbox, WindowToEngineFlipsYInsideTheCanvas) {
    const Viewport vp = FitCanvas(1000, 960);  // canvas at x 230..770
    EXPECT_EQ(WindowToScreen(vp, {230, 0}), glm::vec2(0, 960));    // top left of the canvas
    EXPECT_EQ(WindowToScreen(vp, {770, 960}), glm::vec2(540, 0));  // bottom right
    EXPECT_EQ(WindowToScreen(vp, {500, 900}), glm::vec2(270, 60));
    EXPECT_LT(WindowToScreen(vp, {100, 10}).x, 0.0f);              // on a bar: outside the canvas
    for (glm::vec2 p : {glm::vec2(231, 17), glm::vec2(600, 480), glm::vec2(769.5f, 959)})
        EXPECT_EQ(ScreenToWindow(vp, WindowToScreen(vp, p)), p);
    const glm::vec2 f = WindowToCanvasFraction(vp, {500, 240});
    EXPECT_FLOAT_EQ(f.x, 0.5f);
    EXPECT_FLOAT_EQ(f.y, 0.25f);
}

TEST(Letterbox, MapsTheSameSpotBetweenWindowSizes) {
    const Viewport script = FitCanvas(540, 960), window = FitCanvas(1000, 1920);  // 1000 x 1778, bars above and below
    const glm::vec2 p = MapBetweenWindows(script, window, {270, 480});
    EXPECT_FLOAT_EQ(p.x, 500.0f);
    EXPECT_FLOAT_EQ(p.y, 960.0f);
    const glm::vec2 back = MapBetweenWindows(window, script, p);
    EXPECT_NEAR(back.x, 270.0f, 1e-3f);
    EXPECT_NEAR(back.y, 480.0f, 1e-3f);
}

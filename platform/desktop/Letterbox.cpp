/*
 * Does the window arithmetic for a centred 9:16 canvas: FitCanvas computes the Viewport, and the
 * other functions use one to move points between window pixels, screen pixels and canvas
 * fractions.
 */
#include "platform/desktop/Letterbox.h"

#include <algorithm>
#include <cmath>

Viewport FitCanvas(int windowWidth, int windowHeight) {
    if (windowWidth <= 0 || windowHeight <= 0) return {};
    // Width that 16 rows of height allow, in whole pixels; whichever side is short decides.
    const long long w = windowWidth, h = windowHeight;
    Viewport vp;
    // Cross-multiplying in long long decides the case without rounding or overflow: 1920x1080
    // gives 30720 >= 9720, so the height stays 1080 and the width is 607.5 rounded to 608, with x
    // = 656.
    if (w * 16 >= h * 9) {  // too wide: bars left and right
        vp.h = windowHeight;
        vp.w = std::max(1, static_cast<int>(std::lround(static_cast<double>(h) * 9.0 / 16.0)));
    } else {  // too tall: bars top and bottom
        vp.w = windowWidth;
        vp.h = std::max(1, static_cast<int>(std::lround(static_cast<double>(w) * 16.0 / 9.0)));
    }
    vp.w = std::min(vp.w, windowWidth);
    vp.h = std::min(vp.h, windowHeight);
    vp.x = (windowWidth - vp.w) / 2;
    vp.y = (windowHeight - vp.h) / 2;
    return vp;
}

glm::vec2 WindowToScreen(const Viewport& vp, glm::vec2 p) {
    return {p.x - static_cast<float>(vp.x), static_cast<float>(vp.h) - (p.y - static_cast<float>(vp.y))};
}

glm::vec2 ScreenToWindow(const Viewport& vp, glm::vec2 s) {
    return {s.x + static_cast<float>(vp.x), static_cast<float>(vp.y) + static_cast<float>(vp.h) - s.y};
}

glm::vec2 WindowToCanvasFraction(const Viewport& vp, glm::vec2 p) {
    // An empty viewport would divide by zero; the answer lies outside 0..1 instead, so it falls on
    // no part of the canvas.
    if (vp.w <= 0 || vp.h <= 0) return {-1.0f, -1.0f};
    return {(p.x - static_cast<float>(vp.x)) / static_cast<float>(vp.w),
            (p.y - static_cast<float>(vp.y)) / static_cast<float>(vp.h)};
}

glm::vec2 MapBetweenWindows(const Viewport& from, const Viewport& to, glm::vec2 p) {
    // Equal viewports return the point bit for bit, without the rounding of a trip through
    // fractions.
    if (from == to) return p;
    const glm::vec2 f = WindowToCanvasFraction(from, p);
    return {static_cast<float>(to.x) + f.x * static_cast<float>(to.w),
            static_cast<float>(to.y) + f.y * static_cast<float>(to.h)};
}

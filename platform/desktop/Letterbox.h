// Letterbox: where the 9:16 reference canvas sits in a window, and the one place where window
// pixels (origin top left) become engine screen pixels (origin bottom left, inside the canvas).
#pragma once

#include <glm/glm.hpp>

struct Viewport {
    int x = 0, y = 0, w = 0, h = 0;  // window pixels, origin top left
    bool operator==(const Viewport&) const = default;
};

// The largest 9:16 rectangle centred in a window of the given size (bars left/right or top/bottom).
Viewport FitCanvas(int windowWidth, int windowHeight);

// Window pixel -> engine screen pixel (origin at the canvas's bottom left, y up). Points outside
// the canvas map outside 0..w / 0..h.
glm::vec2 WindowToScreen(const Viewport& vp, glm::vec2 windowPx);
glm::vec2 ScreenToWindow(const Viewport& vp, glm::vec2 screenPx);
// Window pixel -> canvas fractions (0..1 across and down, origin top left), as overlays take taps.
glm::vec2 WindowToCanvasFraction(const Viewport& vp, glm::vec2 windowPx);
// Maps a point between two windows of different size through their canvases (the same spot of
// the game), for scripts recorded in one window size and played in another.
glm::vec2 MapBetweenWindows(const Viewport& from, const Viewport& to, glm::vec2 windowPx);

// The screen points the flat toys test each frame: every current touch, whatever its phase, or,
// with no finger on the screen, the mouse while its button is down (a mouse is a finger too).
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/input/Input.h"

namespace TouchPoints {
inline std::vector<glm::vec2> Current() {
    std::vector<glm::vec2> points;
    if (Input::touchCount() > 0) {
        for (const Touch& t : Input::touches()) points.push_back(t.position);
    } else if (Input::GetMouseButton(0) || Input::GetMouseButtonDown(0)) {
        const glm::vec3 m = Input::mousePosition();
        points.push_back({m.x, m.y});
    }
    return points;
}
}  // namespace TouchPoints

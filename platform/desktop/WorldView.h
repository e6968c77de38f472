// WorldView: the main camera's projection onto the canvas's pixels (origin top left).
#pragma once

#include <glm/glm.hpp>

#include "platform/render/Camera.h"

struct WorldView {
    glm::mat4 view{1.0f};
    glm::mat4 viewProj{1.0f};
    glm::vec3 cameraPos{0.0f};
    glm::vec3 cameraForward{0, 0, 1};
    glm::vec3 cameraRight{1, 0, 0};
    glm::vec3 cameraUp{0, 1, 0};
    bool orthographic = true;
    float width = 0, height = 0;
    bool valid = false;

    static WorldView Of(const Camera& cam, float width, float height);
    // A flat view of the letterboxed canvas in which one unit spans `canvasUnitsPerUnit` canvas
    // units: for effects placed on a canvas (points are canvas points divided by that span).
    static WorldView OfCanvas(float width, float height, float canvasScale, float canvasUnitsPerUnit);
    // Pixel position and view depth (distance along the view); false behind the camera.
    bool Project(glm::vec3 world, glm::vec2& px, float& depth) const;
    glm::vec2 ToPixel(glm::vec3 world) const {
        glm::vec2 p;
        float d;
        Project(world, p, d);
        return p;
    }
    // How many pixels one world unit spans at this point (across the screen).
    float PixelsPerUnit(glm::vec3 world) const;
};

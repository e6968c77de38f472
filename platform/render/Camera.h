// Camera: orthographic for 2D scenes (size 5: half the view height in world units) or perspective.
#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/physics/Physics.h"

class Camera : public Behaviour {
public:
    Camera();
    bool orthographic = true;
    float orthographicSize = 5.0f;
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    glm::vec4 backgroundColor{0.96f, 0.94f, 1.0f, 1.0f};
    int depth = 0;

    // The first enabled camera tagged "MainCamera" (or the first camera) in the loaded scenes.
    static Ref<Camera> main();

    // Screen pixels (origin bottom left); z of the argument is the distance from the camera.
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    Ray ScreenPointToRay(glm::vec2 screen) const;
    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix() const;
    float aspect() const;

private:
    std::shared_ptr<void> listed_;  // membership of the engine's camera list
};

class Screen {
public:
    static int width();
    static int height();
};

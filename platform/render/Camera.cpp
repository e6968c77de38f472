// Camera: screen pixels (origin bottom left) to world points and rays, and back.
//
// Camera space follows the game's convention: x to the screen's right, y up, z the viewing
// direction (the transform's forward, +z for an unrotated camera). An orthographic camera shows
// 2 * orthographicSize world units from bottom to top; a perspective one fieldOfView degrees.
#include "platform/render/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/internal/ComponentList.h"

Camera::Camera() : listed_(ComponentList<Camera>::Join(this)) {}

Ref<Camera> Camera::main() {
    if (!Engine::HasCurrent()) return {};
    // Asked many times a frame: walk the list itself (nothing here runs game code).
    Camera* first = nullptr;
    for (auto& [id, c] : Engine::Current().Service<ComponentList<Camera>>().items()) {
        if (c->IsDestroyed() || !c->isActiveAndEnabled()) continue;
        if (c->CompareTag("MainCamera")) return Ref<Camera>(c);
        if (!first) first = c;
    }
    return first ? Ref<Camera>(first) : Ref<Camera>{};
}

float Camera::aspect() const {
    const int h = Screen::height();
    return h > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(h) : 1.0f;
}

namespace {
// Half extents of the view at `depth` (distance along the view direction).
glm::vec2 HalfView(const Camera& cam, float depth) {
    const float halfH = cam.orthographic ? cam.orthographicSize
                                         : depth * std::tan(glm::radians(cam.fieldOfView) * 0.5f);
    return {halfH * cam.aspect(), halfH};
}
}  // namespace

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const glm::vec2 ndc{w > 0 ? screen.x / w * 2.0f - 1.0f : 0.0f, h > 0 ? screen.y / h * 2.0f - 1.0f : 0.0f};
    const glm::vec2 half = HalfView(*this, screen.z);
    const glm::vec3 local{ndc.x * half.x, ndc.y * half.y, screen.z};
    auto t = transform();
    return t->position() + t->rotation() * local;
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    auto t = transform();
    const glm::vec3 local = glm::inverse(t->rotation()) * (world - t->position());
    const glm::vec2 half = HalfView(*this, local.z);
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    if (half.x == 0.0f || half.y == 0.0f) return {w * 0.5f, h * 0.5f, local.z};
    const glm::vec2 ndc{local.x / half.x, local.y / half.y};
    return {(ndc.x + 1.0f) * 0.5f * w, (ndc.y + 1.0f) * 0.5f * h, local.z};
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
    // From the near plane, as a touch "enters" the scene there.
    const glm::vec3 nearPoint = ScreenToWorldPoint({screen, nearClipPlane});
    glm::vec3 dir;
    if (orthographic) {
        dir = transform()->rotation() * glm::vec3(0, 0, 1);
    } else {
        dir = ScreenToWorldPoint({screen, 1.0f}) - transform()->position();
    }
    return Ray{nearPoint, glm::normalize(dir)};
}

glm::mat4 Camera::viewMatrix() const {
    // World to an OpenGL-style eye space (looking down -z): camera space with z flipped.
    auto t = transform();
    glm::mat4 camToWorld = glm::translate(glm::mat4(1.0f), t->position()) * glm::mat4_cast(t->rotation());
    return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(camToWorld);
}

glm::mat4 Camera::projectionMatrix() const {
    if (orthographic) {
        const glm::vec2 half = HalfView(*this, 1.0f);
        return glm::ortho(-half.x, half.x, -half.y, half.y, nearClipPlane, farClipPlane);
    }
    return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

int Screen::width() { return Engine::HasCurrent() ? Engine::Current().config().screenWidth : 0; }
int Screen::height() { return Engine::HasCurrent() ? Engine::Current().config().screenHeight : 0; }

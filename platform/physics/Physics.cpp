// 3D ray casts against oriented box colliders. The ray is taken into the box's own space (where
// the box is axis-aligned, scale included) and crossed with the box's twelve triangles by glm's
// intersectRayTriangle; the hit parameter carries back to world space unchanged because the
// local direction is the world direction through the same linear map.
#define GLM_ENABLE_EXPERIMENTAL
#include "platform/physics/Physics.h"

#include <array>
#include <cmath>

#include <glm/gtx/intersect.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/internal/ComponentList.h"

namespace {
std::array<glm::vec3, 8> Corners(const BoxCollider& box) {
    const glm::vec3 lo = box.center - box.size * 0.5f, hi = box.center + box.size * 0.5f;
    return {glm::vec3{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z},
            {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
}
// Two triangles per face, corner indices into Corners().
constexpr int kTriangles[12][3] = {
    {0, 1, 2}, {0, 2, 3},  // -z
    {4, 6, 5}, {4, 7, 6},  // +z
    {0, 4, 5}, {0, 5, 1},  // -y
    {3, 2, 6}, {3, 6, 7},  // +y
    {0, 3, 7}, {0, 7, 4},  // -x
    {1, 5, 6}, {1, 6, 2},  // +x
};
}  // namespace

BoxCollider::BoxCollider() : listed_(ComponentList<BoxCollider>::Join(this)) {}

Bounds BoxCollider::bounds() const {
    const glm::mat4 m = transform()->localToWorldMatrix();
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (auto c : Corners(*this)) {
        const glm::vec3 w = glm::vec3(m * glm::vec4(c, 1.0f));
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
    return Bounds{(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

bool BoxCollider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    const glm::mat4 m = transform()->localToWorldMatrix();
    if (std::abs(glm::determinant(m)) < 1e-12f) return false;  // squashed flat: nothing to hit
    const glm::mat4 inv = glm::inverse(m);
    const glm::vec3 o = glm::vec3(inv * glm::vec4(ray.origin, 1.0f));
    const glm::vec3 d = glm::vec3(inv * glm::vec4(ray.direction, 0.0f));
    const glm::vec3 lo = center - glm::abs(size) * 0.5f, hi = center + glm::abs(size) * 0.5f;
    // A ray that starts inside a box does not hit it (as in Unity).
    if (glm::all(glm::greaterThan(o, lo)) && glm::all(glm::lessThan(o, hi))) return false;

    const auto corners = Corners(*this);
    float best = maxDistance;
    bool found = false;
    for (const auto& tri : kTriangles) {
        glm::vec2 bary;
        float t = 0.0f;
        if (glm::intersectRayTriangle(o, d, corners[static_cast<std::size_t>(tri[0])],
                                      corners[static_cast<std::size_t>(tri[1])],
                                      corners[static_cast<std::size_t>(tri[2])], bary, t) &&
            t >= 0.0f && t <= best) {
            best = t;
            found = true;
        }
    }
    if (!found) return false;
    hit.collider = Ref<BoxCollider>(const_cast<BoxCollider*>(this));
    hit.distance = best;
    hit.point = ray.GetPoint(best);
    return true;
}

Ref<GameObject> RaycastHit::gameObject() const { return collider ? collider->gameObject() : Ref<GameObject>{}; }
Ref<Transform> RaycastHit::transform() const { return collider ? collider->transform() : Ref<Transform>{}; }

bool Physics::Raycast(const Ray& rayIn, RaycastHit& hit, float maxDistance) {
    const float len = glm::length(rayIn.direction);
    if (!(len > 0.0f) || !(maxDistance >= 0.0f)) return false;
    Ray ray{rayIn.origin, rayIn.direction / len};
    bool found = false;
    RaycastHit best;
    float limit = maxDistance;
    for (auto& box : Engine::Current().Service<ComponentList<BoxCollider>>().Snapshot()) {
        if (!box->isActiveAndEnabled()) continue;
        RaycastHit h;
        if (box->Raycast(ray, h, limit)) {
            best = h;
            limit = h.distance;
            found = true;
        }
    }
    if (found) hit = best;
    return found;
}

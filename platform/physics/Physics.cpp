// 3D ray casts against oriented box colliders. The ray is taken into the box's own space (where
// the box is axis-aligned, scale included) and crossed with its three pairs of faces (the slab
// test); the hit parameter carries back to world space unchanged because the local direction is
// the world direction through the same linear map.
#include "platform/physics/Physics.h"

#include <algorithm>
#include <array>
#include <cmath>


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

namespace {
// The ray's entry into the axis-aligned box [lo, hi] (slab test); false when it starts inside,
// misses, or enters beyond maxDistance.
bool Enter(glm::vec3 o, glm::vec3 d, glm::vec3 lo, glm::vec3 hi, float maxDistance, float& t) {
    // A ray that starts inside a box does not hit it (as in Unity).
    if (glm::all(glm::greaterThan(o, lo)) && glm::all(glm::lessThan(o, hi))) return false;
    float near = 0.0f, far = maxDistance;
    for (int a = 0; a < 3; ++a) {
        if (std::abs(d[a]) < 1e-12f) {
            if (o[a] < lo[a] || o[a] > hi[a]) return false;
            continue;
        }
        float t0 = (lo[a] - o[a]) / d[a], t1 = (hi[a] - o[a]) / d[a];
        if (t0 > t1) std::swap(t0, t1);
        near = std::max(near, t0);
        far = std::min(far, t1);
        if (near > far) return false;
    }
    t = near;
    return true;
}

// A box in its own space: the inverse of its world matrix and its extent.
struct LocalBox {
    glm::mat4 inv;
    glm::vec3 lo, hi;
};
bool LocalOf(const BoxCollider& box, LocalBox& out) {
    const glm::mat4 m = box.transform()->localToWorldMatrix();
    if (std::abs(glm::determinant(m)) < 1e-12f) return false;  // squashed flat: nothing to hit
    out.inv = glm::inverse(m);
    out.lo = box.center - glm::abs(box.size) * 0.5f;
    out.hi = box.center + glm::abs(box.size) * 0.5f;
    return true;
}
bool Cross(const LocalBox& b, const Ray& ray, float maxDistance, float& t) {
    const glm::vec3 o = glm::vec3(b.inv * glm::vec4(ray.origin, 1.0f));
    const glm::vec3 d = glm::vec3(b.inv * glm::vec4(ray.direction, 0.0f));
    return Enter(o, d, b.lo, b.hi, maxDistance, t);
}
}  // namespace

bool BoxCollider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    LocalBox b;
    float t = 0.0f;
    if (!LocalOf(*this, b) || !Cross(b, ray, maxDistance, t)) return false;
    hit.collider = Ref<BoxCollider>(const_cast<BoxCollider*>(this));
    hit.distance = t;
    hit.point = ray.GetPoint(t);
    return true;
}

Ref<GameObject> RaycastHit::gameObject() const { return collider ? collider->gameObject() : Ref<GameObject>{}; }
Ref<Transform> RaycastHit::transform() const { return collider ? collider->transform() : Ref<Transform>{}; }

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) {
    auto hits = RaycastEach({ray}, maxDistance);
    if (!hits[0]) return false;
    hit = *hits[0];
    return true;
}

std::vector<std::optional<RaycastHit>> Physics::RaycastEach(const std::vector<Ray>& raysIn, float maxDistance) {
    std::vector<std::optional<RaycastHit>> hits(raysIn.size());
    std::vector<Ray> rays;
    std::vector<float> limit;
    for (const Ray& r : raysIn) {
        const float len = glm::length(r.direction);
        const bool usable = len > 0.0f && maxDistance >= 0.0f;
        rays.push_back({r.origin, usable ? r.direction / len : glm::vec3(0.0f)});
        limit.push_back(usable ? maxDistance : -1.0f);
    }
    for (auto& box : Engine::Current().Service<ComponentList<BoxCollider>>().Snapshot()) {
        if (!box->isActiveAndEnabled()) continue;
        LocalBox b;
        if (!LocalOf(*box, b)) continue;
        for (std::size_t i = 0; i < rays.size(); ++i) {
            float t = 0.0f;
            if (limit[i] < 0.0f || !Cross(b, rays[i], limit[i], t)) continue;
            limit[i] = t;
            hits[i] = RaycastHit{box, rays[i].GetPoint(t), t};
        }
    }
    return hits;
}

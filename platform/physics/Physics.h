// 3D queries: box colliders that take touches and ray casts (glm intersection helpers).
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/physics/Physics2D.h"

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct RaycastHit;

class BoxCollider : public Behaviour {
public:
    BoxCollider();
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    bool isTrigger = false;
    Bounds bounds() const;  // world axis-aligned
    // The first crossing of the ray with this box within maxDistance (even if hidden or disabled).
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

private:
    std::shared_ptr<void> listed_;  // membership of the engine's box collider list
};

struct RaycastHit {
    Ref<BoxCollider> collider;
    Ref<GameObject> gameObject() const;
    Ref<Transform> transform() const;
    glm::vec3 point{0.0f};
    float distance = 0.0f;
};

class Physics {
public:
    // The first hit within maxDistance (oriented boxes of active, enabled colliders; triggers too).
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = 1e9f);
    // The first hit of each ray, as Raycast gives it, with every collider visited once for all
    // of them (several fingers in one frame); an entry is empty when its ray hits nothing.
    static std::vector<std::optional<RaycastHit>> RaycastEach(const std::vector<Ray>& rays, float maxDistance = 1e9f);
};

// 2D physics over Box2D 2.4: colliders that follow their transforms, point and circle queries,
// trigger overlap events. Colliders on inactive objects, or disabled, take no part.
#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"

struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};  // half sizes
    glm::vec3 size() const { return extents * 2.0f; }
    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    bool Contains(glm::vec3 p) const;
};

class Physics2DCore;

class Collider2D : public Behaviour {
public:
    Collider2D();
    ~Collider2D() override;
    bool isTrigger = false;
    glm::vec2 offset{0.0f};
    // World-space axis-aligned bounds.
    Bounds bounds() const;
    bool OverlapPoint(glm::vec2 worldPoint) const;

    // Internal: the physics service keeps a Box2D body per collider.
    void* body = nullptr;
    unsigned long syncedVersion = 0;
    unsigned long shapeVersion = 1;  // bump after changing the shape fields

protected:
    std::weak_ptr<Physics2DCore> world_;  // the physics of the engine this collider was made in
};

class BoxCollider2D : public Collider2D {
public:
    glm::vec2 size{1.0f, 1.0f};
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;
};

class PolygonCollider2D : public Collider2D {
public:
    // One or more closed paths in local units (convex or concave; split into convex pieces).
    // Change them through SetPath or ShapeFromSprite (direct edits count from the next frame).
    std::vector<std::vector<glm::vec2>> paths;
    void SetPath(int index, std::vector<glm::vec2> points);
    // Shapes the collider from a sprite's opaque outline (alpha > 0.5) or, failing that, its rectangle.
    void ShapeFromSprite(const struct Sprite& sprite);
};

struct RaycastHit2D {
    Ref<Collider2D> collider;
    glm::vec2 point{0.0f};
    float distance = 0.0f;
    explicit operator bool() const { return static_cast<bool>(collider); }
};

class Physics2D {
public:
    // A cast from origin along direction; distance 0 is a point query (the topmost collider under
    // the point, the one added last when several overlap).
    static RaycastHit2D Raycast(glm::vec2 origin, glm::vec2 direction, float distance = 0.0f);
    static Ref<Collider2D> OverlapPoint(glm::vec2 point);
    static std::vector<Ref<Collider2D>> OverlapCircleAll(glm::vec2 center, float radius);
};

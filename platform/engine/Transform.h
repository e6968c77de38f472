// Transform and RectTransform: position, rotation and scale in a parent-child hierarchy.
//
// World values are derived from the parent chain on demand. Rotations are quaternions; the
// Euler helpers speak degrees (applied Z, then X, then Y, as in most 3D tools). UI objects carry a
// RectTransform: the anchored position is the pivot's offset from the anchor point in the
// parent's rectangle, in canvas units (reference canvas 1080 x 1920).
#pragma once

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

class Transform : public Component {
public:
    // Hierarchy.
    Ref<Transform> parent() const { return parent_; }
    // Moves this object under `parent` (empty: to the scene root) as its last child.
    void SetParent(const Ref<Transform>& parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    // The children in sibling order (a child destroyed this frame reads empty until the frame ends).
    const std::vector<Ref<Transform>>& children() const { return children_; }
    Ref<Transform> GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Ref<Transform> Find(std::string_view childName) const;  // direct child by name
    bool IsChildOf(const Ref<Transform>& ancestor) const;
    Ref<Transform> root() const;

    // Local values.
    glm::vec3 localPosition() const { return rect_ ? RectLocalPosition() : localPosition_; }
    void SetLocalPosition(glm::vec3 p);
    glm::quat localRotation() const { return localRotation_; }
    void SetLocalRotation(glm::quat q);
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(glm::vec3 degrees);
    glm::vec3 localScale() const { return localScale_; }
    void SetLocalScale(glm::vec3 s);

    // World values.
    glm::vec3 position() const;
    void SetPosition(glm::vec3 p);
    glm::quat rotation() const;
    void SetRotation(glm::quat q);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(glm::vec3 degrees);
    glm::vec3 lossyScale() const;
    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(glm::vec3 local) const;
    glm::vec3 InverseTransformPoint(glm::vec3 world) const;
    glm::vec3 right() const;
    glm::vec3 up() const;
    glm::vec3 forward() const;
    void Translate(glm::vec3 delta);  // in world space
    void Rotate(glm::vec3 eulerDegrees);  // about local axes

    // Bumped on every change of this transform or an ancestor (physics and drawing read it).
    unsigned long version() const;
    // The newest version given to any transform: unchanged means no transform changed since.
    static unsigned long latestVersion();

protected:
    friend class GameObject;
    friend class Engine;
    friend class EngineInternals;
    void MarkChanged();
    glm::vec3 RectLocalPosition() const;  // a UI object's position follows its anchors
    void StoreLocalPosition(glm::vec3 p);

    bool rect_ = false;
    Ref<Transform> parent_;
    std::vector<Ref<Transform>> children_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    unsigned long version_ = 1;
    int followedBelow_ = 0;  // followed transforms (colliders') here and below (EngineInternals::Follow)
};

// The anchored position is what a UI object keeps: its local position is derived from it, the
// anchors and the parent's rectangle whenever it is read, so anchors may be set in any order and
// an anchored object follows its parent's rectangle when that changes size.
class RectTransform : public Transform {
public:
    RectTransform() { rect_ = true; }
    // Anchors and pivot in 0..1 of the parent rectangle / own rectangle; centre by default.
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};

    glm::vec2 anchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 p);
    // Size: the rectangle's width and height (with stretched anchors, what is added to the span).
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(glm::vec2 s);
    // The rectangle in local units around the pivot: x, y (bottom left), width, height.
    glm::vec4 rect() const;
    // The four corners in world (canvas) space: bottom left, top left, top right, bottom right.
    void GetWorldCorners(glm::vec3 out[4]) const;

private:
    friend class Transform;
    glm::vec2 sizeDelta_{100.0f, 100.0f};
    glm::vec2 anchored_{0.0f};
};

// Euler degrees (Z, then X, then Y) to a rotation and back (each angle in [0, 360)).
glm::quat EulerToQuat(glm::vec3 degrees);
glm::vec3 QuatToEuler(glm::quat q);

// Template bodies that need the full GameObject and Transform.
template <class T>
Ref<T> GameObject::GetComponentInParent() const {
    for (Ref<Transform> t = transform_; t; t = t->parent())
        if (auto c = t->gameObject()->GetComponent<T>()) return c;
    return {};
}
template <class T>
Ref<T> Component::GetComponent() const { return gameObject_ ? gameObject_->GetComponent<T>() : Ref<T>{}; }
template <class T>
Ref<T> Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentInChildren<T>(includeInactive) : Ref<T>{};
}
template <class T>
std::vector<Ref<T>> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentsInChildren<T>(includeInactive) : std::vector<Ref<T>>{};
}
template <class T>
Ref<T> Component::GetComponentInParent() const {
    return gameObject_ ? gameObject_->GetComponentInParent<T>() : Ref<T>{};
}

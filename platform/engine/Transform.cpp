// Transform and RectTransform: local values stored, world values derived through the parent chain.
#define GLM_ENABLE_EXPERIMENTAL
#include "platform/engine/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include "platform/engine/EngineInternals.h"

namespace {

// One counter serves every transform. It starts level with version_, so the first change hands out
// 2, and no two changes share a stamp.
unsigned long g_version = 1;

float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    if (d >= 359.9995f) d = 0.0f;  // rounding noise near a full turn reads as 0, as the editor shows it
    return d;
}

// Euler degrees applied Z, then X, then Y (about fixed axes): q = Y * X * Z.
glm::quat FromEuler(glm::vec3 degrees) {
    const glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

// Other angles can come back than went in, though the rotation is the same: X is read within a
// quarter turn of 0, so (100, 0, 0) returns as (80, 180, 180). The quaternion is normalized first
// because mat4_cast expects unit length.
glm::vec3 ToEuler(glm::quat q) {
    float y = 0, x = 0, z = 0;
    glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(q)), y, x, z);
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Transform* ParentOf(const Transform* t) { return EngineInternals::ParentOf(t); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Hierarchy

void Transform::MarkChanged() {
    version_ = ++g_version;
    if (followedBelow_ > 0)
        if (auto* st = EngineInternals::SIfAny()) st->followedVersion = version_;
    // Moving a UI object, or the object a canvas hangs under, moves what a pointer hits.
    bool ui = rect_;
    for (std::size_t i = 0; i < children_.size() && !ui; ++i)
        if (const Transform* c = EngineInternals::Raw(children_[i])) ui = c->rect_;
    if (ui) EngineInternals::UiChanged();
}

unsigned long Transform::latestVersion() { return g_version; }

// Adds delta to t and all its ancestors, so a count above 0 tells MarkChanged that moving this
// transform moves a followed one too.
void EngineInternals::Follow(Transform* t, int delta) {
    for (; t; t = ParentOf(t)) t->followedBelow_ += delta;
}

// Stamps only grow, so the largest one on the chain is new after a change to any member: with 5
// here and 7 on the parent it reads 7, and a later change here makes it 8 or more.
unsigned long Transform::version() const {
    unsigned long v = version_;
    for (const Transform* p = ParentOf(this); p; p = ParentOf(p)) v = std::max(v, p->version_);
    return v;
}

void Transform::SetParent(const Ref<Transform>& parent, bool worldPositionStays) {
    Transform* np = parent.get();
    Transform* old = ParentOf(this);
    if (np == old) return;
    // Walks up from the new parent, which also catches a transform made its own parent. A loop in
    // the chain would keep walks up it, such as version(), from ending.
    for (Transform* a = np; a; a = ParentOf(a)) {
        if (a == this) {
            EngineLogError("SetParent: '" + name() + "' cannot become a child of its own descendant '" +
                           parent->name() + "'; the hierarchy is left as it was.");
            return;
        }
    }
    if (np) {
        GameObject* pg = EngineInternals::OwnerOf(np);
        if (np->dying_ || !pg || pg->dying_) {
            EngineLogError("SetParent: the new parent of '" + name() + "' is being destroyed; ignored.");
            return;
        }
    }
    // World values come from the parent chain, so they are read while the old parent is still
    // linked.
    const glm::vec3 wp = position();
    const glm::quat wr = rotation();
    const glm::vec3 ws = lossyScale();

    EngineInternals::DetachFromParent(this);
    Ref<Transform> me(this);
    if (np) {
        parent_ = parent;
        np->children_.push_back(me);
        for (Transform* a = np; a && followedBelow_ > 0; a = ParentOf(a)) a->followedBelow_ += followedBelow_;
    } else {
        EngineInternals::S().roots.push_back(me);
    }
    // Without worldPositionStays the local values (for a UI object the anchored position) are
    // kept, and the object moves into its new parent's frame. With it they are recomputed, after
    // parent_ is set, because StoreLocalPosition measures a UI object's anchors against the
    // current parent.
    if (worldPositionStays) {
        if (np) {
            StoreLocalPosition(np->InverseTransformPoint(wp));
            localRotation_ = glm::inverse(np->rotation()) * wr;
            const glm::vec3 ps = np->lossyScale();
            // A parent axis scaled to 0 can't be divided out, so the world scale is stored as it
            // is; otherwise world scale 2 under parent scale 4 stores 0.5.
            localScale_ = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                           ps.z != 0 ? ws.z / ps.z : ws.z};
        } else {
            StoreLocalPosition(wp);
            localRotation_ = wr;
            localScale_ = ws;
        }
    }
    MarkChanged();
    if (GameObject* go = EngineInternals::OwnerOf(this)) EngineInternals::RefreshActive(go);
}

Ref<Transform> Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        EngineLogError("GetChild(" + std::to_string(index) + ") on '" + name() + "', which has " +
                       std::to_string(childCount()) + " children.");
        return {};
    }
    return children_[static_cast<std::size_t>(index)];
}

std::vector<Ref<Transform>>& EngineInternals::SiblingList(Transform* t) {
    Transform* p = Raw(t->parent_);
    return p ? p->children_ : S().roots;
}

int Transform::GetSiblingIndex() const {
    auto& list = EngineInternals::SiblingList(const_cast<Transform*>(this));
    for (std::size_t i = 0; i < list.size(); ++i)
        if (EngineInternals::Raw(list[i]) == this) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    auto& list = EngineInternals::SiblingList(this);
    const int current = GetSiblingIndex();
    if (current >= static_cast<int>(list.size())) return;
    Ref<Transform> me = list[static_cast<std::size_t>(current)];
    list.erase(list.begin() + current);
    // Clamped after the erase, so the index counts the list without this entry: of three siblings,
    // moving the first to 5 clamps to 2, the end.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, me);
    MarkChanged();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// Takes a path too: "A/B" looks for B under each child named A in turn, so a first A without B
// doesn't end the search. Children destroyed this frame read empty and are skipped.
Ref<Transform> Transform::Find(std::string_view childName) const {
    const auto slash = childName.find('/');
    const std::string_view first = childName.substr(0, slash);
    for (auto& c : children_) {
        if (!c || c->name() != first) continue;
        if (slash == std::string_view::npos) return c;
        if (auto deeper = c->Find(childName.substr(slash + 1))) return deeper;
    }
    return {};
}

// The walk starts at this transform, so it counts as a child of itself; an empty ancestor gives
// false.
bool Transform::IsChildOf(const Ref<Transform>& ancestor) const {
    const Transform* a = ancestor.get();
    if (!a) return false;
    for (const Transform* t = this; t; t = ParentOf(t))
        if (t == a) return true;
    return false;
}

Ref<Transform> Transform::root() const {
    const Transform* t = this;
    while (Transform* p = ParentOf(t)) t = p;
    return Ref<Transform>(const_cast<Transform*>(t));
}

// ---------------------------------------------------------------------------------------------
// Local and world values

void Transform::SetLocalPosition(glm::vec3 p) {
    StoreLocalPosition(p);
    MarkChanged();
}
void Transform::SetLocalRotation(glm::quat q) {
    localRotation_ = glm::normalize(q);
    MarkChanged();
}
glm::vec3 Transform::localEulerAngles() const { return ToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(glm::vec3 degrees) { SetLocalRotation(FromEuler(degrees)); }
void Transform::SetLocalScale(glm::vec3 s) {
    localScale_ = s;
    MarkChanged();
}

glm::mat4 Transform::localToWorldMatrix() const {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition()) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1.0f), localScale_);
    const Transform* p = ParentOf(this);
    return p ? p->localToWorldMatrix() * local : local;
}
glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

// Only the parent's matrix matters, as a transform's own rotation and scale don't move its origin.
glm::vec3 Transform::position() const {
    const Transform* p = ParentOf(this);
    return p ? glm::vec3(p->localToWorldMatrix() * glm::vec4(localPosition(), 1.0f)) : localPosition();
}
void Transform::SetPosition(glm::vec3 world) {
    const Transform* p = ParentOf(this);
    StoreLocalPosition(p ? glm::vec3(p->worldToLocalMatrix() * glm::vec4(world, 1.0f)) : world);
    MarkChanged();
}
glm::quat Transform::rotation() const {
    const Transform* p = ParentOf(this);
    return p ? p->rotation() * localRotation_ : localRotation_;
}
void Transform::SetRotation(glm::quat q) {
    const Transform* p = ParentOf(this);
    // Takes the parent's rotation out, so that rotation() multiplies back to q. Normalizing keeps
    // rounding from building up over repeated writes.
    localRotation_ = glm::normalize(p ? glm::inverse(p->rotation()) * q : q);
    MarkChanged();
}
glm::vec3 Transform::eulerAngles() const { return ToEuler(rotation()); }
void Transform::SetEulerAngles(glm::vec3 degrees) { SetRotation(FromEuler(degrees)); }
glm::vec3 Transform::lossyScale() const {
    const Transform* p = ParentOf(this);
    return p ? p->lossyScale() * localScale_ : localScale_;
}
glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }
glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
void Transform::Translate(glm::vec3 delta) { SetPosition(position() + delta); }
// Multiplying on the right turns about the object's own axes; on the left it would turn about the
// parent's.
void Transform::Rotate(glm::vec3 eulerDegrees) { SetLocalRotation(localRotation_ * FromEuler(eulerDegrees)); }

glm::quat EulerToQuat(glm::vec3 degrees) { return FromEuler(degrees); }
glm::vec3 QuatToEuler(glm::quat q) { return ToEuler(q); }

// ---------------------------------------------------------------------------------------------
// RectTransform

namespace {

// A parent that isn't a RectTransform, or none, gives an empty rectangle: the anchor point is then
// the parent's origin and stretching adds nothing.
glm::vec4 ParentRect(const Transform* t) {
    const auto* p = dynamic_cast<const RectTransform*>(ParentOf(t));
    return p ? p->rect() : glm::vec4(0.0f);
}

// The anchor point in the parent's local units, taken between the two anchors by the pivot. In a
// 1080 x 1920 parent with a centred pivot, both anchors at (0, 1) give (-540, 960), the top left
// corner.
glm::vec2 AnchorReference(const RectTransform* t) {
    const glm::vec4 pr = ParentRect(t);
    const glm::vec2 anchor = glm::mix(t->anchorMin, t->anchorMax, t->pivot);
    return glm::vec2(pr.x, pr.y) + glm::vec2(pr.z, pr.w) * anchor;
}

}  // namespace

glm::vec3 Transform::RectLocalPosition() const {
    const auto* r = static_cast<const RectTransform*>(this);
    const glm::vec2 xy = AnchorReference(r) + r->anchored_;
    return {xy.x, xy.y, localPosition_.z};
}

// For a UI object x and y count only through anchored_, the inverse of RectLocalPosition: an
// anchor point at (-540, 960) and p at (-500, 900) store (40, -60). Callers must call MarkChanged
// themselves.
void Transform::StoreLocalPosition(glm::vec3 p) {
    localPosition_ = p;
    if (rect_) {
        auto* r = static_cast<RectTransform*>(this);
        r->anchored_ = glm::vec2(p) - AnchorReference(r);
    }
}

glm::vec2 RectTransform::anchoredPosition() const { return anchored_; }

void RectTransform::SetAnchoredPosition(glm::vec2 p) {
    anchored_ = p;
    MarkChanged();
}

void RectTransform::SetSizeDelta(glm::vec2 s) {
    sizeDelta_ = s;
    MarkChanged();
}

glm::vec4 RectTransform::rect() const {
    const glm::vec4 pr = ParentRect(this);
    // With anchors at 0 and 1 in a 1080 x 1920 parent, a sizeDelta of (-40, -40) gives 1040 x
    // 1880; with equal anchors the size is sizeDelta alone. The parent's rect() is worked out the
    // same way, up the chain.
    const glm::vec2 size = sizeDelta_ + glm::vec2(pr.z, pr.w) * (anchorMax - anchorMin);
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void RectTransform::GetWorldCorners(glm::vec3 out[4]) const {
    const glm::vec4 r = rect();
    out[0] = TransformPoint({r.x, r.y, 0});
    out[1] = TransformPoint({r.x, r.y + r.w, 0});
    out[2] = TransformPoint({r.x + r.z, r.y + r.w, 0});
    out[3] = TransformPoint({r.x + r.z, r.y, 0});
}

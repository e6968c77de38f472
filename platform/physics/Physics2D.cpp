// Physics2D over Box2D 2.4: static bodies that follow their transforms, point, circle and ray
// queries through the broad phase, and trigger overlap events. See Physics2DWorld.h.
//
// Topmost: where several colliders take a point, the one made last wins (it is drawn over the
// others in the scenes that stack bubbles). Trigger pairs are every pair of live colliders where
// at least one is a trigger and their shapes overlap; each frame at FramePhase::Physics both
// objects' behaviours get OnTriggerEnter2D in the first frame, OnTriggerStay2D in every frame
// after, and OnTriggerExit2D in the frame the pair parts (also when one side is hidden or
// disabled). As with Unity, the behaviours get these even while disabled, but not on a hidden
// object. When one side was destroyed the other gets no exit: it would be handed an empty
// reference, and the destroyed side's game code has already run its OnDestroy.
#include "platform/physics/Physics2D.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "platform/engine/Engine.h"
#include "platform/engine/EngineInternals.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Physics2DWorld.h"
#include "platform/physics/PolygonShapes.h"
#include "platform/services/Debug.h"

namespace {

using Record = Physics2DCore::Record;

Physics2DCore& Core() { return *Engine::Current().Service<Physics2DWorld>().core; }

Record* RecordOf(b2Fixture* f) { return reinterpret_cast<Record*>(f->GetUserData().pointer); }

bool Takes(const Record& r) {
    return r.body && !r.collider->IsDestroyed() && r.collider->isActiveAndEnabled();
}

b2Vec2 ToB2(glm::vec2 v) { return {v.x, v.y}; }
glm::vec2 ToGlm(b2Vec2 v) { return {v.x, v.y}; }

// Box2D turns a polygon it cannot hull into a 1 x 1 box; refuse those pieces first.
bool UsablePolygon(const std::vector<glm::vec2>& pts) {
    if (pts.size() < 3 || pts.size() > static_cast<std::size_t>(b2_maxPolygonVertices)) return false;
    const float weld = 0.5f * b2_linearSlop * 1.5f;
    std::vector<glm::vec2> unique;
    for (auto p : pts) {
        bool near = false;
        for (auto q : unique) near = near || glm::distance(p, q) < weld;
        if (!near) unique.push_back(p);
    }
    return unique.size() >= 3 && polygon_shapes::SignedArea2(unique) > 1e-5f;
}

glm::vec4 ShapeParams(const Record& r, std::size_t& pathCount) {
    pathCount = 0;
    const glm::vec2 offset = r.collider->offset;
    if (r.box) return {r.box->size, offset};
    if (r.circle) return {r.circle->radius, 0.0f, offset};
    if (r.polygon) pathCount = r.polygon->paths.size();
    return {0.0f, 0.0f, offset};
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Core

Physics2DCore::Physics2DCore() : world_(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))) {}
Physics2DCore::~Physics2DCore() {
    for (Record* r : list_) r->collider->body = nullptr;
}

void Physics2DCore::Join(Collider2D* c) {
    Record& r = records_[c];
    r.collider = c;
    r.order = nextOrder_++;
    r.slot = list_.size();
    list_.push_back(&r);
    stale_ = true;  // a newcomer must be synced before the next query
}

void Physics2DCore::Leave(Collider2D* c) {
    auto it = records_.find(c);
    if (it == records_.end()) return;
    Record& r = it->second;
    // A collider leaving a live object stops counting on its transform; one going with its object
    // has left its parents' counts with it (they drop a subtree as it is taken off them).
    if (r.followed)
        if (GameObject* go = EngineInternals::OwnerOf(c))
            if (Transform* t = EngineInternals::TransformOf(go)) EngineInternals::Follow(t, -1);
    if (r.body) world_->DestroyBody(r.body);
    c->body = nullptr;
    list_[r.slot] = list_.back();  // swap out: walking order does not matter, `order` does
    list_[r.slot]->slot = r.slot;
    list_.pop_back();
    records_.erase(it);  // its trigger pairs part at the next physics phase
}

bool Physics2DCore::Sync(Record& r, bool posesMayDiffer) {
    Collider2D* c = r.collider;
    if (c->IsDestroyed()) return false;
    if (!r.typed) {
        if (!c->gameObject()) return false;  // still being attached
        r.box = dynamic_cast<const BoxCollider2D*>(c);
        r.circle = dynamic_cast<const CircleCollider2D*>(c);
        r.polygon = dynamic_cast<const PolygonCollider2D*>(c);
        r.typed = true;
    }
    std::size_t pathCount = 0;
    const glm::vec4 params = ShapeParams(r, pathCount);
    const bool shapeSame = r.shapeVersion == c->shapeVersion && r.shapeParams == params && r.pathCount == pathCount;
    if (r.body && shapeSame && !posesMayDiffer) return true;
    // The collider's own object and transform: no reference copies on this path, which runs for
    // every collider whenever anything in the scene moved.
    GameObject* go = EngineInternals::OwnerOf(c);
    const Transform* t = go ? EngineInternals::TransformOf(go) : nullptr;
    if (!t || go->IsDestroyed() || t->IsDestroyed()) return false;
    if (!r.followed) {
        EngineInternals::Follow(const_cast<Transform*>(t), 1);
        r.followed = true;
    }
    const unsigned long version = t->version();
    if (r.body && version == c->syncedVersion && shapeSame) return true;

    const glm::vec3 pos = t->position();
    const glm::vec3 xAxis = t->rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    const float angle = std::atan2(xAxis.y, xAxis.x);
    const glm::vec2 scale = glm::vec2(t->lossyScale());
    if (!r.body) {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(pos.x, pos.y);
        def.angle = angle;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&r);
        r.body = world_->CreateBody(&def);
        c->body = r.body;
    } else {
        r.body->SetTransform(b2Vec2(pos.x, pos.y), angle);
    }
    if (!shapeSame || scale != r.scale || r.body->GetFixtureList() == nullptr) {
        r.shapeVersion = c->shapeVersion;
        r.shapeParams = params;
        r.pathCount = pathCount;
        RebuildFixtures(r, scale);
    }
    c->syncedVersion = version;
    return true;
}

void Physics2DCore::RebuildFixtures(Record& r, glm::vec2 scale) {
    r.scale = scale;
    while (b2Fixture* f = r.body->GetFixtureList()) r.body->DestroyFixture(f);
    Collider2D& c = *r.collider;
    b2FixtureDef fd;
    fd.isSensor = c.isTrigger;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&r);
    const glm::vec2 center = c.offset * scale;

    if (auto* box = dynamic_cast<BoxCollider2D*>(&c)) {
        const float hx = std::abs(box->size.x * scale.x) * 0.5f, hy = std::abs(box->size.y * scale.y) * 0.5f;
        if (hx <= 0.0f || hy <= 0.0f) return;
        b2PolygonShape shape;
        shape.SetAsBox(hx, hy, ToB2(center), 0.0f);
        fd.shape = &shape;
        r.body->CreateFixture(&fd);
    } else if (auto* circle = dynamic_cast<CircleCollider2D*>(&c)) {
        const float radius = circle->radius * std::max(std::abs(scale.x), std::abs(scale.y));
        if (radius <= 0.0f) return;
        b2CircleShape shape;
        shape.m_p = ToB2(center);
        shape.m_radius = radius;
        fd.shape = &shape;
        r.body->CreateFixture(&fd);
    } else if (auto* poly = dynamic_cast<PolygonCollider2D*>(&c)) {
        for (std::size_t i = 0; i < poly->paths.size(); ++i) {
            std::vector<glm::vec2> pts;
            for (auto p : poly->paths[i]) pts.push_back((p + c.offset) * scale);
            std::vector<std::vector<glm::vec2>> pieces;
            if (!polygon_shapes::ConvexPieces(pts, b2_maxPolygonVertices, pieces)) {
                Debug::LogWarning("PolygonCollider2D on '" + c.gameObject()->name() + "': path " + std::to_string(i) +
                                  " crosses itself; only part of it takes touches");
            }
            for (auto& piece : pieces) {
                if (!UsablePolygon(piece)) continue;  // slivers too thin for Box2D
                std::vector<b2Vec2> v;
                for (auto p : piece) v.push_back(ToB2(p));
                b2PolygonShape shape;
                shape.Set(v.data(), static_cast<int32>(v.size()));
                fd.shape = &shape;
                r.body->CreateFixture(&fd);
            }
        }
    }
}

void Physics2DCore::SyncAll() {
    const unsigned long latest = EngineInternals::S().followedVersion;
    const bool moved = stale_ || latest != seenVersion_;
    seenVersion_ = latest;
    stale_ = false;
    for (Record* r : list_) Sync(*r, moved);
}

void Physics2DCore::Prepare() {
    // Nothing moved and nothing new since the last sync: the bodies are right (the usual case
    // for a board's taps, and what keeps a query at broad-phase cost). Edits of the shape fields
    // alone are picked up at the next physics phase.
    if (!stale_ && EngineInternals::S().followedVersion == seenVersion_) return;
    SyncAll();
}

void Physics2DCore::MarkStale() { stale_ = true; }

namespace {
struct PointCallback : b2QueryCallback {
    b2Vec2 p;
    Record* best = nullptr;
    bool ReportFixture(b2Fixture* f) override {
        Record* r = RecordOf(f);
        if ((!best || r->order > best->order) && Takes(*r) && f->TestPoint(p)) best = r;
        return true;
    }
};
Record* PointHit(b2World& world, glm::vec2 p) {
    PointCallback cb;
    cb.p = ToB2(p);
    b2AABB box;
    box.lowerBound = cb.p - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = cb.p + b2Vec2(1e-4f, 1e-4f);
    world.QueryAABB(&cb, box);
    return cb.best;
}
}  // namespace

Ref<Collider2D> Physics2DCore::PointQuery(glm::vec2 p) {
    Prepare();
    Record* r = PointHit(*world_, p);
    return r ? Ref<Collider2D>(r->collider) : Ref<Collider2D>{};
}

std::vector<Ref<Collider2D>> Physics2DCore::CircleQuery(glm::vec2 center, float radius) {
    Prepare();
    std::vector<Ref<Collider2D>> out;
    if (!(radius >= 0.0f)) return out;
    struct CircleCallback : b2QueryCallback {
        b2CircleShape circle;
        b2Transform xf;
        std::vector<Record*> hits;
        bool ReportFixture(b2Fixture* f) override {
            Record* r = RecordOf(f);
            if (Takes(*r) && std::find(hits.begin(), hits.end(), r) == hits.end() &&
                b2TestOverlap(&circle, 0, f->GetShape(), 0, xf, f->GetBody()->GetTransform()))
                hits.push_back(r);
            return true;
        }
    } cb;
    cb.circle.m_radius = radius;
    cb.xf.Set(ToB2(center), 0.0f);
    b2AABB box;
    box.lowerBound = ToB2(center - glm::vec2(radius));
    box.upperBound = ToB2(center + glm::vec2(radius));
    world_->QueryAABB(&cb, box);
    std::sort(cb.hits.begin(), cb.hits.end(), [](Record* a, Record* b) { return a->order < b->order; });
    for (Record* r : cb.hits) out.emplace_back(r->collider);
    return out;
}

RaycastHit2D Physics2DCore::Cast(glm::vec2 origin, glm::vec2 dir, float distance) {
    Prepare();
    RaycastHit2D hit;
    // A cast that starts inside a collider hits it at once (so distance 0 is a point query).
    if (Record* r = PointHit(*world_, origin)) {
        hit.collider = Ref<Collider2D>(r->collider);
        hit.point = origin;
        return hit;
    }
    const float len = glm::length(dir);
    if (!(distance > 0.0f) || !(len > 0.0f)) return hit;
    distance = std::min(distance, 1e6f);
    const glm::vec2 end = origin + dir / len * distance;
    struct RayCallback : b2RayCastCallback {
        Record* best = nullptr;
        b2Vec2 point;
        float fraction = 1.0f;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2&, float frac) override {
            Record* r = RecordOf(f);
            if (!Takes(*r)) return -1.0f;
            best = r;
            point = p;
            fraction = frac;
            return frac;
        }
    } cb;
    world_->RayCast(&cb, ToB2(origin), ToB2(end));
    if (cb.best) {
        hit.collider = Ref<Collider2D>(cb.best->collider);
        hit.point = ToGlm(cb.point);
        hit.distance = cb.fraction * distance;
    }
    return hit;
}

Bounds Physics2DCore::BoundsOf(const Collider2D& c) {
    Bounds b;
    auto it = records_.find(&c);
    if (it == records_.end() || !Sync(it->second)) return b;
    const Record& r = it->second;
    const float z = c.transform()->position().z;
    glm::vec2 lo(1e30f), hi(-1e30f);
    const b2Transform& xf = r.body->GetTransform();
    for (b2Fixture* f = r.body->GetFixtureList(); f; f = f->GetNext()) {
        if (auto* poly = dynamic_cast<b2PolygonShape*>(f->GetShape())) {
            for (int i = 0; i < poly->m_count; ++i) {
                const glm::vec2 v = ToGlm(b2Mul(xf, poly->m_vertices[i]));
                lo = glm::min(lo, v);
                hi = glm::max(hi, v);
            }
        } else if (auto* circle = dynamic_cast<b2CircleShape*>(f->GetShape())) {
            const glm::vec2 p = ToGlm(b2Mul(xf, circle->m_p));
            lo = glm::min(lo, p - glm::vec2(circle->m_radius));
            hi = glm::max(hi, p + glm::vec2(circle->m_radius));
        }
    }
    if (lo.x > hi.x) {  // no shape: a point at the transform
        b.center = glm::vec3(ToGlm(xf.p), z);
        return b;
    }
    b.center = glm::vec3((lo + hi) * 0.5f, z);
    b.extents = glm::vec3((hi - lo) * 0.5f, 0.0f);
    return b;
}

bool Physics2DCore::Contains(const Collider2D& c, glm::vec2 p) {
    auto it = records_.find(&c);
    if (it == records_.end() || !Sync(it->second) || !Takes(it->second)) return false;
    for (b2Fixture* f = it->second.body->GetFixtureList(); f; f = f->GetNext())
        if (f->TestPoint(ToB2(p))) return true;
    return false;
}

void Physics2DCore::UpdateTriggers() {
    struct OverlapCallback : b2QueryCallback {
        b2Fixture* self = nullptr;
        Record* selfRecord = nullptr;
        std::vector<Record*> hits;
        bool ReportFixture(b2Fixture* f) override {
            Record* r = RecordOf(f);
            if (r == selfRecord || !Takes(*r)) return true;
            if (b2TestOverlap(self->GetShape(), 0, f->GetShape(), 0, self->GetBody()->GetTransform(),
                              f->GetBody()->GetTransform()))
                hits.push_back(r);
            return true;
        }
    };
    std::map<PairKey, std::pair<Record*, Record*>> now;
    for (Record* rp : list_) {
        Record& r = *rp;
        if (!r.collider->isTrigger || !Takes(r)) continue;
        for (b2Fixture* f = r.body->GetFixtureList(); f; f = f->GetNext()) {
            OverlapCallback cb;
            cb.self = f;
            cb.selfRecord = &r;
            world_->QueryAABB(&cb, f->GetAABB(0));
            for (Record* other : cb.hits) {
                Record* a = &r;
                Record* b = other;
                if (a->collider->GetInstanceID() > b->collider->GetInstanceID()) std::swap(a, b);
                now.emplace(PairKey{a->collider->GetInstanceID(), b->collider->GetInstanceID()}, std::pair{a, b});
            }
        }
    }

    enum class Kind { Enter, Stay, Exit };
    struct Event { Kind kind; Ref<Collider2D> a, b; };
    std::vector<Event> events;
    std::map<PairKey, Pair> next;
    for (auto& [key, ab] : now) {
        Pair p{Ref<Collider2D>(ab.first->collider), Ref<Collider2D>(ab.second->collider)};
        events.push_back({touching_.contains(key) ? Kind::Stay : Kind::Enter, p.a, p.b});
        next.emplace(key, std::move(p));
    }
    for (auto& [key, p] : touching_)
        if (!now.contains(key)) events.push_back({Kind::Exit, p.a, p.b});
    touching_ = std::move(next);

    // Game code runs from here on: it may move, hide or destroy colliders.
    auto send = [](Kind kind, const Ref<Collider2D>& self, const Ref<Collider2D>& other) {
        if (!self || !other) return;
        auto go = self->gameObject();
        if (!go || !go->activeInHierarchy()) return;
        for (auto& mb : go->GetComponents<ScriptBehaviour>()) {
            if (!mb) continue;
            switch (kind) {
                case Kind::Enter: mb->OnTriggerEnter2D(other); break;
                case Kind::Stay: mb->OnTriggerStay2D(other); break;
                case Kind::Exit: mb->OnTriggerExit2D(other); break;
            }
        }
    };
    for (auto& e : events) {
        send(e.kind, e.a, e.b);
        send(e.kind, e.b, e.a);
    }
}

// ---------------------------------------------------------------------------------------------
// Components and facade

bool Bounds::Contains(glm::vec3 p) const {
    const glm::vec3 lo = min(), hi = max();
    return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
}

Collider2D::Collider2D() {
    if (!Engine::HasCurrent()) return;
    auto core = Engine::Current().Service<Physics2DWorld>().core;
    world_ = core;
    core->Join(this);
}

Collider2D::~Collider2D() {
    if (auto core = world_.lock()) core->Leave(this);
}

Bounds Collider2D::bounds() const {
    auto core = world_.lock();
    return core ? core->BoundsOf(*this) : Bounds{};
}

bool Collider2D::OverlapPoint(glm::vec2 worldPoint) const {
    auto core = world_.lock();
    return core && core->Contains(*this, worldPoint);
}

void PolygonCollider2D::SetPath(int index, std::vector<glm::vec2> points) {
    if (index < 0) {
        Debug::LogError("PolygonCollider2D::SetPath: index " + std::to_string(index) + " is negative; paths start at 0");
        return;
    }
    if (static_cast<std::size_t>(index) >= paths.size()) paths.resize(static_cast<std::size_t>(index) + 1);
    paths[static_cast<std::size_t>(index)] = std::move(points);
    ++shapeVersion;
    if (auto core = world_.lock()) core->MarkStale();
}

void PolygonCollider2D::ShapeFromSprite(const Sprite& sprite) {
    paths = polygon_shapes::SpriteOutline(sprite);
    if (paths.empty()) paths = {polygon_shapes::SpriteRect(sprite)};
    ++shapeVersion;
    if (auto core = world_.lock()) core->MarkStale();
}

RaycastHit2D Physics2D::Raycast(glm::vec2 origin, glm::vec2 direction, float distance) {
    return Core().Cast(origin, direction, distance);
}
Ref<Collider2D> Physics2D::OverlapPoint(glm::vec2 point) { return Core().PointQuery(point); }
std::vector<Ref<Collider2D>> Physics2D::OverlapCircleAll(glm::vec2 center, float radius) {
    return Core().CircleQuery(center, radius);
}

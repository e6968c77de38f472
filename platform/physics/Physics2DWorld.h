// Physics2DWorld: the engine service behind Physics2D (internal to the engine layer).
//
// One Box2D world without gravity that is never stepped: every collider gets a static body whose
// fixtures are the collider's shape at its transform's lossy scale. Bodies follow their transforms
// at FramePhase::Physics (SyncAll) and again before a query when a collider's transform or one
// above it changed since (Prepare): each collider's transform is followed, so moving objects with
// no collider on or below them (a pop's fading copy) leaves the bodies alone. Queries use the world's broad phase (QueryAABB, RayCast) and the exact
// shape tests (TestPoint, b2TestOverlap); triggers are found the same way, once a frame.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/Physics2D.h"

class b2World;
class b2Body;
class b2Fixture;

class Physics2DCore {
public:
    Physics2DCore();
    ~Physics2DCore();

    void Join(Collider2D* c);
    void Leave(Collider2D* c);

    // Every collider follows its transform and shape now.
    void SyncAll();
    // Before a query: syncs again if any transform changed, a collider was made or a polygon
    // was reshaped since the last sync.
    void Prepare();
    void MarkStale();
    // Finds overlapping trigger pairs and sends enter/stay/exit (after SyncAll).
    void UpdateTriggers();

    Ref<Collider2D> PointQuery(glm::vec2 p);
    std::vector<Ref<Collider2D>> CircleQuery(glm::vec2 center, float radius);
    RaycastHit2D Cast(glm::vec2 origin, glm::vec2 dir, float distance);
    Bounds BoundsOf(const Collider2D& c);
    bool Contains(const Collider2D& c, glm::vec2 p);

    std::size_t colliderCount() const { return list_.size(); }

    struct Record {
        Collider2D* collider = nullptr;
        std::uint64_t order = 0;  // creation order: the later one is on top
        b2Body* body = nullptr;
        glm::vec2 scale{0.0f};
        unsigned long shapeVersion = 0;
        glm::vec4 shapeParams{-1.0f};  // box size / circle radius and offset, to notice field edits
        std::size_t pathCount = 0;
        std::size_t slot = 0;  // place in list_
        // The collider seen as its kind (set at its first sync, once it is fully made).
        bool typed = false;
        bool followed = false;  // its transform counts it (EngineInternals::Follow)
        const BoxCollider2D* box = nullptr;
        const CircleCollider2D* circle = nullptr;
        const PolygonCollider2D* polygon = nullptr;
    };

private:
    // Brings one body up to date; `posesMayDiffer` false skips the transform checks (nothing moved
    // since the last sync). False if the collider is not on a live object.
    bool Sync(Record& r, bool posesMayDiffer = true);
    void RebuildFixtures(Record& r, glm::vec2 scale);

    std::unique_ptr<b2World> world_;
    std::unordered_map<const Collider2D*, Record> records_;  // node-stable: fixtures point at records
    std::vector<Record*> list_;                               // the same records, for walking
    std::uint64_t nextOrder_ = 1;
    unsigned long seenVersion_ = 0;  // the engine's followed version at the last full sync
    bool stale_ = true;

    using PairKey = std::pair<std::uint64_t, std::uint64_t>;
    struct Pair { Ref<Collider2D> a, b; };
    std::map<PairKey, Pair> touching_;
};

// The engine service: owns the core that colliders keep a weak link to.
struct Physics2DWorld {
    std::shared_ptr<Physics2DCore> core = std::make_shared<Physics2DCore>();
};

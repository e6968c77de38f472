// Internal: the engine's state and the lifecycle machinery shared by the engine's .cpp files.
// No stability promise; game code never includes this.
//
// Ownership: `owned` holds every live game object; a game object holds its components. Everything
// else (roots, children, the frame list, queues) refers without owning. Destroyed objects move to
// `graveyard` and are freed at the end of the frame, so code still running on the stack of a
// destroyed object (a component that destroyed itself at once) never touches freed memory.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"

struct InvokeEntry {
    Ref<ScriptBehaviour> owner;
    const ScriptBehaviour* ownerRaw = nullptr;
    std::string key;
    std::function<void()> call;
    double due = 0.0;
    float repeat = -1.0f;
    std::uint64_t seq = 0;
    bool cancelled = false;
};

struct RoutineEntry {
    Behaviour* owner = nullptr;  // valid while !dead: a behaviour's routines stop before it is freed
    Routine::Handle top;
    std::shared_ptr<bool> running;
    bool executing = false;
    bool stopRequested = false;
    bool dead = false;
};

struct SceneChangedHandlers {
    int nextId = 1;
    std::map<int, std::function<void(Scene, Scene)>> handlers;
};

// Frame hooks by phase, each under its id (ids grow, so a phase runs its hooks in the order they
// were added). Shared with the hooks' subscriptions, which may outlive the engine.
struct FrameHooks {
    int nextId = 1;
    std::map<FramePhase, std::map<int, std::function<void()>>> byPhase;
};

struct Engine::State {
    // Scenes.
    std::vector<SceneEntry> buildList;
    Scene active;
    int pendingLoad = -1;
    bool building = false;
    std::shared_ptr<SceneChangedHandlers> sceneChanged = std::make_shared<SceneChangedHandlers>();

    // Objects.
    std::unordered_map<std::uint64_t, std::shared_ptr<GameObject>> owned;
    std::vector<Ref<Transform>> roots;  // creation order (a reparented object goes last)
    std::vector<Ref<GameObject>> pendingEnter;  // built by a scene setup, not yet entered
    // Awoken behaviours in creation order (b null: removed). The mask says which frame steps the
    // behaviour's class overrides, so the walks skip the rest without touching them.
    struct FrameEntry {
        Behaviour* b;
        std::uint8_t mask;
    };
    std::vector<FrameEntry> frameList;
    std::size_t frameListHoles = 0;
    std::vector<Ref<Behaviour>> startQueue;
    std::vector<std::shared_ptr<Object>> destroyQueue;  // marked, teardown at the end of the frame
    struct DelayedDestroy {
        Ref<Object> target;
        double due;
    };
    std::vector<DelayedDestroy> delayedDestroys;
    std::vector<std::shared_ptr<Object>> graveyard;

    // Time.
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    long frameCount = 0;
    // Bumped whenever something the interface's hit test sees changes: a UI object (one with a
    // RectTransform) or the parent of one moves, goes active or inactive, or one of its behaviours
    // goes live, stops or is destroyed. Answers to "what is under this point" hold while unchanged.
    unsigned long uiVersion = 1;
    // The newest transform version given to a transform with a followed one (a collider's) on it
    // or below it: unchanged means no collider moved, whatever else did.
    unsigned long followedVersion = 1;
    bool inFrame = false;

    // Delayed calls and routines.
    std::vector<std::shared_ptr<InvokeEntry>> invokes;
    std::uint64_t invokeSeq = 0;
    std::vector<std::shared_ptr<RoutineEntry>> routines;

    std::shared_ptr<FrameHooks> hooks = std::make_shared<FrameHooks>();

    bool paused = false;
};

class EngineInternals {
public:
    using State = Engine::State;
    static void RunHooks(State& st, FramePhase phase);
    static bool IsDying(const Object* o) { return o->dying_; }
    static Engine::State& S();
    static Engine::State* SIfAny();

    // Raw access that ignores the destroyed mark (the target is owned elsewhere).
    template <class T>
    static T* Raw(const Ref<T>& r) {
        return r.Target();
    }
    static GameObject* OwnerOf(const Component* c) { return Raw(c->gameObject_); }
    static Transform* ParentOf(const Transform* t) { return Raw(t->parent_); }
    static Transform* TransformOf(const GameObject* go) { return Raw(go->transform_); }
    // Starts (+1) or stops (-1) following a transform: it and its ancestors count it below them.
    static void Follow(Transform* t, int delta);

    // Lifecycle.
    static void AwakeBehaviour(Behaviour* b);
    static void SyncLive(Behaviour* b);
    static bool IsUi(const GameObject* go);
    static void UiChanged();
    static void RefreshActive(GameObject* go);
    static void EnterPending();
    static void MarkDestroyed(GameObject* go);
    static void MarkDestroyed(Component* c);
    static void TearDown(const std::vector<std::shared_ptr<Object>>& targets);
    static void FlushDestroys();
    static void DetachFromParent(Transform* t);
    static std::vector<Ref<Transform>>& SiblingList(Transform* t);  // parent's children or the roots
    static void SubtreeTopDown(GameObject* go, std::vector<std::shared_ptr<GameObject>>& out);
    static void LoadNow(int buildIndex);

    // Routines (Routine.cpp).
    static void PumpRoutines(bool endOfFrame);
    static void PumpOne(RoutineEntry& e, bool endOfFrame);
    static void StopRoutine(RoutineEntry& e);
    static void FinishRoutine(RoutineEntry& e);
    static void StopRoutinesOf(Behaviour* b);
    static void DestroyAllRoutines();

    // Delayed calls (Component.cpp).
    static void RunInvokes();

    // Tweens (Tween.cpp).
    static void StepTweens();
    static void ClearTweens();
};

// Log lines of the engine layer.
void EngineLog(const std::string& text);
void EngineLogError(const std::string& text);

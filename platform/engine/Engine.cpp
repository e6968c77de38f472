// Engine: the frame loop, the lifecycle machinery and scene loading.
//
// Sections: 1. current engine and log  2. lifecycle (awake, enable/disable, activation)
//           3. destroy and teardown  4. scenes  5. the frame  6. Time and SceneManager facades
#include "platform/engine/Engine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/engine/DefaultServices.h"
#include "platform/engine/EngineInternals.h"
#include "platform/engine/Time.h"
#include "platform/services/Debug.h"

// ---------------------------------------------------------------------------------------------
// 1. Current engine and log

namespace {
// Set before the default services are installed and cleared last in the destructor, so services
// and callbacks can reach the engine while it comes up and goes down.
Engine* g_current = nullptr;
}  // namespace

void EngineLog(const std::string& text) { Debug::Log(text); }
void EngineLogError(const std::string& text) { Debug::LogError(text); }

// There is no null answer: without an engine the process aborts. Code that may run outside an
// engine's life asks HasCurrent or SIfAny first.
Engine& Engine::Current() {
    if (!g_current) {
        const char* message = "No engine is running: make an Engine first (tests: use EngineFixture or TestDriver).";
        EngineLogError(message);
        std::fprintf(stderr, "%s\n", message);
        std::abort();
    }
    return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

EngineInternals::State& EngineInternals::S() { return *Engine::Current().state_; }
EngineInternals::State* EngineInternals::SIfAny() { return g_current ? g_current->state_.get() : nullptr; }

// The state is made in the initialiser list, so it exists when the installers below add their
// frame hooks. The static counter gives the first engine of the process run id 1, the next one 2.
Engine::Engine(EngineConfig config) : config_(std::move(config)), state_(std::make_unique<State>()) {
    if (g_current) {
        const char* message = "A second engine was made while one is running: only one engine may exist at a time.";
        EngineLogError(message);
        std::fprintf(stderr, "%s\n", message);
        std::abort();
    }
    static unsigned long long runs = 0;
    runId_ = ++runs;
    g_current = this;
    InstallDefaultServices(*this);
}

Engine::~Engine() {
    State& st = *state_;
    if (quitRequested_) {
        // Shared pointers to the live behaviours are gathered first, because a quit handler may
        // destroy others or change the frame list. The second live_ test skips those switched off
        // by an earlier handler.
        std::vector<std::shared_ptr<Behaviour>> live;
        for (auto [b, mask] : st.frameList)
            if (b && b->live_) live.push_back(std::static_pointer_cast<Behaviour>(b->shared_from_this()));
        for (auto& b : live)
            if (b->live_) b->OnApplicationQuit();
    }
    // Everything goes, surviving objects included: OnDisable and OnDestroy still reach them.
    std::vector<std::shared_ptr<Object>> all;
    for (auto& r : std::vector<Ref<Transform>>(st.roots))
        if (Transform* t = EngineInternals::Raw(r))
            if (GameObject* go = EngineInternals::OwnerOf(t); go && !go->dying_) {
                EngineInternals::MarkDestroyed(go);
                all.push_back(go->shared_from_this());
            }
    EngineInternals::TearDown(all);
    EngineInternals::FlushDestroys();
    EngineInternals::DestroyAllRoutines();
    EngineInternals::ClearTweens();
    st.invokes.clear();
    st.startQueue.clear();
    st.graveyard.clear();
    st.owned.clear();
    // Subscriptions hold the hook table weakly and erase by id, so one that ends after this finds
    // nothing to remove.
    st.hooks->byPhase.clear();
    // Services go in reverse order of creation, while the engine is still current.
    while (!serviceOrder_.empty()) serviceOrder_.pop_back();
    services_.clear();
    servicesByRecord_.clear();
    state_.reset();
    g_current = nullptr;
}

void Engine::SetScreenSize(int width, int height) {
    config_.screenWidth = width;
    config_.screenHeight = height;
}

// Ids rise with each call and RunHooks walks them upwards, so hooks of one phase run in the order
// they were added. The subscription keeps a weak pointer and may therefore outlive the engine.
Subscription Engine::AddFrameHook(FramePhase phase, std::function<void()> hook) {
    auto& hooks = state_->hooks;
    const int id = hooks->nextId++;
    hooks->byPhase[phase].emplace(id, std::move(hook));
    std::weak_ptr<FrameHooks> weak = hooks;
    return Subscription([weak, phase, id] {
        if (auto h = weak.lock()) h->byPhase[phase].erase(id);
    });
}

// Setting the same value again tells nobody. The list is a snapshot: a behaviour destroyed by an
// earlier handler is skipped, but one merely disabled by it still gets the call.
void Engine::SetPaused(bool paused) {
    State& st = *state_;
    if (st.paused == paused) return;
    st.paused = paused;
    std::vector<std::shared_ptr<Behaviour>> live;
    for (auto [b, mask] : st.frameList)
        if (b && b->live_) live.push_back(std::static_pointer_cast<Behaviour>(b->shared_from_this()));
    for (auto& b : live)
        if (!b->destroyed_ && !b->dying_) b->OnApplicationPause(paused);
}

// ---------------------------------------------------------------------------------------------
// 2. Lifecycle

void EngineInternals::AwakeBehaviour(Behaviour* b) {
    State& st = S();
    // The flag and the slot are set before Awake runs, so if Awake leads to a teardown of this
    // behaviour, TearDown still sends OnDestroy and empties the right place in the frame list.
    b->awoken_ = true;
    b->slot_ = static_cast<int>(st.frameList.size());
    st.frameList.push_back({b, b->frameMask_});
    b->Awake();
}

bool EngineInternals::IsUi(const GameObject* go) {
    const Transform* t = go ? Raw(go->transform_) : nullptr;
    return t && t->rect_;
}

void EngineInternals::UiChanged() {
    if (State* st = SIfAny()) ++st->uiVersion;
}

// Compares what the behaviour should be with what it was last told and acts on a difference alone,
// so callers may repeat it freely. live_ changes before the callback, so a nested call from
// OnEnable or OnDisable does not send the same one twice.
void EngineInternals::SyncLive(Behaviour* b) {
    GameObject* go = OwnerOf(b);
    const bool want = b->awoken_ && !b->destroyed_ && !b->dying_ && b->enabled_ && go && go->entered_ &&
                      go->activeInHierarchy_ && !go->destroyed_ && !go->dying_;
    if (want == b->live_) return;
    b->live_ = want;
    if (IsUi(go)) UiChanged();
    if (want) {
        // A behaviour enabled, disabled and enabled again before its first frame is queued twice;
        // the started_ test in Step still gives it one Start.
        if (!b->started_) S().startQueue.emplace_back(b);
        b->OnEnable();
    } else {
        b->OnDisable();
    }
}

namespace {

bool ParentActive(GameObject* go) {
    Transform* t = EngineInternals::Raw(go->transform());
    Transform* p = t ? EngineInternals::Raw(t->parent()) : nullptr;
    GameObject* pg = p ? EngineInternals::OwnerOf(p) : nullptr;
    // A root has no parent to hide it, so its own flag decides.
    return pg ? pg->activeInHierarchy() : true;
}

}  // namespace

// Works in two phases: first the flags of the whole affected subtree, then the callbacks, so a
// callback does not see a half-updated tree. Objects whose value stays the same are left out with
// everything below them: when a parent is shown, a child switched off by itself stays false and
// its branch is not walked.
void EngineInternals::RefreshActive(GameObject* go) {
    const bool now = ParentActive(go) && go->activeSelf_;
    if (now == go->activeInHierarchy_) return;
    std::vector<std::shared_ptr<GameObject>> changed;
    std::function<void(GameObject*, bool)> set = [&](GameObject* o, bool value) {
        o->activeInHierarchy_ = value;
        if (IsUi(o)) UiChanged();
        changed.push_back(std::static_pointer_cast<GameObject>(o->shared_from_this()));
        Transform* t = Raw(o->transform_);
        if (!t) return;
        for (std::size_t i = 0; i < t->children_.size(); ++i) {
            Transform* ct = Raw(t->children_[i]);
            GameObject* cg = ct ? OwnerOf(ct) : nullptr;
            if (!cg || cg->dying_) continue;
            const bool childValue = value && cg->activeSelf_;
            if (childValue != cg->activeInHierarchy_) set(cg, childValue);
        }
    };
    set(go, now);
    // Callbacks may change the hierarchy again; each one re-reads the current state.
    for (auto& o : changed) {
        // Objects not yet entered have just their flags changed here; EnterPending syncs their
        // behaviours later.
        if (!o->entered_ || o->dying_ || o->destroyed_) continue;
        auto comps = o->components_;
        // Tests the routine count and not live_, because a disabled behaviour may still have
        // routines running and SyncLive would see no change in it.
        if (!o->activeInHierarchy_)
            for (auto& c : comps)
                if (auto* b = c->asBehaviour(); b && b->routineCount_ > 0) StopRoutinesOf(b);
        for (auto& c : comps)
            if (auto* b = c->asBehaviour()) SyncLive(b);
    }
}

// Lists parents before their children and leaves out any branch already being torn down. The
// shared pointers keep the objects alive while callbacks run over the list.
void EngineInternals::SubtreeTopDown(GameObject* go, std::vector<std::shared_ptr<GameObject>>& out) {
    if (!go || go->dying_) return;
    out.push_back(std::static_pointer_cast<GameObject>(go->shared_from_this()));
    Transform* t = Raw(go->transform_);
    if (!t) return;
    for (std::size_t i = 0; i < t->children_.size(); ++i)
        if (Transform* ct = Raw(t->children_[i])) SubtreeTopDown(OwnerOf(ct), out);
}

void EngineInternals::EnterPending() {
    State& st = S();
    if (st.pendingEnter.empty()) return;
    // The list serves as a signal alone: the objects are found by walking the roots and picking
    // those not entered. Clearing it before the callbacks keeps entries they add for a later call.
    st.pendingEnter.clear();
    // Hierarchy order: roots in order, each depth first.
    std::vector<std::shared_ptr<GameObject>> all, list;
    for (auto& r : std::vector<Ref<Transform>>(st.roots))
        if (Transform* t = Raw(r)) SubtreeTopDown(OwnerOf(t), all);
    for (auto& o : all)
        if (!o->entered_ && !o->destroyed_) list.push_back(o);
    // Marked as a group before the first Awake, so an Awake that shows or hides another object of
    // the group is not ignored by RefreshActive. SyncLive still holds back behaviours that have
    // not awoken.
    for (auto& o : list) o->entered_ = true;
    for (auto& o : list) {
        if (o->destroyed_ || o->dying_) continue;
        auto comps = o->components_;
        for (auto& c : comps)
            if (auto* b = c->asBehaviour(); b && !b->awoken_ && !b->destroyed_) AwakeBehaviour(b);
    }
    // A second pass, so the OnEnable calls made here find the other behaviours of the group
    // already awoken.
    for (auto& o : list) {
        if (o->destroyed_ || o->dying_) continue;
        auto comps = o->components_;
        for (auto& c : comps)
            if (auto* b = c->asBehaviour()) SyncLive(b);
    }
}

// ---------------------------------------------------------------------------------------------
// 3. Destroy and teardown

void EngineInternals::MarkDestroyed(GameObject* go) {
    // Marks the subtree and stops its routines; the lifecycle callbacks wait for TearDown. For an
    // object already being torn down the list is empty and nothing happens.
    std::vector<std::shared_ptr<GameObject>> sub;
    SubtreeTopDown(go, sub);
    for (auto& o : sub) {
        o->destroyed_ = true;
        for (auto& c : o->components_) MarkDestroyed(c.get());
    }
}

void EngineInternals::MarkDestroyed(Component* c) {
    c->destroyed_ = true;
    if (IsUi(OwnerOf(c))) UiChanged();
    if (auto* b = c->asBehaviour(); b && b->routineCount_ > 0) StopRoutinesOf(b);
}

void EngineInternals::DetachFromParent(Transform* t) {
    State& st = S();
    if (Transform* p = Raw(t->parent_)) {
        // Each ancestor's count includes what lies below this transform, so it is taken off the
        // whole chain: with 2 here, ancestors at 5 and 7 drop to 3 and 5. This must come before
        // the parent link is reset.
        for (Transform* a = p; a && t->followedBelow_ > 0; a = ParentOf(a)) a->followedBelow_ -= t->followedBelow_;
        auto& kids = p->children_;
        kids.erase(std::remove_if(kids.begin(), kids.end(), [t](const Ref<Transform>& r) { return Raw(r) == t; }),
                   kids.end());
    } else {
        st.roots.erase(std::remove_if(st.roots.begin(), st.roots.end(),
                                      [t](const Ref<Transform>& r) { return Raw(r) == t; }),
                       st.roots.end());
    }
    t->parent_.Reset();
}

// Gathers everything that goes and marks it dying, then runs OnDisable over the whole group, then
// OnDestroy, and only after that unlinks objects and gives up ownership. Callbacks thus still find
// the hierarchy and components in place.
void EngineInternals::TearDown(const std::vector<std::shared_ptr<Object>>& targets) {
    if (targets.empty()) return;
    State& st = S();
    std::vector<std::shared_ptr<GameObject>> objs;     // every object going, top down
    std::vector<std::shared_ptr<GameObject>> tops;     // the targets themselves (to detach)
    std::vector<std::shared_ptr<Component>> lone;      // components going without their object
    for (auto& target : targets) {
        // The dying flag removes duplicates: a target listed twice, or lying inside a subtree
        // already gathered, is passed over. If a child is listed before its parent, the parent's
        // walk leaves the child out, as it is already in the list.
        if (!target || target->dying_) continue;
        if (auto* go = dynamic_cast<GameObject*>(target.get())) {
            std::size_t from = objs.size();
            SubtreeTopDown(go, objs);
            for (std::size_t i = from; i < objs.size(); ++i) objs[i]->dying_ = true;
            if (objs.size() > from) tops.push_back(objs[from]);
        } else if (auto c = std::dynamic_pointer_cast<Component>(target)) {
            GameObject* owner = OwnerOf(c.get());
            if (owner && owner->dying_) continue;
            c->dying_ = true;
            lone.push_back(c);
        }
    }
    // While they are torn down, the objects read as live to their own callbacks.
    for (auto& o : objs) {
        o->destroyed_ = false;
        for (auto& c : o->components_) {
            c->destroyed_ = false;
            c->dying_ = true;
        }
    }
    for (auto& c : lone) c->destroyed_ = false;

    auto forEachBehaviour = [&](auto&& fn) {
        for (auto& o : objs) {
            auto comps = o->components_;
            for (auto& c : comps)
                if (auto* b = c->asBehaviour()) fn(b);
        }
        for (auto& c : lone)
            if (auto* b = c->asBehaviour()) fn(b);
    };
    forEachBehaviour([](Behaviour* b) {
        if (b->live_) {
            // Cleared before the call, so a behaviour reached twice, once by itself and once
            // through its object, gets the callback once. The same holds for awoken_ below.
            b->live_ = false;
            b->OnDisable();
        }
    });
    forEachBehaviour([](Behaviour* b) {
        // A behaviour that was hidden gets OnDestroy without a new OnDisable, and one that never
        // awoke gets neither.
        if (b->awoken_) {
            b->awoken_ = false;
            b->OnDestroy();
        }
    });
    forEachBehaviour([&](Behaviour* b) {
        if (b->routineCount_ > 0) StopRoutinesOf(b);
        if (b->slot_ >= 0 && static_cast<std::size_t>(b->slot_) < st.frameList.size() &&
            st.frameList[static_cast<std::size_t>(b->slot_)].b == b) {
            // The entry is emptied and not erased, because Step may be walking the list by index;
            // erasing would shift later behaviours and skip one. Step closes the holes at the end
            // of the frame.
            st.frameList[static_cast<std::size_t>(b->slot_)].b = nullptr;
            ++st.frameListHoles;
        }
        b->slot_ = -1;
    });
    for (auto& o : objs) {
        o->destroyed_ = true;
        for (auto& c : o->components_) c->destroyed_ = true;
    }
    for (auto& c : lone) c->destroyed_ = true;

    bool purgeRoots = false;
    for (auto& o : tops) {
        Transform* t = Raw(o->transform_);
        if (!t) continue;
        Transform* p = Raw(t->parent_);
        if (!p) {
            // Roots are removed together in one sweep below, which spares a scan of the root list
            // for each one when a scene closes.
            purgeRoots = true;
        } else if (!p->dying_ && !(OwnerOf(p) && OwnerOf(p)->dying_)) {
            // Cuts the link where the parent survives. Inside a dying tree the links stay, since
            // both ends go together.
            DetachFromParent(t);
        }
    }
    if (purgeRoots) {
        st.roots.erase(std::remove_if(st.roots.begin(), st.roots.end(),
                                      [](const Ref<Transform>& r) {
                                          Transform* t = Raw(r);
                                          GameObject* g = t ? OwnerOf(t) : nullptr;
                                          return !g || g->dying_;
                                      }),
                       st.roots.end());
    }
    for (auto& c : lone) {
        if (GameObject* owner = OwnerOf(c.get())) {
            auto& comps = owner->components_;
            comps.erase(std::remove(comps.begin(), comps.end(), c), comps.end());
        }
        // The graveyard holds the last engine reference until late in the frame, so a behaviour
        // that destroys itself can still return from its own method.
        st.graveyard.push_back(c);
    }
    for (auto& o : objs) {
        auto it = st.owned.find(o->id_);
        if (it != st.owned.end()) {
            // Copied to the graveyard before the erase, so ownership passes over without a gap.
            st.graveyard.push_back(it->second);
            st.owned.erase(it);
        }
    }
}

void EngineInternals::FlushDestroys() {
    State& st = S();
    // OnDestroy may destroy more; a bounded number of rounds keeps a destroy loop from hanging.
    for (int round = 0; round < 64 && !st.destroyQueue.empty(); ++round) {
        // Taken out of the queue before the teardown, so destroys requested by OnDestroy go into a
        // fresh list for the next round. What remains after 64 rounds stays queued for the next
        // call.
        auto batch = std::move(st.destroyQueue);
        st.destroyQueue.clear();
        TearDown(batch);
    }
}

// ---------------------------------------------------------------------------------------------
// 4. Scenes

void Engine::SetBuildList(std::vector<SceneEntry> scenes) { state_->buildList = std::move(scenes); }

// Replaces the scene during the call, unlike SceneManager::LoadScene, which waits for the end of a
// frame. A bad index leaves the current scene as it is.
void Engine::LoadSceneNow(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(state_->buildList.size())) {
        EngineLogError("Scene with build index " + std::to_string(buildIndex) +
                       " couldn't be loaded because it is not in the build list.");
        return;
    }
    EngineInternals::LoadNow(buildIndex);
}

void EngineInternals::LoadNow(int buildIndex) {
    State& st = S();
    const Scene previous = st.active;
    std::vector<std::shared_ptr<Object>> doomed;
    for (auto& r : std::vector<Ref<Transform>>(st.roots)) {
        Transform* t = Raw(r);
        GameObject* go = t ? OwnerOf(t) : nullptr;
        // The flag is read on roots alone: a child that carries it still goes with its parent.
        if (!go || go->dying_ || go->dontDestroyOnLoad_) continue;
        MarkDestroyed(go);
        doomed.push_back(go->shared_from_this());
    }
    TearDown(doomed);
    FlushDestroys();

    // A copy, so a build function that replaces the build list does not destroy itself while
    // running.
    const SceneEntry entry = st.buildList[static_cast<std::size_t>(buildIndex)];
    st.active = Scene{buildIndex, entry.name};
    st.building = true;
    if (entry.build) entry.build();
    st.building = false;
    // Comes after the build function, so Awake can find the whole scene. The scene-changed
    // handlers follow Awake and OnEnable, while Start waits for the next pass over the start
    // queue.
    EnterPending();

    // Walks a copy but checks the real table: a handler removed by an earlier one is skipped, and
    // one added meanwhile waits for the next scene change.
    auto handlers = st.sceneChanged->handlers;
    for (auto& [id, handler] : handlers)
        if (st.sceneChanged->handlers.count(id)) handler(previous, st.active);
}

// ---------------------------------------------------------------------------------------------
// 5. The frame

void EngineInternals::RunHooks(State& st, FramePhase phase) {
    // A hook may add hooks (they run in this pass) or end any hook's subscription (it runs no more).
    auto keep = st.hooks;
    auto& list = keep->byPhase[phase];
    // Finds the next hook by id and keeps no iterator across the call, so removals do no harm:
    // with hooks 1, 2 and 3, if 1 removes 2, the search above 1 gives 3. Ids must be above 0 to be
    // found.
    for (int last = 0;;) {
        auto it = list.upper_bound(last);
        if (it == list.end()) return;
        last = it->first;
        // Copied so that a hook ending its own subscription does not destroy the function being
        // run.
        auto hook = it->second;
        hook();
    }
}

void Engine::Step(float realDelta) {
    State& st = *state_;
    if (st.inFrame) {
        EngineLogError("Engine::Step was called from inside a frame; ignored.");
        return;
    }
    st.inFrame = true;
    ++st.frameCount;
    st.unscaledDeltaTime = realDelta > 0.0f ? realDelta : 0.0f;
    // A step of 0.02 at scale 0.5 advances time by 0.01 and unscaledTime by 0.02. At scale 0 the
    // scaled clock stands still, but the frame runs in full.
    st.deltaTime = st.unscaledDeltaTime * st.timeScale;
    st.time += st.deltaTime;
    st.unscaledTime += st.unscaledDeltaTime;

    EngineInternals::RunHooks(st, FramePhase::Input);
    EngineInternals::RunHooks(st, FramePhase::Physics);
    EngineInternals::RunHooks(st, FramePhase::Events);

    // Start: behaviours enabled since the last frame; those enabled now wait for the next one.
    if (!st.startQueue.empty()) {
        auto queue = std::move(st.startQueue);
        st.startQueue.clear();
        for (auto& r : queue) {
            Behaviour* b = r.get();
            // One disabled again before its turn is dropped here; SyncLive queues it anew when it
            // next goes live.
            if (b && b->live_ && !b->started_) {
                b->started_ = true;
                b->Start();
            }
        }
    }

    // Update: the list may grow while walked (new behaviours wait for the next frame).
    const std::size_t n = st.frameList.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Copied, because an Update that adds a behaviour may make the list reallocate. The mask
        // is tested first, so classes without an Update cost no visit to the object.
        const auto entry = st.frameList[i];
        if (!(entry.mask & kWantsUpdate)) continue;
        Behaviour* b = entry.b;
        if (b && b->live_ && b->started_ && !b->destroyed_) b->Update();
    }

    // Routines, delayed calls and tweens run between the two steps, so LateUpdate sees where they
    // have moved things this frame.
    EngineInternals::PumpRoutines(false);
    EngineInternals::RunInvokes();
    EngineInternals::StepTweens();

    const std::size_t m = st.frameList.size();
    for (std::size_t i = 0; i < m; ++i) {
        const auto entry = st.frameList[i];
        if (!(entry.mask & kWantsLateUpdate)) continue;
        Behaviour* b = entry.b;
        if (b && b->live_ && b->started_ && !b->destroyed_) b->LateUpdate();
    }

    // End of frame.
    EngineInternals::PumpRoutines(true);
    if (!st.delayedDestroys.empty()) {
        auto due = std::move(st.delayedDestroys);
        st.delayedDestroys.clear();
        for (auto& d : due) {
            // Measured on the scaled clock, so delayed destroys wait while the time scale is 0.
            // Those not yet due go back into the emptied list.
            if (d.due > st.time) {
                st.delayedDestroys.push_back(d);
                continue;
            }
            Object* o = d.target.get();
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                EngineInternals::MarkDestroyed(go);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                EngineInternals::MarkDestroyed(c);
            }
            st.destroyQueue.push_back(o->shared_from_this());
        }
    }
    EngineInternals::FlushDestroys();
    if (st.pendingLoad >= 0) {
        const int index = st.pendingLoad;
        // Reset before loading, so a LoadScene called from the new scene's Awake is kept and
        // carried out at the end of the next frame.
        st.pendingLoad = -1;
        EngineInternals::LoadNow(index);
        EngineInternals::FlushDestroys();
    }
    EngineInternals::RunHooks(st, FramePhase::EndOfFrame);
    // Freed after the EndOfFrame hooks, when this frame's behaviour callbacks have returned.
    st.graveyard.clear();
    if (st.frameListHoles > 0) {
        std::size_t w = 0;
        for (std::size_t r = 0; r < st.frameList.size(); ++r) {
            if (Behaviour* b = st.frameList[r].b) {
                // Closes the holes in order and keeps each slot_ in step: from A, empty, C, the
                // last moves from 2 to 1 and the list shrinks to 2. A stale slot_ would stop
                // TearDown from clearing the entry.
                b->slot_ = static_cast<int>(w);
                st.frameList[w++] = st.frameList[r];
            }
        }
        st.frameList.resize(w);
        st.frameListHoles = 0;
    }
    // inFrame is still set, so a Step called from these hooks is refused too.
    EngineInternals::RunHooks(st, FramePhase::AfterFrame);
    st.inFrame = false;
    Debug::Flush();
}

// ---------------------------------------------------------------------------------------------
// 6. Time and SceneManager facades (no engine: a clock that stands at zero)

float Time::deltaTime() {
    auto* s = EngineInternals::SIfAny();
    return s ? s->deltaTime : 0.0f;
}
float Time::unscaledDeltaTime() {
    auto* s = EngineInternals::SIfAny();
    return s ? s->unscaledDeltaTime : 0.0f;
}
float Time::timeScale() {
    auto* s = EngineInternals::SIfAny();
    return s ? s->timeScale : 1.0f;
}
void Time::SetTimeScale(float scale) {
    // Negative scales become 0. The new scale counts from the next Step, as this frame's deltaTime
    // is already worked out.
    if (auto* s = EngineInternals::SIfAny()) s->timeScale = scale > 0.0f ? scale : 0.0f;
}
double Time::time() {
    auto* s = EngineInternals::SIfAny();
    return s ? s->time : 0.0;
}
double Time::unscaledTime() {
    auto* s = EngineInternals::SIfAny();
    return s ? s->unscaledTime : 0.0;
}
// A sum of the step deltas, so it does not advance within a frame.
double Time::realtimeSinceStartup() { return unscaledTime(); }
long Time::frameCount() {
    auto* s = EngineInternals::SIfAny();
    return s ? s->frameCount : 0;
}

void SceneManager::LoadScene(int buildIndex) {
    auto& st = EngineInternals::S();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(st.buildList.size())) {
        EngineLogError("Scene with build index " + std::to_string(buildIndex) +
                       " couldn't be loaded because it is not in the build list.");
        return;
    }
    // Carried out at the end of a Step, after that frame's destroys; of several requests in one
    // frame the last wins.
    st.pendingLoad = buildIndex;
}

void SceneManager::LoadScene(const std::string& name) {
    const int index = GetBuildIndexByName(name);
    if (index < 0) {
        EngineLogError("Scene '" + name + "' couldn't be loaded because it is not in the build list.");
        return;
    }
    EngineInternals::S().pendingLoad = index;
}

Scene SceneManager::GetActiveScene() {
    auto* s = EngineInternals::SIfAny();
    return s ? s->active : Scene{};
}

int SceneManager::sceneCountInBuildSettings() {
    auto* s = EngineInternals::SIfAny();
    return s ? static_cast<int>(s->buildList.size()) : 0;
}

int SceneManager::GetBuildIndexByName(const std::string& name) {
    auto* s = EngineInternals::SIfAny();
    if (!s) return -1;
    for (std::size_t i = 0; i < s->buildList.size(); ++i)
        if (s->buildList[i].name == name) return static_cast<int>(i);
    return -1;
}

// Needs a running engine, unlike the queries above, but the returned subscription may outlive it.
Subscription SceneManager::AddActiveSceneChanged(std::function<void(Scene, Scene)> handler) {
    auto& list = EngineInternals::S().sceneChanged;
    const int id = list->nextId++;
    list->handlers.emplace(id, std::move(handler));
    std::weak_ptr<SceneChangedHandlers> weak = list;
    return Subscription([weak, id] {
        if (auto l = weak.lock()) l->handlers.erase(id);
    });
}

#include "platform/internal/WorldHooks.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/input/EventSystemService.h"
#include "platform/input/InputState.h"
#include "platform/internal/ComponentList.h"
#include "platform/physics/Physics2DWorld.h"
#include "platform/render/Animation.h"

namespace {
// The hooks of the world's services. Made after the services they use, so it goes first and
// no hook outlives them.
struct WorldHookSet {
    std::vector<Subscription> hooks;
};
}  // namespace

void InstallWorldHooks(Engine& engine) {
    engine.Service<InputQueue>();
    auto& input = engine.Service<InputState>();
    auto& physics = engine.Service<Physics2DWorld>();
    auto& events = engine.Service<EventSystemService>();
    engine.Service<AudioService>();
    auto& animators = engine.Service<ComponentList<Animator>>();
    auto& animations = engine.Service<ComponentList<Animation>>();
    auto& sources = engine.Service<ComponentList<AudioSource>>();

    auto& hooks = engine.Service<WorldHookSet>().hooks;
    hooks.push_back(engine.AddFrameHook(FramePhase::Input, [&input] { input.BeginFrame(); }));
    hooks.push_back(engine.AddFrameHook(FramePhase::Physics, [&physics] {
        physics.core->SyncAll();
        physics.core->UpdateTriggers();
    }));
    hooks.push_back(engine.AddFrameHook(FramePhase::Events, [&events] { events.Process(); }));
    hooks.push_back(engine.AddFrameHook(FramePhase::AfterFrame, [&animators, &animations, &sources] {
        const float dt = Time::deltaTime();
        for (auto& a : animators.Snapshot())
            if (a && a->isActiveAndEnabled()) a->Step(dt);
        for (auto& a : animations.Snapshot())
            if (a && a->isActiveAndEnabled()) a->Step(dt);
        // Every bubble has a source: walk the list itself, no copy. Syncing only talks to the
        // mixer, so no source can come or go during the walk.
        for (auto& [id, s] : sources.items())
            if (!s->IsDestroyed()) s->SyncVoices();
    }));
}

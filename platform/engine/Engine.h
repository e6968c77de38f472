// Engine: one running game world: scenes, the frame loop, time and the engine services.
//
// One Engine is current per process at a time (tests make one per test); the static facades
// (Time, Input, SceneManager, Physics2D, Preferences, ...) speak to the current engine.
//
// Frame order of Step(dt):
//   1. Input       the backend's queued input becomes this frame's touches, pointer and keys
//   2. Physics     colliders follow their transforms; trigger enter/stay/exit events
//   3. Events      pointer events on UI elements and colliders (press, drag, enter, release, click)
//   4. Start       for behaviours enabled since the last frame, in creation order
//   5. Update      every enabled behaviour on an active object, in creation order
//   6. Routines    routines whose waits are over resume; then delayed calls that are due
//   7. Tweens      every live tween advances; completion callbacks run
//   8. LateUpdate
//   9. End         WaitForEndOfFrame routines; due delayed destroys; destroys (OnDisable, then
//                  OnDestroy); a pending scene load; EndOfFrame hooks (preference commit); freeing
//                  of destroyed objects; AfterFrame hooks
//  10. Draw        the runtime draws after Step returns; drawing changes no state
// Structural changes made while a list is walked (new components, destroys) take effect for the
// next walk; a component added during Update gets Start on the next frame.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/engine/SceneManager.h"
#include "platform/engine/Signal.h"

struct EngineConfig {
    std::string dataDir;          // per-user data folder; empty: SDL-style pref path
    unsigned long long seed = 0;  // 0: seed from the clock
    bool headless = true;
    bool offline = false;         // the device reports no network
    int screenWidth = 540;        // pixels of the window or the headless frame
    int screenHeight = 960;
};

enum class FramePhase { Input, Physics, Events, EndOfFrame, AfterFrame };

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The current engine; aborts with a message if there is none.
    static Engine& Current();
    static bool HasCurrent();

    const EngineConfig& config() const { return config_; }
    // A number no other engine of this process has had (1, 2, ...): what run-scoped values key on.
    unsigned long long runId() const { return runId_; }
    void SetScreenSize(int width, int height);

    void SetBuildList(std::vector<SceneEntry> scenes);
    // Loads a scene now (used at start-up, before the first frame).
    void LoadSceneNow(int buildIndex);

    // Runs one frame of `realDelta` seconds (scaled by the time scale for game time).
    void Step(float realDelta);
    // Sends OnApplicationPause(paused) to every live behaviour.
    void SetPaused(bool paused);
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Engine services: one instance of T per engine, made on first use, destroyed with the engine
    // in reverse order of creation.
    template <class T>
    T& Service() {
        // Found by the address of the type's record first: the map of type indexes compares type
        // names, and the engine asks for its services thousands of times a frame.
        const std::type_info* type = &typeid(T);
        if (auto seen = servicesByRecord_.find(type); seen != servicesByRecord_.end())
            return *static_cast<T*>(seen->second);
        auto key = std::type_index(*type);
        auto it = services_.find(key);
        if (it == services_.end()) {
            auto p = std::make_shared<T>();
            serviceOrder_.push_back(p);
            it = services_.emplace(key, p.get()).first;
        }
        servicesByRecord_.emplace(type, it->second);
        return *static_cast<T*>(it->second);
    }
    // Registers a hook that runs at a phase of every frame (see the frame order above) for as
    // long as the returned subscription lives: its owner keeps it beside what the hook uses.
    [[nodiscard]] Subscription AddFrameHook(FramePhase phase, std::function<void()> hook);

private:
    friend class EngineInternals;
    struct State;
    EngineConfig config_;
    std::unique_ptr<State> state_;
    std::map<std::type_index, void*> services_;
    std::unordered_map<const std::type_info*, void*> servicesByRecord_;  // the same, by record address
    std::vector<std::shared_ptr<void>> serviceOrder_;
    bool quitRequested_ = false;
    unsigned long long runId_ = 0;
};

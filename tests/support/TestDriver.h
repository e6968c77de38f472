// TestDriver: a headless engine for tests and scripted runs. It owns the engine (so Engine::Current
// is this one while the driver lives), keeps its data in a fresh temporary folder that it removes
// afterwards, and steps frames at a fixed delta (1/60 s unless changed).
//
//   TestDriver d;
//   d.SetBuildList(buildList);
//   d.LoadScene(0);
//   d.StepSeconds(4.0);
//   EXPECT_TRUE(d.LogContains("..."));
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/services/Haptics.h"

class TestDriver {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    // With an empty config.dataDir the driver makes a temporary folder (removed in the destructor).
    // The seed defaults to 1 so runs repeat.
    explicit TestDriver(EngineConfig config = {});
    ~TestDriver();
    TestDriver(const TestDriver&) = delete;
    TestDriver& operator=(const TestDriver&) = delete;

    Engine& engine() { return *engine_; }
    const std::string& dataDir() const { return dataDir_; }
    // A restart of the app: the engine goes (OnDisable/OnDestroy everywhere, preferences
    // committed) and a new one starts over the same data folder and build list. No scene is loaded.
    void Restart();

    // Scenes.
    void SetBuildList(std::vector<SceneEntry> scenes);
    // Loads now (outside a frame), as the runtime does at start-up.
    void LoadScene(int buildIndex);
    void LoadScene(const std::string& name);

    // Frames (real time; game time follows the time scale).
    void SetFrameDelta(float seconds) { delta_ = seconds; }
    float frameDelta() const { return delta_; }
    void StepFrame() { engine_->Step(delta_); }
    void StepFrames(int frames);
    // Steps whole frames until at least `seconds` of real time have passed.
    void StepSeconds(double seconds);
    // Steps until cond() is true (checked before each frame) or maxSeconds pass; returns cond().
    bool StepUntil(const std::function<bool()>& cond, double maxSeconds = 10.0);

    // Input, queued for the next frame (screen pixels, origin bottom left). The plain calls only
    // queue; Tap, TapFinger, Drag and PressKey also step the frames they need.
    void TouchDown(int fingerId, glm::vec2 screen);
    void TouchMove(int fingerId, glm::vec2 screen);
    void TouchUp(int fingerId, glm::vec2 screen);
    void MouseDown(glm::vec2 screen);
    void MouseMove(glm::vec2 screen);
    void MouseUp(glm::vec2 screen);
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    // Mouse button 0 down, one frame, up, one frame (a click on whatever is there).
    void Tap(glm::vec2 screen);
    void Tap(const Ref<GameObject>& go) { Tap(ScreenPointOf(go)); }
    // The same with a finger (touch phases Began, then Ended).
    void TapFinger(glm::vec2 screen, int fingerId = 0);
    // Finger down at `from`, moved over `frames` frames to `to`, lifted there.
    void Drag(glm::vec2 from, glm::vec2 to, int frames = 10, int fingerId = 0);
    void PressKey(KeyCode key);

    // Where an object appears on the screen: a UI object's rectangle centre through its canvas,
    // otherwise its position through the main camera.
    static glm::vec2 ScreenPointOf(const Ref<GameObject>& go);
    glm::vec2 screenCentre() const;

    // Recordings.
    // The log (Debug): lines since the driver was made (or since ClearLog).
    static bool LogContains(std::string_view text);
    static std::size_t LogCount(std::string_view text);
    static void ClearLog();
    // Sounds started (clip names in order), and how often one clip was started.
    AudioService& audio() { return engine_->Service<AudioService>(); }
    std::vector<std::string> PlayedClips();
    int PlayCount(const std::string& clip);
    // Haptics requested since the driver was made (or ClearHaptics).
    static std::vector<HapticRequest> HapticsRecorded() { return Haptics::Recorded(); }
    static std::size_t HapticCount(HapticKind kind) { return Haptics::Count(kind); }
    static void ClearHaptics() { Haptics::ClearRecorded(); }
    // Preferences live in Preferences (this engine's store in dataDir()).

private:
    EngineConfig config_;
    std::vector<SceneEntry> buildList_;
    std::string dataDir_;
    bool ownsDataDir_ = false;
    float delta_ = kFrame;
    std::unique_ptr<Engine> engine_;
};

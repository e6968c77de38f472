// TestDriver: a headless engine for tests and scripted runs. It owns the engine (so Engine::Current
// is this one while the driver lives), keeps its data in a fresh temporary folder that it removes
// afterwards, and steps frames at a fixed delta (1/60 s unless changed).
//
//   TestDriver d;
//   d.SetBuildList(KelvaroBuildList());
//   d.LoadScene("MainMenu");
//   d.StepSeconds(4.0);
//   EXPECT_TRUE(d.LogContains("..."));
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Engine.h"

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

    // The log (Debug): lines since the driver was made (or since ClearLog).
    static bool LogContains(std::string_view text);
    static std::size_t LogCount(std::string_view text);
    static void ClearLog();

private:
    std::string dataDir_;
    bool ownsDataDir_ = false;
    float delta_ = kFrame;
    std::unique_ptr<Engine> engine_;
};

// EngineFixture: the gtest fixture every engine-backed test starts from. One headless engine per
// test (a TestDriver), stepping at 1/60 s. Tests of the game's own scenes use GameSceneFixture
// (tests/game_support), which adds the game's build list.
//
//   class TweenTest : public EngineFixture {};
//   TEST_F(TweenTest, EndsOnTime) {
//       LoadTestScene([] { GameObject::Create("box"); });
//       StepSeconds(0.5);
//       ...
//   }
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestDriver.h"

class EngineFixture : public ::testing::Test {
protected:
    EngineFixture();
    ~EngineFixture() override;

    TestDriver& driver() { return *driver_; }
    Engine& engine() { return driver_->engine(); }

    // A build list of one scene built by `build`, loaded now (for tests that set up objects by hand).
    void LoadTestScene(std::function<void()> build, const std::string& name = "Test");

    void StepFrame() { driver_->StepFrame(); }
    void StepFrames(int n) { driver_->StepFrames(n); }
    void StepSeconds(double s) { driver_->StepSeconds(s); }
    bool StepUntil(const std::function<bool()>& cond, double maxSeconds = 10.0) {
        return driver_->StepUntil(cond, maxSeconds);
    }
    static bool LogContains(std::string_view text) { return TestDriver::LogContains(text); }

    // Input (see TestDriver): Tap/TapFinger/Drag/PressKey step the frames they need.
    void Tap(glm::vec2 screen) { driver_->Tap(screen); }
    void Tap(const Ref<GameObject>& go) { driver_->Tap(go); }
    void TapFinger(glm::vec2 screen, int fingerId = 0) { driver_->TapFinger(screen, fingerId); }
    void Drag(glm::vec2 from, glm::vec2 to, int frames = 10, int fingerId = 0) {
        driver_->Drag(from, to, frames, fingerId);
    }
    void PressKey(KeyCode key) { driver_->PressKey(key); }
    static glm::vec2 ScreenPointOf(const Ref<GameObject>& go) { return TestDriver::ScreenPointOf(go); }

    // Recordings.
    int PlayCount(const std::string& clip) { return driver_->PlayCount(clip); }
    std::vector<std::string> PlayedClips() { return driver_->PlayedClips(); }
    static std::size_t HapticCount(HapticKind kind) { return TestDriver::HapticCount(kind); }

private:
    std::unique_ptr<TestDriver> driver_;
};

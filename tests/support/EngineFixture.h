// EngineFixture: the gtest fixture every engine-backed test starts from. One headless engine per
// test (a TestDriver), stepping at 1/60 s, with the game's build list available.
//
//   class BoardTest : public EngineFixture {};
//   TEST_F(BoardTest, PopsOnTap) {
//       LoadGameScene("MainMenu");
//       StepSeconds(0.5);
//       ...
//   }
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/TestDriver.h"

class EngineFixture : public ::testing::Test {
protected:
    EngineFixture();
    ~EngineFixture() override;

    TestDriver& driver() { return *driver_; }
    Engine& engine() { return driver_->engine(); }

    // A build list of one scene built by `build`, loaded now (for tests that set up objects by hand).
    void LoadTestScene(std::function<void()> build, const std::string& name = "Test");
    // The game's own build list, then a scene from it, loaded now.
    void UseGameBuildList();
    void LoadGameScene(const std::string& name);
    void LoadGameScene(int buildIndex);

    void StepFrame() { driver_->StepFrame(); }
    void StepFrames(int n) { driver_->StepFrames(n); }
    void StepSeconds(double s) { driver_->StepSeconds(s); }
    bool StepUntil(const std::function<bool()>& cond, double maxSeconds = 10.0) {
        return driver_->StepUntil(cond, maxSeconds);
    }
    static bool LogContains(std::string_view text) { return TestDriver::LogContains(text); }

private:
    std::unique_ptr<TestDriver> driver_;
};

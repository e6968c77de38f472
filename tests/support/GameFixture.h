// A headless engine for the shell and settings tests: a fresh data folder per test, a build list
// of small scenes made by the test, frames of 1/60 s, input injected between frames, and the
// recordings (log, sounds, haptics, opened addresses) cleared at the start.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/UI.h"
#include "platform/services/Application.h"
#include "platform/services/Debug.h"
#include "platform/services/Haptics.h"
#include "platform/services/Preferences.h"

class GameFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "kelvaro-g4-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dataDir_ = pattern;
        Debug::SetQuiet(true);
        StartEngine();
    }
    void TearDown() override {
        engine_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }

    // A new engine over the same data folder: a restart of the app.
    void StartEngine() {
        engine_.reset();
        EngineConfig config;
        config.dataDir = dataDir_;
        config.seed = 7;
        config.headless = true;
        engine_ = std::make_unique<Engine>(config);
        Debug::Clear();
        Haptics::ClearRecorded();
        Application::SetUrlOpener(UrlOpener::RecordOnly);
        Application::ClearOpenedUrls();
        AudioListener::SetVolume(1.0f);
        Time::SetTimeScale(1.0f);
    }

    // Scenes by build position; loads position `start` and runs its first frame.
    void Run(std::vector<SceneEntry> scenes, int start = 0) {
        engine_->SetBuildList(std::move(scenes));
        engine_->LoadSceneNow(start);
        Frame();
    }
    // A one-scene game built by `build`.
    void RunScene(SceneBuilder build, const std::string& name = "Test") { Run({{name, std::move(build)}}); }

    void Frame(float dt = kFrame) { engine_->Step(dt); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Steps whole frames until `seconds` have passed (rounded to the nearest frame).
    void Wait(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

    std::string SceneName() const { return SceneManager::GetActiveScene().name; }
    bool Quit() const { return engine_->quitRequested(); }

    // Input, delivered at the next frame.
    static glm::vec2 CentreOf(const Ref<GameObject>& go) {
        auto rect = RefCast<RectTransform>(go->transform());
        glm::vec3 corners[4];
        rect->GetWorldCorners(corners);
        const glm::vec3 c = (corners[0] + corners[2]) * 0.5f;
        return Canvas::CanvasToScreen({c.x, c.y});
    }
    void Tap(glm::vec2 screen) {
        InputQueue::Current().MouseDown(0, screen);
        Frame();
        InputQueue::Current().MouseUp(0, screen);
        Frame();
    }
    void Tap(const Ref<GameObject>& go) { Tap(CentreOf(go)); }
    void Key(KeyCode key) {
        InputQueue::Current().KeyDown(key);
        Frame();
        InputQueue::Current().KeyUp(key);
        Frame();
    }

    static AudioService& Audio() { return Engine::Current().Service<AudioService>(); }
    static int PlayCount(const std::string& clip) {
        int n = 0;
        for (const auto& p : Audio().played()) n += p.clip == clip;
        return n;
    }
    // A short silent clip with a name, for lists the tests fill themselves.
    static AudioClipRef MakeClip(const std::string& name, float seconds = 0.5f) {
        return std::make_shared<AudioClip>(name, 8000, 1, std::vector<float>(size_t(8000 * seconds), 0.0f));
    }

    std::filesystem::path dataDir_;
    std::unique_ptr<Engine> engine_;
};

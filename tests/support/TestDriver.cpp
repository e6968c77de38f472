/*
 * Drives a headless engine by hand: the step calls here are what advance its frames. Input calls
 * put events in the current engine's queue, and the gestures built on them step a frame after the
 * press and another after the release, so the two never share a frame. The config and build list
 * are kept beside the engine so that a restart can recreate it over the same data folder. Object
 * positions are turned into screen points, which lets tests aim at objects rather than pixels.
 */
#include "TestDriver.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/UI.h"
#include "platform/services/Application.h"
#include "platform/services/Debug.h"

namespace {

// mkdtemp fills in the XXXXXX in place, so the same string returns as the path of the new folder.
// On failure the result is empty, which the constructor takes as no folder to own.
std::string MakeTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kelvaro-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

}  // namespace

TestDriver::TestDriver(EngineConfig config) {
    if (config.dataDir.empty()) {
        config.dataDir = MakeTempFolder();
        // Only a folder made here is owned; one passed in by the caller is still there after the
        // driver goes.
        ownsDataDir_ = !config.dataDir.empty();
    }
    // Zero counts as "not set", so a run with seed 0 uses 1.
    if (config.seed == 0) config.seed = 1;
    config.headless = true;
    dataDir_ = config.dataDir;
    // Copied once folder, seed and headless flag are settled and before the move below, so Restart
    // gets the same values.
    config_ = config;
    // Cleared before the engine is built, so lines logged during its start-up stay in the log.
    Debug::Clear();
    engine_ = std::make_unique<Engine>(std::move(config));
    Application::SetUrlOpener(UrlOpener::RecordOnly);  // a test never opens a browser
}

TestDriver::~TestDriver() {
    // The engine must go before its folder, because its shutdown still commits preferences there.
    engine_.reset();
    if (ownsDataDir_) {
        // With an error code, a failed removal is ignored instead of throwing out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
}

void TestDriver::SetBuildList(std::vector<SceneEntry> scenes) {
    // This copy is what Restart hands to the next engine.
    buildList_ = scenes;
    engine_->SetBuildList(std::move(scenes));
}

void TestDriver::Restart() {
    // Without this reset, the new engine would be constructed while the old one was still alive
    // over the same folder.
    engine_.reset();
    engine_ = std::make_unique<Engine>(config_);
    Application::SetUrlOpener(UrlOpener::RecordOnly);
    engine_->SetBuildList(buildList_);
}

void TestDriver::LoadScene(int buildIndex) { engine_->LoadSceneNow(buildIndex); }

// An unknown name logs an error and loads nothing; it does not fail the test by itself.
void TestDriver::LoadScene(const std::string& name) {
    const int index = SceneManager::GetBuildIndexByName(name);
    if (index < 0) {
        Debug::LogError("TestDriver: no scene named '" + name + "' in the build list.");
        return;
    }
    engine_->LoadSceneNow(index);
}

void TestDriver::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) StepFrame();
}

// Rounds up to whole frames: at 1/60 s, 0.51 s is 30.6 frames, so 31 are stepped. Zero or less
// steps none.
void TestDriver::StepSeconds(double seconds) {
    // A hair of slack so 1.0 s at 1/60 is 60 frames, not 61 from rounding.
    const int frames = static_cast<int>(std::ceil(seconds / delta_ - 1e-6));
    StepFrames(frames);
}

bool TestDriver::StepUntil(const std::function<bool()>& cond, double maxSeconds) {
    const int maxFrames = static_cast<int>(std::ceil(maxSeconds / delta_));
    for (int i = 0; i < maxFrames; ++i) {
        if (cond()) return true;
        StepFrame();
    }
    // One last check, so a condition met by the final frame counts, and a limit of zero still
    // tests it once.
    return cond();
}

bool TestDriver::LogContains(std::string_view text) { return Debug::Contains(text); }
std::size_t TestDriver::LogCount(std::string_view text) { return Debug::Count(text); }
void TestDriver::ClearLog() { Debug::Clear(); }

// ---------------------------------------------------------------------------------------------
// Input

void TestDriver::TouchDown(int fingerId, glm::vec2 screen) { InputQueue::Current().FingerDown(fingerId, screen); }
void TestDriver::TouchMove(int fingerId, glm::vec2 screen) { InputQueue::Current().FingerMove(fingerId, screen); }
void TestDriver::TouchUp(int fingerId, glm::vec2 screen) { InputQueue::Current().FingerUp(fingerId, screen); }
void TestDriver::MouseDown(glm::vec2 screen) { InputQueue::Current().MouseDown(0, screen); }
void TestDriver::MouseMove(glm::vec2 screen) { InputQueue::Current().MouseMove(screen); }
void TestDriver::MouseUp(glm::vec2 screen) { InputQueue::Current().MouseUp(0, screen); }
void TestDriver::KeyDown(KeyCode key) { InputQueue::Current().KeyDown(key); }
void TestDriver::KeyUp(KeyCode key) { InputQueue::Current().KeyUp(key); }

void TestDriver::Tap(glm::vec2 screen) {
    MouseMove(screen);
    MouseDown(screen);
    StepFrame();
    MouseUp(screen);
    StepFrame();
}

void TestDriver::TapFinger(glm::vec2 screen, int fingerId) {
    TouchDown(fingerId, screen);
    StepFrame();
    TouchUp(fingerId, screen);
    StepFrame();
}

// Takes two frames more than the moves, one for the press and one for the lift: 12 with the
// default of 10.
void TestDriver::Drag(glm::vec2 from, glm::vec2 to, int frames, int fingerId) {
    TouchDown(fingerId, from);
    StepFrame();
    // At least one move, which avoids dividing by zero and still brings the finger to the end
    // point.
    const int n = frames < 1 ? 1 : frames;
    for (int i = 1; i <= n; ++i) {
        // Counting from 1 to n puts the last move at the end: from x = 0 to 100 in 4 frames gives
        // 25, 50, 75, 100.
        TouchMove(fingerId, from + (to - from) * (static_cast<float>(i) / static_cast<float>(n)));
        StepFrame();
    }
    TouchUp(fingerId, to);
    StepFrame();
}

void TestDriver::PressKey(KeyCode key) {
    KeyDown(key);
    StepFrame();
    KeyUp(key);
    StepFrame();
}

// Null gives (0, 0), and so does a non-UI object when there is no main camera. That is also a real
// screen corner, so a tap aimed with it is still sent.
glm::vec2 TestDriver::ScreenPointOf(const Ref<GameObject>& go) {
    if (!go) return glm::vec2(0.0f);
    if (auto rt = RefCast<RectTransform>(go->transform())) {
        glm::vec3 corners[4];
        rt->GetWorldCorners(corners);
        // Corners 0 and 2 are diagonal opposites, so their midpoint is the centre even of a
        // rotated rectangle.
        glm::vec3 centre = (corners[0] + corners[2]) * 0.5f;
        // Canvas units are the root canvas object's local space.
        if (auto canvas = go->GetComponentInParent<Canvas>()) {
            Ref<Transform> top = canvas->transform();
            // Walks up to the root, replacing the result at each ancestor with a Canvas, so the
            // outermost of nested canvases wins.
            for (auto t = top; t; t = t->parent())
                if (t->gameObject()->GetComponent<Canvas>()) top = t;
            centre = top->InverseTransformPoint(centre);
        }
        return Canvas::CanvasToScreen({centre.x, centre.y});
    }
    if (auto cam = Camera::main()) return glm::vec2(cam->WorldToScreenPoint(go->transform()->position()));
    return glm::vec2(0.0f);
}

glm::vec2 TestDriver::screenCentre() const {
    return {engine_->config().screenWidth * 0.5f, engine_->config().screenHeight * 0.5f};
}

// ---------------------------------------------------------------------------------------------
// Recordings

std::vector<std::string> TestDriver::PlayedClips() {
    std::vector<std::string> out;
    for (const auto& p : audio().played()) out.push_back(p.clip);
    return out;
}

int TestDriver::PlayCount(const std::string& clip) {
    int n = 0;
    // The comparison is evaluated before the addition, so each match adds 1.
    for (const auto& p : audio().played()) n += p.clip == clip;
    return n;
}

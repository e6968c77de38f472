// The 3D bubble strip under a finger swept across it (goals: 100 us of game logic a frame, 8 ms
// for a software-drawn 540 x 960 frame): each frame the held pointer moves onto the next bubble,
// casts its ray, pops the bubble with its sound, and every 44th frame restores the whole strip.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/desktop/DesktopRuntime.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/services/Debug.h"
#include "toys/BubleWrap.h"
#include "kit/SceneNames.h"
#include "toys/FidgetScenes.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

// Where each bubble of the strip is on the screen, in sweep order.
std::vector<glm::vec2> BubbleSpots() {
    std::vector<glm::vec2> spots;
    auto wrap = FindObjectOfType<BubleWrap>();
    auto cam = Camera::main();
    if (!wrap || !cam) return spots;
    auto sheet = wrap->BubleActivit->transform();
    for (int i = 0; i < sheet->childCount(); ++i)
        spots.push_back(glm::vec2(cam->WorldToScreenPoint(sheet->GetChild(i)->position())));
    return spots;
}

std::string DataDir(const char* name) {
    const auto p = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    return p.string();
}
}  // namespace

static void BM_BubbleStripFrameSwept(benchmark::State& state) {
    Debug::SetQuiet(true);
    EngineConfig config;
    config.dataDir = DataDir("kelvaro-bench-strip");
    config.seed = 1;
    Engine engine(config);
    engine.SetBuildList({{SceneNames::kBubbleWrap3D, FidgetScenes::BuildBubbleWrap3D}});
    engine.LoadSceneNow(0);
    engine.Step(kFrame);
    const auto spots = BubbleSpots();
    if (spots.empty()) {
        state.SkipWithError("no strip");
        return;
    }
    InputQueue::Current().MouseDown(0, spots[0]);
    size_t next = 1;
    long frames = 0;
    for (auto _ : state) {
        engine.Step(kFrame);
        state.PauseTiming();
        InputQueue::Current().MouseMove(spots[next]);
        next = (next + 1) % spots.size();
        if (++frames % 1024 == 0) engine.Service<AudioService>().ClearPlayed();  // the recording mixer's list
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BubbleStripFrameSwept)->Unit(benchmark::kMicrosecond);

static void BM_DrawFrame_BubbleStripSwept(benchmark::State& state) {
    Debug::SetQuiet(true);
    RuntimeOptions o;
    o.headless = true;
    o.dataDir = DataDir("kelvaro-bench-strip-draw");
    o.seedGiven = true;
    o.seed = 11;
    DesktopRuntime rt(o, {{SceneNames::kBubbleWrap3D, FidgetScenes::BuildBubbleWrap3D}});
    std::string error;
    if (!rt.Start(error)) {
        state.SkipWithError("no headless runtime");
        return;
    }
    rt.StepFrames(2);
    const auto spots = BubbleSpots();
    if (spots.empty()) {
        state.SkipWithError("no strip");
        return;
    }
    InputQueue::Current().MouseDown(0, spots[0]);
    rt.StepFrames(1);
    rt.DrawFrame();  // uploads every picture once
    size_t next = 1;
    for (auto _ : state) {
        state.PauseTiming();
        InputQueue::Current().MouseMove(spots[next]);  // half the strip pressed in, on average
        next = (next + 1) % spots.size();
        rt.StepFrames(1);
        state.ResumeTiming();
        rt.DrawFrame();
    }
}
BENCHMARK(BM_DrawFrame_BubbleStripSwept)->Unit(benchmark::kMillisecond);

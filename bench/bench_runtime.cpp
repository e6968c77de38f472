// The desktop runtime's drawing and start-up, headless with SDL's software renderer at 540 x 960:
// a frame of a full 2D board scene, a frame of the 3D tray, start-up to the first drawn frame,
// and the peak resident memory of a session that plays both demo scenes.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include <benchmark/benchmark.h>

#include "app/BuildList.h"
#include "app/DemoScene.h"
#include "platform/desktop/DesktopRuntime.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/UI.h"
#include "platform/services/Debug.h"
#include "kit/ArtKit.h"
#include "kit/SceneNames.h"

namespace fs = std::filesystem;

namespace {
std::string BenchDataDir() {
    const fs::path p = fs::temp_directory_path() / "kelvaro-bench-runtime";
    fs::remove_all(p);
    fs::create_directories(p);
    return p.string();
}

std::unique_ptr<DesktopRuntime> Headless(std::vector<SceneEntry> scenes, const std::string& scene = {},
                                         const SceneRegistry* installed = nullptr) {
    Debug::SetQuiet(true);
    RuntimeOptions o;
    o.headless = true;
    o.dataDir = BenchDataDir();
    o.seedGiven = true;
    o.seed = 11;
    o.scene = scene;
    auto rt = std::make_unique<DesktopRuntime>(o, std::move(scenes));
    // As the game does: the menus read their buttons from the table.
    if (installed) rt->SetEngineSetup([installed](Engine& engine) { installed->Install(engine); });
    std::string error;
    if (!rt->Start(error)) return nullptr;
    return rt;
}

double MaxRssMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// Draws frames of a scene after letting it settle; the drawing alone is timed.
void DrawScene(benchmark::State& state, SceneBuilder build) {
    auto rt = Headless({{"Bench", std::move(build)}});
    if (!rt) {
        state.SkipWithError("no headless runtime");
        return;
    }
    rt->StepFrames(30);
    rt->DrawFrame();  // uploads every picture once
    for (auto _ : state) {
        state.PauseTiming();
        rt->StepFrames(1);  // the scene moves on (confetti, presses), untimed
        state.ResumeTiming();
        rt->DrawFrame();
    }
    state.counters["maxrss_MB"] = MaxRssMb();
}
}  // namespace

// A full 2D board: backdrop, a 500 px heart plate with 34 bubbles, dimples and a glowing target,
// sparkles and looping confetti, and the interface (buttons, texts, progress bar, radial timer).
static void BM_DrawFrame_Board2D(benchmark::State& state) { DrawScene(state, [] { DemoScene::BuildBoard(false); }); }
BENCHMARK(BM_DrawFrame_Board2D)->Unit(benchmark::kMillisecond);

// The 3D tray: a 4 x 5 dome silicone tray (about 10,000 triangles with its back and rim),
// blend shapes applied and lit on the CPU, sorted and drawn, pressing and turning over.
static void BM_DrawFrame_Tray3D(benchmark::State& state) { DrawScene(state, DemoScene::BuildTray); }
BENCHMARK(BM_DrawFrame_Tray3D)->Unit(benchmark::kMillisecond);

// From nothing to the first drawn frame of the game's first scene: SDL, the engine, the
// preference store, the scene (its art drawn from scratch, the kit's cache emptied), a frame step
// and the drawing.
static void BM_StartupToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        ArtKit::ClearCache();
        auto rt = Headless(KelvaroScenes().BuildList());
        if (!rt) {
            state.SkipWithError("no headless runtime");
            return;
        }
        rt->StepFrames(1);
        rt->DrawFrame();
        state.PauseTiming();
        rt.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

// The pop-it mode opening: its scene built (art from scratch) and its first frames drawn. The
// time is the opening with the first frame; `longest_frame_ms` is the slowest of the 30 after it,
// `first_frame_ms` the opening frame alone (goal: none over 16.7 ms).
static void BM_PopitOpens(benchmark::State& state) {
    double longest = 0.0, first = 0.0;
    for (auto _ : state) {
        ArtKit::ClearCache();
        const auto t0 = std::chrono::steady_clock::now();
        auto rt = Headless(KelvaroScenes().BuildList(), SceneNames::kPopit);
        if (!rt) {
            state.SkipWithError("no headless runtime");
            return;
        }
        rt->StepFrames(1);
        rt->DrawFrame();
        first = std::max(first, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        state.PauseTiming();
        for (int f = 0; f < 30; ++f) {
            const auto a = std::chrono::steady_clock::now();
            rt->StepFrames(1);
            rt->DrawFrame();
            longest = std::max(longest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - a).count());
        }
        rt.reset();
        state.ResumeTiming();
    }
    state.counters["first_frame_ms"] = first;
    state.counters["longest_frame_ms"] = longest;
}
BENCHMARK(BM_PopitOpens)->Unit(benchmark::kMillisecond)->Iterations(5);

// The pop-it mode opened as a player opens it: the main menu shown for a second at the display's
// pace (its pictures for the modes made ahead meanwhile), then its pop-it button's scene change.
// The time is the frame that builds the mode and draws its first picture (`open_frame_ms`, the
// slowest of the iterations); `longest_frame_ms` is the slowest of the 30 after it.
static void BM_PopitOpensFromMenu(benchmark::State& state) {
    double longest = 0.0, open = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        ArtKit::ClearCache();
        auto rt = Headless(KelvaroScenes().BuildList(), SceneNames::kMainMenu, &KelvaroScenes());
        if (!rt) {
            state.SkipWithError("no headless runtime");
            return;
        }
        auto due = std::chrono::steady_clock::now();
        for (int f = 0; f < 60; ++f) {
            rt->StepFrames(1);
            rt->DrawFrame();
            due += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(due);
        }
        state.ResumeTiming();
        SceneManager::LoadScene(SceneNames::kPopit);
        for (int f = 0; f <= 30; ++f) {
            const auto a = std::chrono::steady_clock::now();
            rt->StepFrames(1);
            rt->DrawFrame();
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - a).count();
            if (f == 0) {
                open = std::max(open, ms);
                state.PauseTiming();
            } else {
                longest = std::max(longest, ms);
            }
        }
        rt.reset();
        state.ResumeTiming();
    }
    state.counters["open_frame_ms"] = open;
    state.counters["longest_frame_ms"] = longest;
}
BENCHMARK(BM_PopitOpensFromMenu)->Unit(benchmark::kMillisecond)->Iterations(5);

// The pop-it mode's board choice opened from its main screen: twelve thumbnails of board plates
// painted at full size and shown small. `longest_frame_ms` is the slowest of the frames from its
// button's press until every thumbnail shows (`frames_to_fill`).
static void BM_PopitBoardChoiceOpens(benchmark::State& state) {
    double longest = 0.0;
    int fill = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ArtKit::ClearCache();
        auto rt = Headless(KelvaroScenes().BuildList(), SceneNames::kPopit, &KelvaroScenes());
        if (!rt) {
            state.SkipWithError("no headless runtime");
            return;
        }
        for (int f = 0; f < 60; ++f) {
            rt->StepFrames(1);
            rt->DrawFrame();
        }
        auto button = GameObject::Find("SimpleModeButton");
        Ref<Button> press = button ? button->GetComponent<Button>() : Ref<Button>();
        if (!press) {
            state.SkipWithError("no SimpleModeButton");
            return;
        }
        state.ResumeTiming();
        press->onClick.Invoke();
        int frames = 0;
        for (; frames < 60; ++frames) {
            const auto a = std::chrono::steady_clock::now();
            rt->StepFrames(1);
            rt->DrawFrame();
            const bool more = rt->LeftPicturesForLater();
            longest = std::max(longest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - a).count());
            if (!more && frames > 0) break;
        }
        fill = std::max(fill, frames + 1);
        state.PauseTiming();
        rt.reset();
        state.ResumeTiming();
    }
    state.counters["longest_frame_ms"] = longest;
    state.counters["frames_to_fill"] = fill;
}
BENCHMARK(BM_PopitBoardChoiceOpens)->Unit(benchmark::kMillisecond)->Iterations(5);

// Peak resident memory after a session through both demo scenes and the game's first scenes.
static void BM_PeakMemory(benchmark::State& state) {
    for (auto _ : state) {
        auto rt = Headless(KelvaroScenes().BuildList(), SceneNames::kRuntimeDemo);
        if (!rt) {
            state.SkipWithError("no headless runtime");
            return;
        }
        rt->StepFrames(120);
        rt->DrawFrame();
        rt.reset();
        auto tray = Headless(KelvaroScenes().BuildList(), SceneNames::kRuntimeDemoTray);
        if (tray) {
            tray->StepFrames(240);
            tray->DrawFrame();
        }
    }
    state.counters["maxrss_MB"] = MaxRssMb();
}
BENCHMARK(BM_PeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

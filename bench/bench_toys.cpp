// The 3D pop-it screen's two-sided tray (the rainbow square: 26 bubbles a side) with ten fingers
// pressing: the game's frame step (touch rays, presses, press animations, the turns) and a
// headless software-drawn 540 x 960 frame of it. Goals: logic <= 100 us, drawing <= 8 ms.
#include <filesystem>
#include <memory>

#include <benchmark/benchmark.h>

#include "app/BuildList.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderers.h"
#include "platform/render/UI.h"
#include "platform/input/Input.h"
#include "platform/services/Debug.h"
#include "platform/services/Preferences.h"
#include "platform/desktop/DesktopRuntime.h"
#include "toys/PopIt.h"
#include "kit/SceneNames.h"
#include "toys/TwoSidedBlendShapes.h"

namespace fs = std::filesystem;

namespace {

class TrayRun {
public:
    bool Start() {
        Debug::SetQuiet(true);
        const fs::path dir = fs::temp_directory_path() / "kelvaro-bench-toys";
        fs::remove_all(dir);
        fs::create_directories(dir);
        RuntimeOptions o;
        o.headless = true;
        o.dataDir = dir.string();
        o.seedGiven = true;
        o.seed = 7;
        o.scene = SceneNames::kPopIt3D;
        rt_ = std::make_unique<DesktopRuntime>(o, KelvaroScenes().BuildList());
        std::string error;
        if (!rt_->Start(error)) return false;
        rt_->StepFrames(2);
        auto popit = FindObjectOfType<PopIt>();
        if (!popit) return false;
        popit->selectionButtons(1);
        rt_->StepFrames(100);  // the curtain and the toy's first frames
        toy_ = popit->Levels[1]->GetComponent<TwoSidedBlendShapes>();
        if (!toy_) return false;
        rt_->DrawFrame();  // uploads every picture once
        return true;
    }

    // Ten fingers slide on to the next bubbles of the side that faces the player.
    void MoveFingers() {
        auto cam = Camera::main();
        const auto& side = toy_->isFront ? toy_->Front : toy_->Back;
        if (!cam || side.empty()) return;
        auto& input = InputQueue::Current();
        for (int f = 0; f < kFingers; ++f) {
            const auto& bubble = side[static_cast<std::size_t>(step_ + f * 3) % side.size()];
            const glm::vec2 p = glm::vec2(cam->WorldToScreenPoint(bubble->transform()->position()));
            if (step_ == 0) input.FingerDown(f, p);
            else input.FingerMove(f, p);
        }
        ++step_;
    }

    DesktopRuntime& runtime() { return *rt_; }
    int presses() const { return toy_ ? toy_->count : 0; }

private:
    static constexpr int kFingers = 10;
    std::unique_ptr<DesktopRuntime> rt_;
    Ref<TwoSidedBlendShapes> toy_;
    int step_ = 0;
};

void BM_TwoSidedTrayLogic_TenFingers(benchmark::State& state) {
    TrayRun run;
    if (!run.Start()) {
        state.SkipWithError("no tray");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        run.MoveFingers();
        state.ResumeTiming();
        run.runtime().StepFrames(1);
    }
}
BENCHMARK(BM_TwoSidedTrayLogic_TenFingers)->Unit(benchmark::kMicrosecond);

void BM_DrawFrame_TwoSidedTray(benchmark::State& state) {
    TrayRun run;
    if (!run.Start()) {
        state.SkipWithError("no tray");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        run.MoveFingers();
        run.runtime().StepFrames(1);
        state.ResumeTiming();
        run.runtime().DrawFrame();
    }
}
BENCHMARK(BM_DrawFrame_TwoSidedTray)->Unit(benchmark::kMillisecond);

}  // namespace

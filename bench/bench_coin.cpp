// One frame of a coin-mode board with ten fingers down on 100 bubbles (goal: 100 us of game logic,
// as for the anti-stress board). Every finger lands on a fresh bubble each frame. The dinosaur
// board does the most per pop (a sound, a haptic and its log lines, two coin stores and the coin
// label), and so its frames also commit the changed coins to the preference file at the frame's
// end (BM_PrefsCommitTenWrites measures that commit alone); the Varnel board pays nothing per pop.
#include <benchmark/benchmark.h>

#include <vector>

#include "BenchSupport.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/UI.h"
#include "platform/services/Debug.h"
#include "platform/services/Haptics.h"
#include "popit2d/Dino/Popit2D.h"
#include "popit2d/Dino/SelectionManager.h"
#include "prefs_audio/Dino/SoundManager.h"
#include "popit2d/Varnel/Popit2DVarnel.h"
#include "popit2d/Varnel/SelectionManagerVarnel.h"
#include "prefs_audio/GlobalVars.h"
#include "prefs_audio/SoundClips.h"
#include "prefs_audio/Varnel/GlobalVars.h"
#include "prefs_audio/Varnel/SoundManagerVarnel.h"

namespace {

constexpr int kSide = 10;
constexpr float kPitch = 0.52f;
constexpr float kFrame = 1.0f / 60.0f;

glm::vec3 Spot(int i) { return {(float(i % kSide) - 4.5f) * kPitch, (4.5f - float(i / kSide)) * kPitch, 0.0f}; }
glm::vec2 Screen(int i) {
    const glm::vec3 s = Camera::main()->WorldToScreenPoint(Spot(i));
    return {s.x, s.y};
}

struct DinoBoard {
    using Board = Dino::Popit2D;
    using Manager = SelectionManager;
    using Sounds = Dino::SoundManager;
    using Facade = GlobalVars;
};
struct VarnelBoard {
    using Board = Varnel::Popit2DVarnel;
    using Manager = Varnel::SelectionManagerVarnel;
    using Sounds = Varnel::SoundManagerVarnel;
    using Facade = Varnel::GlobalVars;
};

template <class Mode>
void BM_CoinBoardFrameTenFingersPopping(benchmark::State& state) {
    Debug::SetQuiet(true);
    Engine engine(BenchSupport::Config("kelvaro-bench-coin"));
    engine.Service<AudioService>().SetMixer(std::make_shared<BenchSupport::SilentMixer>());
    Ref<typename Mode::Board> board;
    std::vector<Ref<GameObject>> bubbles;
    engine.SetBuildList({{"Dino", [&] {
                              BenchSupport::MakeCamera();
                              auto soundGo = GameObject::Create("Sounds");
                              soundGo->AddComponent<AudioSource>();
                              auto sounds = soundGo->template AddComponent<typename Mode::Sounds>();
                              sounds->clips = SoundClips::RandomPops();
                              sounds->uiClips = SoundClips::Interface();
                              GameObject::Create("Vars")->template AddComponent<typename Mode::Facade>();
                              auto manager = GameObject::Create("Manager")->template AddComponent<typename Mode::Manager>();
                              manager->coinsLable = GameObject::Create("Label", {}, true)->AddComponent<Text>();
                              auto boardGo = GameObject::Create("BenchDinoBoard");
                              board = boardGo->template AddComponent<typename Mode::Board>();
                              board->PopitsParent = boardGo->transform();
                              for (int i = 0; i < kSide * kSide; ++i) {
                                  auto b = GameObject::Create("Bubble" + std::to_string(i), boardGo->transform());
                                  b->SetTag("obj");
                                  b->transform()->SetLocalPosition(Spot(i));
                                  b->AddComponent<BoxCollider2D>()->size = {0.48f, 0.48f};
                                  bubbles.push_back(b);
                              }
                              manager->levels.push_back(boardGo);
                          }}});
    engine.LoadSceneNow(0);
    engine.Step(kFrame);
    Dino::SoundManager::isHaptic = true;
    BenchSupport::FingerRows fingers{kSide, &bubbles, Screen};
    fingers.PutDown();
    long frames = 0, pops = 0;
    for (auto _ : state) {
        engine.Step(kFrame);
        state.PauseTiming();
        pops += fingers.RaiseAndSlide();
        board->count = 0;  // the count comes back with the row
        if (++frames % 1024 == 0) BenchSupport::ClearRecordings(engine);
        state.ResumeTiming();
    }
    state.counters["pops_per_frame"] = double(pops) / double(std::max(1L, frames));
}
BENCHMARK_TEMPLATE(BM_CoinBoardFrameTenFingersPopping, DinoBoard)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_CoinBoardFrameTenFingersPopping, VarnelBoard)->Unit(benchmark::kMicrosecond);

}  // namespace

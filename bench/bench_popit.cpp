// One frame of the pop-it scene with fingers down on a 100-bubble board (goal: 40 us of game logic
// with ten fingers, each finger more at most 2 us): every finger lands on a fresh bubble, so each
// frame pops one bubble a finger with its sound, haptic, bar step, completion check and afterglow
// (about forty fading at once with ten). A second case holds the fingers still over bubbles
// already popped, as a player resting their hand does. Each runs with 1, 10 and 40 fingers, so the
// cost of one more finger reads off the three.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderers.h"
#include "platform/render/Texture2D.h"
#include "platform/render/UI.h"
#include "platform/services/Debug.h"
#include "platform/services/Haptics.h"
#include "popit2d/Antistress/Popit2D.h"
#include "popit2d/Antistress/Popit2DManager.h"
#include "prefs_audio/Dino/SoundManager.h"
#include "prefs_audio/PopSounds.h"
#include "prefs_audio/SoundClips.h"
#include "prefs_audio/SoundManager.h"
#include "kit/ArtKit.h"

namespace {

constexpr int kSide = 10;          // 10 x 10 bubbles
constexpr float kPitch = 0.52f;    // world units between bubble centres
constexpr float kFrame = 1.0f / 60.0f;


struct PopitBench {
    Ref<Antistress::Popit2D> board;
    std::vector<Ref<GameObject>> bubbles;

    glm::vec3 Spot(int i) const {
        return {(float(i % kSide) - 4.5f) * kPitch, (4.5f - float(i / kSide)) * kPitch, 0.0f};
    }

    void Build() {
        BenchSupport::MakeCamera();

        auto soundGo = GameObject::Create("SoundManager");
        soundGo->AddComponent<AudioSource>();
        auto sounds = soundGo->AddComponent<SoundManager>();
        sounds->clips = SoundClips::Pops();
        sounds->uiClips = SoundClips::Interface();

        auto canvas = GameObject::Create("Canvas", {}, true);
        canvas->AddComponent<Canvas>();
        auto bar = GameObject::Create("Bar", canvas->transform(), true)->AddComponent<Image>();
        bar->type = Image::Type::Filled;

        auto managerGo = GameObject::Create("Popit2DManager");
        auto manager = managerGo->AddComponent<Antistress::Popit2DManager>();
        manager->fillAmountImage = bar;

        // The afterglow as the scene has it: every pop leaves its sinking copy and ring.
        auto afterglow = GameObject::Create("PopAfterglow")->AddComponent<PopAfterglow>();
        afterglow->ring = ArtKit::PopRing();

        auto boardGo = GameObject::Create("BenchBoard");
        boardGo->SetActive(false);
        board = boardGo->AddComponent<Antistress::Popit2D>();
        board->afterglow = afterglow;
        const auto colours = ArtKit::Rainbow();
        for (int i = 0; i < kSide * kSide; ++i) {
            auto b = GameObject::Create("Bubble" + std::to_string(i), boardGo->transform());
            b->SetTag("obj");
            b->transform()->SetLocalPosition(Spot(i));
            b->AddComponent<SpriteRenderer>()->sprite = ArtKit::Bubble(colours[std::size_t(i / kSide) % colours.size()], 48);
            b->AddComponent<BoxCollider2D>()->size = {0.48f, 0.48f};
            auto source = b->AddComponent<AudioSource>();
            auto pop = b->AddComponent<PopSounds>();
            pop->PopsoundManager = source;
            bubbles.push_back(b);
        }
        manager->Levels.push_back(boardGo);
    }

    glm::vec2 Screen(int i) const {
        const glm::vec3 s = Camera::main()->WorldToScreenPoint(Spot(i));
        return {s.x, s.y};
    }
};


// Starts the board in simple mode with `fingers` fingers down on the first bubbles (queued for the
// next frame).
void StartBoard(Engine& engine, PopitBench& bench, int fingers) {
    engine.Service<AudioService>().SetMixer(std::make_shared<BenchSupport::SilentMixer>());
    engine.SetBuildList({{"Popit", [&] { bench.Build(); }}});
    engine.LoadSceneNow(0);
    engine.Step(kFrame);
    Antistress::Popit2DManager::Epopping = false;
    Dino::SoundManager::isHaptic = true;
    auto manager = Antistress::Popit2DManager::anitstressPopit2dManagerInstance.get();
    manager->num = 0;
    manager->StartToPlay();
    engine.Step(kFrame);
    for (int f = 0; f < fingers; ++f) InputQueue::Current().FingerDown(f, bench.Screen(f));
}


void BM_PopitFrameFingersPopping(benchmark::State& state) {
    Debug::SetQuiet(true);
    Engine engine(BenchSupport::Config("kelvaro-bench-popit"));
    PopitBench bench;
    const int fingers = static_cast<int>(state.range(0));
    constexpr int kBubbles = kSide * kSide;
    StartBoard(engine, bench, fingers);
    int first = 0;
    long frames = 0, pops = 0;
    for (auto _ : state) {
        engine.Step(kFrame);
        state.PauseTiming();
        // The bubbles just popped come back up (the board is never cleared), and the fingers
        // slide onto the next ones.
        for (int f = 0; f < fingers; ++f) {
            auto& b = bench.bubbles[std::size_t((first + f) % kBubbles)];
            pops += b->activeSelf() ? 0 : 1;
            b->SetActive(true);
        }
        first = (first + fingers) % kBubbles;
        for (int f = 0; f < fingers; ++f)
            InputQueue::Current().FingerMove(f, bench.Screen((first + f) % kBubbles));
        if (++frames % 1024 == 0) BenchSupport::ClearRecordings(engine);
        state.ResumeTiming();
    }
    state.counters["pops_per_frame"] = double(pops) / double(std::max(1L, frames));
}
BENCHMARK(BM_PopitFrameFingersPopping)->Arg(1)->Arg(10)->Arg(40)->Unit(benchmark::kMicrosecond);

void BM_PopitFrameFingersResting(benchmark::State& state) {
    Debug::SetQuiet(true);
    Engine engine(BenchSupport::Config("kelvaro-bench-popit"));
    PopitBench bench;
    StartBoard(engine, bench, static_cast<int>(state.range(0)));
    engine.Step(kFrame);  // the ten bubbles under the fingers pop; the fingers stay there
    long frames = 0;
    for (auto _ : state) {
        engine.Step(kFrame);
        if (++frames % 4096 == 0) {
            state.PauseTiming();
            BenchSupport::ClearRecordings(engine);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_PopitFrameFingersResting)->Arg(1)->Arg(10)->Arg(40)->Unit(benchmark::kMicrosecond);

}  // namespace

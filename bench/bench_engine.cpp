// The engine core: one frame step of a scene of 2,000 active components (goal 50 us), and loading
// a scene of 2,000 objects, the previous scene of the same size going at the same time (goal 5 ms).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/services/Debug.h"

namespace {

// A typical light frame step: reads its transform's state and counts.
class Spinner : public ScriptBehaviour {
public:
    int frames = 0;
    float angle = 0.0f;
    void Update() override {
        ++frames;
        angle += 0.5f;
    }
};

EngineConfig BenchConfig() {
    EngineConfig c;
    c.dataDir = (std::filesystem::temp_directory_path() / "kelvaro-bench-engine").string();
    c.seed = 1;
    return c;
}

// 200 roots of 10 objects each (a root and 9 children), one behaviour on every object.
void BuildScene(int objects) {
    Ref<Transform> root;
    for (int i = 0; i < objects; ++i) {
        auto go = GameObject::Create("obj", i % 10 == 0 ? Ref<Transform>{} : root);
        if (i % 10 == 0) root = go->transform();
        go->AddComponent<Spinner>();
    }
}

void BM_FrameStep(benchmark::State& state) {
    Debug::SetQuiet(true);
    const int n = static_cast<int>(state.range(0));
    Engine engine(BenchConfig());
    engine.SetBuildList({{"Bench", [n] { BuildScene(n); }}});
    engine.LoadSceneNow(0);
    engine.Step(1.0f / 60.0f);
    for (auto _ : state) engine.Step(1.0f / 60.0f);
    state.counters["components"] = n;
}
BENCHMARK(BM_FrameStep)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_LoadScene(benchmark::State& state) {
    Debug::SetQuiet(true);
    const int n = static_cast<int>(state.range(0));
    Engine engine(BenchConfig());
    engine.SetBuildList({{"A", [n] { BuildScene(n); }}, {"B", [n] { BuildScene(n); }}});
    engine.LoadSceneNow(0);
    int next = 1;
    for (auto _ : state) {
        engine.LoadSceneNow(next);
        next = 1 - next;
    }
    state.counters["objects"] = n;
}
BENCHMARK(BM_LoadScene)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

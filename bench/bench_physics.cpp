// 2D point queries among 100, 1,000 and 10,000 box colliders (goal: 2 us at 10,000, growing far
// slower than the count: Box2D's broad phase makes it logarithmic), and the same query right
// after one collider moved, which pays for re-syncing every collider once.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Physics2D.h"
#include "platform/services/Debug.h"

namespace {

EngineConfig BenchConfig() {
    EngineConfig c;
    c.dataDir = (std::filesystem::temp_directory_path() / "kelvaro-bench-physics").string();
    c.seed = 1;
    return c;
}

// A square grid of 1 x 1 boxes, 1.5 apart; returns query points alternating hits and misses.
std::vector<glm::vec2> BuildGrid(int count) {
    // Rounding up leaves the last row partly filled when the count is not a square: 1,000 boxes
    // give a side of 32, with 8 boxes in the last row.
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    for (int i = 0; i < count; ++i) {
        auto go = GameObject::Create("bubble");
        go->transform()->SetPosition({static_cast<float>(i % side) * 1.5f, static_cast<float>(i / side) * 1.5f, 0});
        go->AddComponent<BoxCollider2D>();
    }
    std::vector<glm::vec2> points;
    for (int k = 0; k < 256; ++k) {
        // 7919 shares no factor with the counts used, so successive points jump about the grid
        // instead of walking along a row: with 10,000 boxes, k = 1 picks box 7919 and k = 2 box
        // 5838. The count must be above zero.
        const int i = (k * 7919) % count;
        const glm::vec2 centre{static_cast<float>(i % side) * 1.5f, static_cast<float>(i / side) * 1.5f};
        // An odd k stays within the half width of 0.5 and hits; an even k lands midway between
        // neighbouring boxes, 0.25 clear of their edges, and misses.
        points.push_back(k % 2 ? centre + glm::vec2(0.2f, -0.3f) : centre + glm::vec2(0.75f, 0.75f));
    }
    return points;
}

void BM_PointQuery(benchmark::State& state) {
    Debug::SetQuiet(true);
    const int n = static_cast<int>(state.range(0));
    Engine engine(BenchConfig());
    std::vector<glm::vec2> points;
    // The builder fills points through the reference, so the scene must be built before the loop
    // indexes them.
    engine.SetBuildList({{"Bench", [&] { points = BuildGrid(n); }}});
    engine.LoadSceneNow(0);
    engine.Step(1.0f / 60.0f);
    std::size_t k = 0, hits = 0;
    for (auto _ : state) {
        // The mask wraps k at 256, the exact number of points BuildGrid returns; changing that
        // number means changing the mask.
        auto c = Physics2D::OverlapPoint(points[k++ & 255]);
        hits += c ? 1 : 0;
        benchmark::DoNotOptimize(c);
    }
    state.counters["colliders"] = n;
    // The lower bound of 1 avoids dividing by zero; the ratio should settle near 0.5.
    state.counters["hit_ratio"] = static_cast<double>(hits) / static_cast<double>(std::max<std::size_t>(k, 1));
}
BENCHMARK(BM_PointQuery)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_PointQueryAfterMove(benchmark::State& state) {
    Debug::SetQuiet(true);
    const int n = static_cast<int>(state.range(0));
    Engine engine(BenchConfig());
    std::vector<glm::vec2> points;
    engine.SetBuildList({{"Bench", [&] { points = BuildGrid(n); }}});
    engine.LoadSceneNow(0);
    engine.Step(1.0f / 60.0f);
    auto mover = FindObjectOfType<BoxCollider2D>()->transform();
    std::size_t k = 0;
    for (auto _ : state) {
        // The y value flips between 0 and 1 so that every iteration really changes the position,
        // and x = -5 keeps the box left of the grid, away from all query points.
        mover->SetPosition({-5.0f, static_cast<float>(k & 1), 0});
        benchmark::DoNotOptimize(Physics2D::OverlapPoint(points[k++ & 255]));
    }
    state.counters["colliders"] = n;
}
BENCHMARK(BM_PointQueryAfterMove)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

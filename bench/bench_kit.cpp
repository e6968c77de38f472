// Drawing and synthesizing the art and sound kit: the start-up set must leave room for a first
// frame within 150 ms; everything else is made lazily when a scene first asks for it.
#include <benchmark/benchmark.h>

#include "kit/ArtKit.h"
#include "kit/SoundKit.h"

namespace {
// The pictures returned are dropped, since the calls matter only for the drawing they cause and
// for what they leave in the cache, which BM_KitWholeArt measures afterwards.
void DrawWholeArt() {
    for (const auto& c : ArtKit::Rainbow()) {
        ArtKit::Bubble(c);
        ArtKit::Dimple(c);
        ArtKit::GlowBubble(c);
    }
    for (BoardShape shape : ArtKit::BoardShapes()) ArtKit::Board(shape, ArtKit::Rainbow());
    // The remainder wraps icons past the seventh back to the first colours, so icon value 9 takes
    // colour 2; Rainbow() must hold at least seven colours for this and for the index 6 below.
    for (KitIcon icon : ArtKit::Icons()) ArtKit::Button(icon, ArtKit::Rainbow()[std::size_t(icon) % 7]);
    ArtKit::Coin();
    ArtKit::Panel();
    ArtKit::DialogPanel(ArtKit::Rainbow()[6]);
    ArtKit::PillButton(ArtKit::Rainbow()[3]);
    ArtKit::ProgressFrame();
    ArtKit::ProgressFill(ArtKit::Rainbow()[0]);
    ArtKit::Confetti();
    ArtKit::Sparkle();
    ArtKit::SoftDot();
    ArtKit::SpinnerFrames();
    ArtKit::Logo();
    // The bound is written out, so a background with a value of 5 or more is not drawn here until
    // it is raised.
    for (int b = 0; b < 5; ++b) ArtKit::Background(KitBackground(b));
    for (int i = 0; i < ArtKit::PictureCount(); ++i) {
        ArtKit::TileFace(i);
        ArtKit::Silhouette(i);
    }
    ArtKit::TileBack();
}
}  // namespace

static void BM_KitStartupSet(benchmark::State& state) {
    for (auto _ : state) {
        // Both caches are emptied inside the timed loop; otherwise every iteration after the first
        // would find the kit already made and time little but lookups.
        ArtKit::ClearCache();
        SoundKit::ClearCache();
        ArtKit::WarmStartup();
        SoundKit::WarmStartup();
    }
    // Read after the loop, this counts what the last iteration left cached; 3,145,728 bytes show
    // as 3.
    state.counters["pixel_MB"] = double(ArtKit::CachedPixelBytes()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_KitStartupSet)->Unit(benchmark::kMillisecond);

static void BM_KitWholeArt(benchmark::State& state) {
    for (auto _ : state) {
        ArtKit::ClearCache();
        DrawWholeArt();
    }
    state.counters["pixel_MB"] = double(ArtKit::CachedPixelBytes()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_KitWholeArt)->Unit(benchmark::kMillisecond);

static void BM_KitWholeSound(benchmark::State& state) {
    for (auto _ : state) {
        SoundKit::ClearCache();
        for (const auto& name : SoundKit::Names()) benchmark::DoNotOptimize(SoundKit::Get(name));
    }
}
BENCHMARK(BM_KitWholeSound)->Unit(benchmark::kMillisecond);

static void BM_KitOneBoard(benchmark::State& state) {
    for (auto _ : state) {
        ArtKit::ClearCache();
        // Only this one board is made after each clear, and the clear itself is part of the time.
        benchmark::DoNotOptimize(ArtKit::Board(BoardShape::Heart, ArtKit::Rainbow(), 640));
    }
}
BENCHMARK(BM_KitOneBoard)->Unit(benchmark::kMillisecond);

static void BM_KitOneBubble(benchmark::State& state) {
    for (auto _ : state) {
        ArtKit::ClearCache();
        benchmark::DoNotOptimize(ArtKit::Bubble(ArtKit::Rainbow()[1], 110));
    }
}
BENCHMARK(BM_KitOneBubble)->Unit(benchmark::kMicrosecond);

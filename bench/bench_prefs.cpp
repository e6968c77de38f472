// The end-of-frame preference commit: ten writes of a frame reach the file in one transaction.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/services/Debug.h"
#include "platform/services/PrefStore.h"

namespace fs = std::filesystem;

static void BM_PrefsCommitTenWrites(benchmark::State& state) {
    std::string pattern = (fs::temp_directory_path() / "kelvaro-bench-prefs-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    {
        PrefStore store((fs::path(pattern) / "prefs.db").string());
        // A store about the size the game keeps: a few hundred keys.
        for (int i = 0; i < 300; ++i) store.SetInt("locked" + std::to_string(i), i & 1);
        store.Commit();
        const std::string keys[10] = {"Coins", "Sound", "Vibration", "SoundVolume", "HapticEnabled",
                                      "RateCount", "Coins3", "Scene2", "userPlayValue", "HandTuto"};
        int frame = 0;
        for (auto _ : state) {
            ++frame;
            for (int i = 0; i < 9; ++i) store.SetInt(keys[i], frame + i);
            store.SetFloat(keys[9], static_cast<float>(frame) * 0.5f);
            if (!store.Commit()) {
                state.SkipWithError("commit failed");
                break;
            }
        }
    }
    fs::remove_all(pattern);
}
BENCHMARK(BM_PrefsCommitTenWrites)->Unit(benchmark::kMicrosecond);

#include "platform/services/PlatformServices.h"

#include <filesystem>

#include "platform/engine/Engine.h"
#include "platform/services/Application.h"
#include "platform/services/DataFolder.h"
#include "platform/services/Debug.h"
#include "platform/services/Haptics.h"
#include "platform/services/PrefStore.h"
#include "platform/services/Random.h"

namespace {

// Lets go of the engine's log file when the engine goes away (its folder may be a test's
// temporary folder about to be removed). Made before the store, so it goes after it and the
// store's last lines still reach the file.
struct LogFileBinding {
    std::string folder;
    ~LogFileBinding() {
        if (!folder.empty() && Debug::logFilePath() == (std::filesystem::path(folder) / "kelvaro.log").string()) {
            Debug::SetLogFolder("");
        }
    }
};

struct PrefCommitHook {
    Subscription hook;
};

}  // namespace

std::string EngineDataFolder(const Engine& engine) { return DataFolder::Resolve(engine.config().dataDir); }

void InstallPlatformServices(Engine& engine) {
    std::string folder = EngineDataFolder(engine);
    auto& binding = engine.Service<LogFileBinding>();
    if (DataFolder::Ensure(folder)) {
        binding.folder = folder;
        Debug::SetLogFolder(folder);
    }

    const auto seed = engine.config().seed;
    Random::InitState(seed != 0 ? seed : RandomSource::ClockSeed());
    Haptics::ClearRecorded();
    Application::ResetForNewEngine();

    PrefStore& store = engine.Service<PrefStore>();
    // A new player's file is made with the first change worth keeping, not before the first frame.
    PrefStore::OpenOptions options;
    options.makeWhenWritten = true;
    store.Open((std::filesystem::path(folder) / "prefs.db").string(), options);
    // Made after the store, so the commit hook goes before the store does.
    engine.Service<PrefCommitHook>().hook =
        engine.AddFrameHook(FramePhase::EndOfFrame, [&store] { store.Commit(); });
}

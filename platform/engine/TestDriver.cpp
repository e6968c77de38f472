/*
 * Runs an Engine in headless mode for tests: the constructor settles the configuration, clears the
 * log and builds the engine, and most calls below forward to it. The driver runs frames only in
 * its Step methods, each lasting delta_ seconds. The log is static state in Debug, so a new driver
 * also wipes what an earlier one logged.
 */
#include "platform/engine/TestDriver.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/services/Debug.h"

namespace {

std::string MakeTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kelvaro-test-XXXXXX").string();
    // mkdtemp fills in the X's in place and creates the folder; on failure the empty string leaves
    // ownsDataDir_ false, so the destructor removes nothing.
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

}  // namespace

TestDriver::TestDriver(EngineConfig config) {
    if (config.dataDir.empty()) {
        config.dataDir = MakeTempFolder();
        ownsDataDir_ = !config.dataDir.empty();
    }
    if (config.seed == 0) config.seed = 1;
    config.headless = true;
    dataDir_ = config.dataDir;
    // Cleared before the engine is built, so what it logs while starting is kept.
    Debug::Clear();
    engine_ = std::make_unique<Engine>(std::move(config));
}

TestDriver::~TestDriver() {
    // The engine must go before its data folder does.
    engine_.reset();
    if (ownsDataDir_) {
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
}

void TestDriver::SetBuildList(std::vector<SceneEntry> scenes) { engine_->SetBuildList(std::move(scenes)); }

void TestDriver::LoadScene(int buildIndex) { engine_->LoadSceneNow(buildIndex); }

void TestDriver::LoadScene(const std::string& name) {
    const int index = SceneManager::GetBuildIndexByName(name);
    if (index < 0) {
        Debug::LogError("TestDriver: no scene named '" + name + "' in the build list.");
        return;
    }
    engine_->LoadSceneNow(index);
}

void TestDriver::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) StepFrame();
}

void TestDriver::StepSeconds(double seconds) {
    // A hair of slack so 1.0 s at 1/60 is 60 frames, not 61 from rounding.
    const int frames = static_cast<int>(std::ceil(seconds / delta_ - 1e-6));
    StepFrames(frames);
}

bool TestDriver::StepUntil(const std::function<bool()>& cond, double maxSeconds) {
    const int maxFrames = static_cast<int>(std::ceil(maxSeconds / delta_));
    for (int i = 0; i < maxFrames; ++i) {
        if (cond()) return true;
        StepFrame();
    }
    return cond();
}

bool TestDriver::LogContains(std::string_view text) { return Debug::Contains(text); }
std::size_t TestDriver::LogCount(std::string_view text) { return Debug::Count(text); }
void TestDriver::ClearLog() { Debug::Clear(); }

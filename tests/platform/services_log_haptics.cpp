// The log (memory list and capped file) and the haptics recording and backend.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "platform/services/Debug.h"
#include "platform/services/Haptics.h"

namespace fs = std::filesystem;

namespace {

// Drives the shared log and haptics state through static calls, then checks what they leave
// behind. The log test pushes more than the cap into a temporary folder and looks at the current
// file, the rolled-over one and the lines in memory. The haptics test installs a recording backend
// and compares what the log, the recorded list and the backend each received. Both put back the
// quiet flag or backend they found, since that state outlives the test.
TEST(DebugLog, FileStaysUnderItsCapAndLinesAreReadable) {
    std::string pattern = (fs::temp_directory_path() / "kelvaro-log-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    fs::path dir = pattern;
    bool quiet = Debug::quiet();
    Debug::SetQuiet(true);
    Debug::Clear();
    Debug::SetLogFolder(dir.string());
    const std::string line(1000, 'x');
    for (int i = 0; i < 2500; ++i) Debug::Log(line);  // about 2.5 MiB in all
    Debug::LogError("the last line");
    fs::path log = dir / "kelvaro.log";
    EXPECT_LE(fs::file_size(log), Debug::kMaxFileBytes);
    EXPECT_LE(fs::file_size(dir / "kelvaro.log.1"), Debug::kMaxFileBytes);
    // More than half full, so a log that rolled over far too early fails here even though it stays
    // under the cap.
    EXPECT_GT(fs::file_size(dir / "kelvaro.log.1"), Debug::kMaxFileBytes / 2);
    EXPECT_FALSE(fs::exists(dir / "kelvaro.log.2"));
    EXPECT_EQ(Debug::Count("the last line", LogLevel::Error), 1u);
    EXPECT_EQ(Debug::Count("the last line", LogLevel::Log), 0u);
    EXPECT_EQ(Debug::Lines().back().text, "the last line");
    Debug::SetLogFolder("");
    Debug::SetQuiet(quiet);
    fs::remove_all(dir);
}

TEST(Haptics, RequestsAreLoggedRecordedAndHandedToTheBackend) {
    struct Backend : HapticBackend {
        std::vector<HapticRequest> got;
        void Play(const HapticRequest& r) override { got.push_back(r); }
    };
    auto backend = std::make_shared<Backend>();
    auto installed = Haptics::Backend();
    Haptics::SetBackend(backend);
    Haptics::ClearRecorded();
    Debug::Clear();
    Haptics::RigidImpact();
    Haptics::Selection();
    // Both arguments lie outside 0 to 1; the backend must receive 1.7 as 1.0 and -0.2 as 0.0.
    Haptics::Transient(1.7f, -0.2f);
    Haptics::SetBackend(nullptr);
    Haptics::Success();

    EXPECT_EQ(Debug::Count("Haptic: RigidImpact", LogLevel::Log), 1u);
    EXPECT_TRUE(Debug::Contains("Haptic: Transient"));
    ASSERT_EQ(Haptics::Recorded().size(), 4u);
    EXPECT_EQ(Haptics::Count(HapticKind::Success), 1u);
    ASSERT_EQ(backend->got.size(), 3u);  // not the one after the backend was removed
    EXPECT_EQ(backend->got[2].kind, HapticKind::Transient);
    EXPECT_EQ(backend->got[2].intensity, 1.0f);
    EXPECT_EQ(backend->got[2].sharpness, 0.0f);
    Haptics::SetBackend(installed);
}

}  // namespace

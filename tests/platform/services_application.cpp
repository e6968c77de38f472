// Application services: which addresses may be opened and how, atomic file writes, the
// identifier and reachability settings, and the engine-bound preference facade.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/engine/Engine.h"
#include "platform/services/Application.h"
#include "platform/services/Debug.h"
#include "platform/services/Preferences.h"
#include "platform/services/PrefStore.h"

namespace fs = std::filesystem;

namespace {

// A scratch directory with a unique name, deleted with all its contents at scope end. If mkdtemp
// fails, path stays empty. Tests that also build an Engine declare the TempDir first, so the
// engine is destroyed before its data folder goes.
struct TempDir {
    fs::path path;
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "kelvaro-app-XXXXXX").string();
        // mkdtemp overwrites the trailing XXXXXX in place, hence the writable buffer.
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~TempDir() {
        // The error_code overload reports failure through ec, so a failed removal does not throw
        // out of the destructor.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// Binary mode and stream iterators keep zero bytes and line ends as stored. A file that cannot be
// opened reads as an empty string, so callers that care check existence first.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class ApplicationTest : public ::testing::Test {
protected:
    // Application and Debug are reached through static calls, so each test starts from a reset
    // instead of what the previous one left behind.
    void SetUp() override {
        Application::ResetForNewEngine();
        Application::SetUrlOpener(UrlOpener::RecordOnly);
        Debug::Clear();
    }
    void TearDown() override { Application::ResetForNewEngine(); }
};

TEST_F(ApplicationTest, OnlyWebAndStoreAddressesAreOpened) {
    struct Case {
        const char* url;
        bool opens;
    } cases[] = {
        {"https://kelvaro.example.com/privacy", true},
        {"http://kelvaro.example.com", true},
        {"HTTPS://Example.COM/Path?q=1#top", true},
        {"market://details?id=com.kelvaro.antistress", true},
        {"market://search?q=pub:Kelvaro+Games", true},
        {"", false},
        {"file:///home/user/.ssh/id_rsa", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com/file", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"mailto:someone@example.com", false},
        {"httpsx://example.com", false},
        {"-https://example.com", false},
        {"https:example.com", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"market:details?id=x", false},
        {" https://example.com", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--help", false},
        {"https://example.com/\x7f", false},
    };
    // OpenURL and IsOpenableUrl must agree on each address. Both lists are cleared per case, so
    // the counts below belong to this address alone.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        Application::ClearOpenedUrls();
        Debug::Clear();
        Application::OpenURL(c.url);
        EXPECT_EQ(Application::IsOpenableUrl(c.url), c.opens);
        if (c.opens) {
            // The address is recorded exactly as given: the upper-case HTTPS entry passes and
            // keeps its case.
            EXPECT_EQ(Application::OpenedUrls(), std::vector<std::string>{c.url});
            EXPECT_EQ(Debug::Count("", LogLevel::Error), 0u);
            EXPECT_EQ(Debug::Count(std::string("Opening URL: ") + c.url, LogLevel::Log), 1u);
        } else {
            EXPECT_TRUE(Application::OpenedUrls().empty());
            EXPECT_EQ(Debug::Count("Application.OpenURL", LogLevel::Error), 1u);
            EXPECT_EQ(Debug::Count("Opening URL"), 0u);
        }
    }
}

// The system opener gets the address as its one argument: shell syntax inside it stays text.
TEST_F(ApplicationTest, SystemOpenerGetsTheAddressAsOneArgument) {
    TempDir dir;
    fs::path out = dir.path / "args";
    fs::path opener = dir.path / "xdg-open";
    {
        // The inner block closes the script before it is launched; Linux refuses to execute a file
        // still open for writing.
        std::ofstream script(opener);
        // The script prints its argument count and first argument to args.tmp, then renames that
        // to args. The rename makes args appear complete, so the polling loop below cannot read
        // half a file.
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << (dir.path / "args.tmp").string() << "'\nmv '"
               << (dir.path / "args.tmp").string() << "' '" << out.string() << "'\n";
    }
    fs::permissions(opener, fs::perms::owner_all);
    std::string oldPath = getenv("PATH") ? getenv("PATH") : "";
    // The scratch folder goes first in PATH, so a lookup of xdg-open finds this script before an
    // installed one.
    setenv("PATH", (dir.path.string() + ":" + oldPath).c_str(), 1);

    // ${IFS} stands in for spaces, since an address containing a space is refused. A shell
    // expanding this text would run touch and leave a file called pwned.
    const std::string url = "https://example.com/?q=$(touch${IFS}pwned);touch${IFS}pwned2&x='\"`id`\"'";
    Application::SetUrlOpener(UrlOpener::System);
    Application::OpenURL(url);
    // Restored before the assertions, so a failing ASSERT cannot leave the changed PATH to later
    // tests.
    setenv("PATH", oldPath.c_str(), 1);

    // Polls every 10 ms, up to 500 times: about 5 seconds at most, ending as soon as the file
    // appears.
    for (int i = 0; i < 500 && !fs::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(fs::exists(out)) << "the opener never ran";
    EXPECT_EQ(ReadFile(out), "1\n" + url + "\n");
    EXPECT_FALSE(fs::exists("pwned"));
    EXPECT_FALSE(fs::exists(dir.path / "pwned"));
    EXPECT_EQ(Application::OpenedUrls(), std::vector<std::string>{url});
}

TEST_F(ApplicationTest, WriteAllBytesReplacesTheWholeFileOrNothing) {
    TempDir dir;
    fs::path file = dir.path / "shared img.png";
    ASSERT_TRUE(Application::WriteAllBytes(file.string(), std::string("first version, longer")));
    // Shorter than the first version, so a leftover tail would show. The explicit length, 6 + 1 +
    // 5 = 12, carries the text past its zero byte.
    ASSERT_TRUE(Application::WriteAllBytes(file.string(), std::string("second\0bytes", 12)));
    EXPECT_EQ(ReadFile(file), std::string("second\0bytes", 12));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator{}), 1);  // no temp left

    // The parent folder does not exist and must not be created: the write returns false and logs
    // one error naming the path.
    fs::path missing = dir.path / "no such folder" / "file.png";
    EXPECT_FALSE(Application::WriteAllBytes(missing.string(), std::string("x")));
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_EQ(Debug::Count(missing.string(), LogLevel::Error), 1u);
}

TEST_F(ApplicationTest, IdentifierAndReachabilitySettings) {
    EXPECT_EQ(Application::identifier(), KELVARO_APP_ID);
    Application::SetIdentifier("com.example.other");
    EXPECT_EQ(Application::identifier(), "com.example.other");
    Application::SetIdentifier("");
    EXPECT_EQ(Application::identifier(), KELVARO_APP_ID);

    Application::ForceReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
    // nullopt lifts the forced value, so detection answers again. The offline check below needs
    // this, as its result must come from config.offline.
    Application::ForceReachability(std::nullopt);
    EXPECT_EQ(Application::internetReachability(), Application::DetectReachability());

    TempDir dir;
    EngineConfig config;
    config.dataDir = dir.path.string();
    config.offline = true;
    Engine engine(config);
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
    EXPECT_EQ(Application::persistentDataPath(), dir.path.string());
    fs::path cache = Application::temporaryCachePath();
    EXPECT_EQ(cache, dir.path / "cache");
    EXPECT_TRUE(fs::is_directory(cache));
}

// The engine opens the store in its data folder and commits a frame's writes at its end.
TEST_F(ApplicationTest, PreferencesCommitAtTheEndOfTheFrameAndSurviveTheEngine) {
    TempDir dir;
    EngineConfig config;
    config.dataDir = dir.path.string();
    fs::path db = dir.path / "prefs.db";
    {
        Engine engine(config);
        Preferences::SetInt("Coins", 250);
        Preferences::SetFloat("userPlayValue", 3.6f);
        EXPECT_EQ(Preferences::GetInt("Coins"), 250);  // reads see the write at once
        // A second store on the same file sees only committed data. The default -1 means the key
        // is not there yet; after Step the same query gives 250.
        EXPECT_EQ(PrefStore(db.string()).GetInt("Coins", -1), -1);
        engine.Step(1.0f / 60.0f);
        EXPECT_EQ(PrefStore(db.string()).GetInt("Coins", -1), 250);
        // No Step follows, so the engine's destruction at the end of this block has to commit the
        // value.
        Preferences::SetInt("Sound", 1);  // pending when the engine goes: still kept
    }
    Engine engine(config);
    EXPECT_EQ(Preferences::GetInt("Coins"), 250);
    // Compared exactly: the float must come back from the store without rounding.
    EXPECT_EQ(Preferences::GetFloat("userPlayValue"), 3.6f);
    EXPECT_EQ(Preferences::GetInt("Sound"), 1);
    EXPECT_TRUE(fs::exists(dir.path / "kelvaro.log"));
}

}  // namespace

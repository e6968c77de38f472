// The preference store: values across a reopen, type mismatches, damaged files, folders that
// cannot be written and a process killed while it writes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <limits>
#include <sqlite3.h>
#include <string>

#include "platform/services/Debug.h"
#include "platform/services/PrefStore.h"

namespace fs = std::filesystem;

namespace {

class PrefStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::Clear();
        std::string pattern = (fs::temp_directory_path() / "kelvaro-prefs-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        path_ = (dir_ / "prefs.db").string();
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    static void WriteFile(const fs::path& p, const std::string& bytes) {
        std::ofstream out(p, std::ios::binary);
        out << bytes;
    }
    static std::string ReadFile(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::vector<fs::path> MovedAside() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir_)) {
            std::string name = e.path().filename().string();
            if (name.rfind("prefs.db.corrupt-", 0) == 0 && name.find("-wal") == std::string::npos)
                out.push_back(e.path());
        }
        return out;
    }

    fs::path dir_;
    std::string path_;
};

TEST_F(PrefStoreTest, ValuesSurviveAReopen) {
    const std::string tricky = "x'); DROP TABLE prefs; --";
    {
        PrefStore store(path_);
        ASSERT_TRUE(store.persistent());
        store.SetInt("Coins", 1250);
        store.SetInt("coins", -7);  // keys are case-sensitive
        store.SetInt("min", std::numeric_limits<int>::min());
        store.SetInt("max", std::numeric_limits<int>::max());
        store.SetFloat("userPlayValue", 3.6f);
        store.SetFloat("negZero", -0.0f);
        store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store.SetInt(tricky, 42);
        store.SetInt("gone", 1);
        EXPECT_TRUE(store.Commit());
        store.DeleteKey("gone");
        store.SetInt("Coins", 1300);  // left pending: closing the store commits it
    }
    PrefStore store(path_);
    ASSERT_TRUE(store.persistent());
    EXPECT_EQ(store.GetInt("Coins"), 1300);
    EXPECT_EQ(store.GetInt("coins"), -7);
    EXPECT_EQ(store.GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(store.GetInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(store.GetFloat("userPlayValue"), 3.6f);
    EXPECT_TRUE(std::signbit(store.GetFloat("negZero", 1.0f)));
    EXPECT_TRUE(std::isnan(store.GetFloat("nan")));
    EXPECT_EQ(store.GetInt(tricky), 42);
    EXPECT_FALSE(store.HasKey("gone"));
    EXPECT_EQ(store.GetInt("gone", 9), 9);
    EXPECT_EQ(store.size(), 8u);
    EXPECT_EQ(Debug::Count("", LogLevel::Error), 0u);
}

TEST_F(PrefStoreTest, ReadAsTheOtherTypeGivesTheDefault) {
    PrefStore store(path_);
    store.SetInt("Sound", 1);
    store.SetFloat("userPlayValue", 7.2f);
    EXPECT_EQ(store.GetFloat("Sound", 0.5f), 0.5f);
    EXPECT_EQ(store.GetInt("userPlayValue", -3), -3);
    EXPECT_TRUE(store.HasKey("Sound"));
    EXPECT_EQ(store.GetInt("absent"), 0);
    EXPECT_EQ(store.GetFloat("absent"), 0.0f);
    store.SetFloat("Sound", 2.0f);  // a write changes the type
    EXPECT_EQ(store.GetInt("Sound", -1), -1);
    EXPECT_EQ(store.GetFloat("Sound"), 2.0f);
}

TEST_F(PrefStoreTest, DeleteAllThenWritesOfTheSameFrame) {
    {
        PrefStore store(path_);
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.Commit();
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("a"));
        store.SetInt("c", 3);
        store.Commit();
    }
    PrefStore store(path_);
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_EQ(store.GetInt("c"), 3);
}

// Files that are not a preference store of ours: each is moved aside untouched with one error
// line and the store starts empty and works.
TEST_F(PrefStoreTest, DamagedFileIsMovedAsideAndTheStoreStartsFresh) {
    auto otherLayout = [this] {
        sqlite3* db = nullptr;
        sqlite3_open(path_.c_str(), &db);
        sqlite3_exec(db, "CREATE TABLE prefs(name TEXT, blob BLOB)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    };
    auto truncated = [this] {
        {
            PrefStore store(path_);
            for (int i = 0; i < 2000; ++i) store.SetInt("key" + std::to_string(i), i);
        }
        auto size = fs::file_size(path_);
        fs::resize_file(path_, size / 2);
    };
    struct Case {
        const char* name;
        std::function<void()> make;
    } cases[] = {
        {"garbage", [this] { WriteFile(path_, std::string(4096, '\x5a') + "not a database"); }},
        {"sqlite header then garbage",
         [this] { WriteFile(path_, std::string("SQLite format 3\0", 16) + std::string(5000, '\xff')); }},
        {"another table layout", otherLayout},
        {"truncated", truncated},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        Debug::Clear();
        c.make();
        std::string before = ReadFile(path_);
        {
            PrefStore store(path_);
            EXPECT_TRUE(store.persistent());
            EXPECT_EQ(store.size(), 0u);
            store.SetInt("fresh", 5);
        }
        auto aside = MovedAside();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(ReadFile(aside[0]) == before) << "the file moved aside was changed";
        EXPECT_EQ(Debug::Count("moved it to " + aside[0].string(), LogLevel::Error), 1u);
        PrefStore again(path_);
        EXPECT_EQ(again.GetInt("fresh"), 5);
        EXPECT_EQ(MovedAside().size(), 1u);
    }
}

TEST_F(PrefStoreTest, UnwritableFolderKeepsValuesInMemoryAndLogsOnce) {
    WriteFile(dir_ / "blocker", "a file where the folder should be");
    std::string path = (dir_ / "blocker" / "prefs.db").string();
    PrefStore store(path);
    EXPECT_FALSE(store.persistent());
    for (int frame = 0; frame < 5; ++frame) {
        store.SetInt("Coins", frame);
        store.SetFloat("userPlayValue", frame * 1.5f);
        store.Commit();
    }
    EXPECT_EQ(store.GetInt("Coins"), 4);
    EXPECT_EQ(store.GetFloat("userPlayValue"), 6.0f);
    EXPECT_EQ(Debug::Count("", LogLevel::Error), 1u);
    EXPECT_EQ(Debug::Count(path, LogLevel::Error), 1u);
    EXPECT_EQ(ReadFile(dir_ / "blocker"), "a file where the folder should be");
}

// A child writes and commits frame after frame and is killed at an arbitrary moment. The store
// must open cleanly and hold exactly a committed prefix: every commit the child saw succeed,
// possibly the one under way, and each commit's values together.
TEST_F(PrefStoreTest, KillDuringWritesLeavesACommittedPrefix) {
    int expectedNext = 1;
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            Debug::SetQuiet(true);
            PrefStore store(path_);
            for (int i = store.GetInt("n") + 1;; ++i) {
                store.SetInt("n", i);
                store.SetInt("check", i * 7);
                store.SetFloat("half", static_cast<float>(i) * 0.5f);
                store.SetInt("slot" + std::to_string(i % 10), i);
                if (!store.Commit()) _exit(3);
                if (write(fds[1], &i, sizeof i) != sizeof i) _exit(4);
            }
        }
        close(fds[1]);
        int seen = 0, value = 0;
        while (seen < expectedNext + 150 && read(fds[0], &value, sizeof value) == sizeof value) seen = value;
        usleep(static_cast<useconds_t>(round * 700));  // land the kill at different moments
        kill(pid, SIGKILL);
        while (read(fds[0], &value, sizeof value) == sizeof value) seen = value;
        close(fds[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with status " << status;

        Debug::Clear();
        PrefStore store(path_);
        ASSERT_TRUE(store.persistent());
        EXPECT_EQ(Debug::Count("", LogLevel::Error), 0u);
        int n = store.GetInt("n");
        EXPECT_GE(n, seen);
        EXPECT_LE(n, seen + 1);
        EXPECT_EQ(store.GetInt("check"), n * 7);
        EXPECT_EQ(store.GetFloat("half"), static_cast<float>(n) * 0.5f);
        for (int slot = 0; slot < 10; ++slot) {
            int v = store.GetInt("slot" + std::to_string(slot));
            EXPECT_EQ(v % 10, slot);
            EXPECT_LE(v, n);
            EXPECT_GT(v, n - 10);
        }
        expectedNext = n + 1;
    }
}

}  // namespace

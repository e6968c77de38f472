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

#include "FaultySqliteVfs.h"
#include "platform/services/Debug.h"
#include "platform/services/PrefStore.h"

namespace fs = std::filesystem;

namespace {

// Runs the preference store against real files in a temporary folder made anew for each test,
// mostly by writing through one store, closing it and checking what a second store on the same
// path reads. Trouble comes from damaged bytes, from a second SQLite connection holding locks,
// from a blocked path, from a killed child process and from faults injected through the VFS named
// in the open options. The log in Debug and the fault and flush counter in faulty_vfs live outside
// the fixture: SetUp clears only the log, so a test that opens through that VFS sets the fault
// itself first.
class PrefStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::Clear();
        std::string pattern = (fs::temp_directory_path() / "kelvaro-prefs-XXXXXX").string();
        // mkdtemp overwrites the X's in place, so it needs the string's own writable buffer, and
        // the finished name is read back from the same string.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        path_ = (dir_ / "prefs.db").string();
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload keeps a failed cleanup from throwing out of TearDown.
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
    // Lists the databases the store has renamed out of the way. Names containing "-wal" are
    // skipped so that a log with the same prefix does not count as a second database.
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
    // The quote in this key would end a string literal if the key were pasted into SQL text, so it
    // must come back as an ordinary key.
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
        // Both this delete and the write after it follow the last Commit, so only the closing of
        // the store can bring them to the file.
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
    // -0.0f compares equal to 0.0f, so only the sign bit shows that it survived. The positive
    // default makes a lost key fail too.
    EXPECT_TRUE(std::signbit(store.GetFloat("negZero", 1.0f)));
    EXPECT_TRUE(std::isnan(store.GetFloat("nan")));
    EXPECT_EQ(store.GetInt(tricky), 42);
    EXPECT_FALSE(store.HasKey("gone"));
    EXPECT_EQ(store.GetInt("gone", 9), 9);
    // Nine different keys were written, "Coins" twice, and "gone" was deleted, which leaves eight.
    EXPECT_EQ(store.size(), 8u);
    EXPECT_EQ(Debug::Count("", LogLevel::Error), 0u);
}

TEST_F(PrefStoreTest, ANewFileIsSetUpWithoutFlushesAndItsValuesStillReachTheDisk) {
    faulty_vfs::Current() = faulty_vfs::Fault::None;
    {
        // Reset just before the open, so the zero expected below covers everything the constructor
        // does.
        faulty_vfs::Syncs() = 0;
        PrefStore store(path_, {faulty_vfs::Name(), 100});
        ASSERT_TRUE(store.persistent());
        EXPECT_EQ(faulty_vfs::Syncs(), 0) << "a new player's first frame waits for no flush";
        store.SetInt("Coins", 5);
        EXPECT_TRUE(store.Commit());
    }
    // Read after the inner store is destroyed, so the count takes in the commit and the close.
    EXPECT_GT(faulty_vfs::Syncs(), 0) << "closing folds the log into the file and flushes it";
    PrefStore again(path_, {faulty_vfs::Name(), 100});
    EXPECT_EQ(again.GetInt("Coins"), 5);
}

TEST_F(PrefStoreTest, ReadAsTheOtherTypeGivesTheDefault) {
    PrefStore store(path_);
    store.SetInt("Sound", 1);
    store.SetFloat("userPlayValue", 7.2f);
    // A stored int 1 is not converted to 1.0f; a kind that does not match reads like a missing
    // key, although HasKey still finds it.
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
        // The clear and the write of "c" fall into one commit and must keep their order: clearing
        // last would lose "c", and dropping the clear would bring back "a" and "b".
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
    // The inner scope closes the store before the size is taken, so the rows are in the main file
    // and not in a log beside it. Two thousand keys fill several pages, and cutting the file in
    // half loses some of them.
    auto truncated = [this] {
        {
            PrefStore store(path_);
            for (int i = 0; i < 2000; ++i) store.SetInt("key" + std::to_string(i), i);
        }
        auto size = fs::file_size(path_);
        fs::resize_file(path_, size / 2);
    };
    // The header case gives the length 16 explicitly because SQLite's magic string ends in a zero
    // byte, which construction from a plain C string would drop.
    struct Case {
        const char* name;
        std::function<void()> make;
    } cases[] = {
        {"garbage", [this] { WriteFile(path_, std::string(4096, '\x5a') + "not a database"); }},
        {"sqlite header then garbage",
         [this] { WriteFile(path_, std::string("SQLite format 3\0", 16) + std::string(5000, '\xff')); }},
        {"truncated", truncated},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts in an empty folder; a file moved aside by the case before would
        // otherwise spoil the count of one.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        Debug::Clear();
        c.make();
        // Taken before the store opens the file, as the reference for the copy moved aside.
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
        // Still one: the fresh file is accepted on the second open and not moved aside in its
        // turn.
        EXPECT_EQ(MovedAside().size(), 1u);
    }
}

// Trouble that is not damage never costs the player a stored value: the file stays as it was, its
// values are read if they can be (read-only if need be), this run's changes wait in memory, one
// line says why, and they reach the file once the trouble is gone.
TEST_F(PrefStoreTest, AHealthyFileIsNeverDiscarded) {
    using faulty_vfs::Fault;
    // An ASSERT inside a lambda returns from the lambda only, so after a failed statement the test
    // goes on with the next step.
    auto exec = [](sqlite3* db, const char* sql) {
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql << ": " << sqlite3_errmsg(db);
    };
    sqlite3* other = nullptr;  // a second process's connection
    auto connectOther = [&] {
        ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
    };
    auto rollbackJournal = [&] {  // the file as an older build or another tool left it
        fs::remove(path_);
        connectOther();
        exec(other, "PRAGMA journal_mode=DELETE");
        exec(other, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                    "value INTEGER NOT NULL) WITHOUT ROWID");
        exec(other, "INSERT INTO prefs VALUES('Coins', 0, 500), ('PrivacyPolicy', 0, 1)");
    };
    struct Case {
        const char* name;
        Fault onOpen = Fault::None;       // injected from the open on
        Fault onLaterWrite = Fault::None; // injected after a clean open
        std::function<void()> make;       // trouble made before the open
        std::function<void()> mend;       // and taken away again
        bool valuesReadable = true;
    };
    // Members left out keep their defaults, and {} stands for an empty function, which is why make
    // and mend are tested before they are called.
    const Case cases[] = {
        {"lock stays busy", Fault::Busy},
        {"disk full", Fault::Full},
        {"I/O error reading", Fault::IoErrorOnRead, Fault::None, {}, {}, false},
        {"I/O error writing", Fault::IoErrorOnWrite},
        {"cannot open", Fault::CannotOpen, Fault::None, {}, {}, false},
        {"read-only medium", Fault::ReadOnlyMedium},
        {"disk full on a later write", Fault::None, Fault::Full},
        {"I/O error on a later write", Fault::None, Fault::IoErrorOnWrite},
        {"busy on a later write", Fault::None, Fault::Busy},
        {"another process writes (rollback journal)", Fault::None, Fault::None,
         [&] {
             rollbackJournal();
             exec(other, "BEGIN EXCLUSIVE");
         },
         [&] { exec(other, "COMMIT"); }},
        {"another process reads (rollback journal)", Fault::None, Fault::None,
         [&] {
             rollbackJournal();
             // BEGIN alone takes no lock. The SELECT after it takes the shared lock, and the open
             // transaction holds it until the COMMIT that mends the case.
             exec(other, "BEGIN");
             exec(other, "SELECT count(*) FROM prefs");
         },
         [&] { exec(other, "COMMIT"); }},
        {"another process holds an exclusive lock (WAL)", Fault::None, Fault::None,
         [&] {
             connectOther();
             // In this mode the connection keeps its lock after COMMIT. It must first write to
             // obtain it, so the UPDATE sets a value to itself and leaves the data as it was.
             exec(other, "PRAGMA locking_mode=EXCLUSIVE");
             exec(other, "BEGIN IMMEDIATE");
             exec(other, "UPDATE prefs SET value = value WHERE key = 'Coins'");
             exec(other, "COMMIT");
         },
         [&] {
             // Committing does not give up the lock here, but closing the connection does. The
             // pointer is cleared so that the end of the loop does not close it a second time.
             sqlite3_close(other);
             other = nullptr;
         }},
        {"a folder where the log belongs", Fault::None, Fault::None,
         [&] { fs::create_directory(path_ + "-wal"); }, [&] { fs::remove(path_ + "-wal"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        {
            // Seeded through the default VFS and closed by the end of the scope, so both values
            // are stored before any trouble starts.
            PrefStore seed(path_);
            seed.SetInt("Coins", 500);
            seed.SetInt("PrivacyPolicy", 1);
        }
        if (c.make) c.make();
        // Cleared after seeding and make, so the single error line counted below can only come
        // from the store under test.
        Debug::Clear();
        // Set before the constructor runs, so the fault already applies to the open. Faults meant
        // for later writes are switched in only after the open has finished.
        faulty_vfs::Current() = c.onOpen;
        PrefStore store(path_, {faulty_vfs::Name(), 100});
        if (c.onOpen == Fault::None) faulty_vfs::Current() = c.onLaterWrite;
        if (c.valuesReadable) {
            EXPECT_EQ(store.GetInt("Coins"), 500);
            EXPECT_EQ(store.GetInt("PrivacyPolicy"), 1);
        }
        // With readable values this makes 500 + 100 = 600. When the file cannot be read, the
        // default 0 gives 100, and that pending value must later give way to the stored 500.
        store.SetInt("Coins", store.GetInt("Coins") + 100);
        store.SetInt("Sound", 0);
        // Long enough to span several retries, which must neither repeat the error line nor move
        // the file aside.
        for (int frame = 0; frame < 3 * PrefStore::kRetryCommits; ++frame) store.Commit();
        EXPECT_FALSE(store.persistent() && !store.hasPending()) << "the trouble did not show";
        EXPECT_EQ(Debug::Count("Preferences: ", LogLevel::Error), 1u) << "one line says why";
        EXPECT_TRUE(MovedAside().empty());
        EXPECT_TRUE(fs::exists(path_));

        faulty_vfs::Current() = Fault::None;
        if (c.mend) c.mend();
        // Runs kRetryCommits + 1 commits, so the store has to recover by itself within that many,
        // without being reopened.
        for (int frame = 0; frame <= PrefStore::kRetryCommits; ++frame) store.Commit();
        EXPECT_TRUE(store.persistent());
        EXPECT_FALSE(store.hasPending());
        // A change made on top of a value that could not be read yields to the stored one.
        const int coins = c.valuesReadable ? 600 : 500;
        EXPECT_EQ(store.GetInt("Coins"), coins);
        store.Close();
        // The cases mended by a COMMIT still have the second connection open at this point.
        if (other) sqlite3_close(other);
        other = nullptr;
        PrefStore again(path_);
        EXPECT_TRUE(again.persistent());
        EXPECT_EQ(again.GetInt("Coins"), coins);
        EXPECT_EQ(again.GetInt("PrivacyPolicy"), 1);
        // "Sound" had no stored value to yield to, so the 0 set during the trouble must have
        // arrived. The default of 1 tells it from a missing key.
        EXPECT_EQ(again.GetInt("Sound", 1), 0);
    }
}

// A sound database that is not laid out as we write it is not ours to move or change.
TEST_F(PrefStoreTest, AForeignLayoutIsLeftAsFound) {
    sqlite3* db = nullptr;
    sqlite3_open(path_.c_str(), &db);
    // The table has the name the store uses but other columns, so checking for the table's name
    // alone would not be enough to recognise it.
    sqlite3_exec(db, "CREATE TABLE prefs(name TEXT, blob BLOB)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    const std::string before = ReadFile(path_);
    {
        PrefStore store(path_);
        EXPECT_FALSE(store.persistent());
        store.SetInt("Coins", 5);
        EXPECT_EQ(store.GetInt("Coins"), 5);
    }
    EXPECT_TRUE(MovedAside().empty());
    // Compared after the store is gone, so the close must not have written the pending value
    // either.
    EXPECT_TRUE(ReadFile(path_) == before);
    EXPECT_EQ(Debug::Count("unexpected layout", LogLevel::Error), 1u);
}

TEST_F(PrefStoreTest, UnwritableFolderKeepsValuesInMemoryAndLogsOnce) {
    // A regular file in place of a parent folder makes the open fail whatever the user's rights;
    // permission bits would not stop root.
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

// A new player's file waits for the first change: a run that writes nothing leaves none, the
// first change makes it, and values another copy of the game stored meanwhile are kept.
TEST_F(PrefStoreTest, AFileMadeWhenWrittenAppearsWithTheFirstChange) {
    PrefStore::OpenOptions whenWritten;
    whenWritten.makeWhenWritten = true;
    {
        PrefStore idle(path_, whenWritten);
        // With makeWhenWritten the store counts as persistent before any file exists, and a Commit
        // with nothing to write succeeds without making one.
        EXPECT_TRUE(idle.persistent());
        EXPECT_FALSE(idle.waitingForFile());
        EXPECT_TRUE(idle.Commit());
    }
    EXPECT_FALSE(fs::exists(path_)) << "a run that wrote nothing made a file";

    PrefStore store(path_, whenWritten);
    // Set while no file exists, so the commit below meets a file that appeared after this store
    // was opened. It must add "Coins" to that file and also take in "Gems", which this store has
    // never read.
    store.SetInt("Coins", 12);
    {
        PrefStore other(path_);  // the other copy makes the file first
        other.SetInt("Gems", 3);
        ASSERT_TRUE(other.Commit());
    }
    EXPECT_TRUE(store.Commit());
    EXPECT_EQ(store.GetInt("Gems"), 3);
    PrefStore reopened(path_, whenWritten);
    EXPECT_EQ(reopened.GetInt("Coins"), 12);
    EXPECT_EQ(reopened.GetInt("Gems"), 3);
    EXPECT_EQ(Debug::Count("", LogLevel::Error), 0u);
}

TEST_F(PrefStoreTest, AFileMadeWhenWrittenInAnUnwritableFolderKeepsValuesInMemory) {
    WriteFile(dir_ / "blocker", "a file where the folder should be");
    const std::string path = (dir_ / "blocker" / "prefs.db").string();
    PrefStore::OpenOptions whenWritten;
    whenWritten.makeWhenWritten = true;
    PrefStore store(path, whenWritten);
    EXPECT_EQ(Debug::Count("", LogLevel::Error), 0u) << "nothing was written yet";
    for (int frame = 0; frame < 5; ++frame) {
        store.SetInt("Coins", frame);
        EXPECT_FALSE(store.Commit());
    }
    // Turns true only once a change could not be written; the idle store in the test above reports
    // false.
    EXPECT_TRUE(store.waitingForFile());
    EXPECT_EQ(store.GetInt("Coins"), 4);
    EXPECT_EQ(Debug::Count(path, LogLevel::Error), 1u);
}

// A child writes and commits frame after frame and is killed at an arbitrary moment. The store
// must open cleanly and hold exactly a committed prefix: every commit the child saw succeed,
// possibly the one under way, and each commit's values together.
TEST_F(PrefStoreTest, KillDuringWritesLeavesACommittedPrefix) {
    // The number the next child starts from. It carries over because all rounds use the same file,
    // so each round also reopens what the last kill left.
    int expectedNext = 1;
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        // The child leaves only through _exit or the kill. Returning from the test would run
        // TearDown in the child and delete the folder under the parent.
        if (pid == 0) {
            close(fds[0]);
            Debug::SetQuiet(true);
            PrefStore store(path_);
            for (int i = store.GetInt("n") + 1;; ++i) {
                // All values follow from i, so a commit stored only in part shows up: for i = 20,
                // "check" is 140, "half" is 10.0 and "slot0" is 20.
                store.SetInt("n", i);
                store.SetInt("check", i * 7);
                store.SetFloat("half", static_cast<float>(i) * 0.5f);
                store.SetInt("slot" + std::to_string(i % 10), i);
                if (!store.Commit()) _exit(3);
                // Sent only after Commit has succeeded, so each number the parent reads stands for
                // a finished commit.
                if (write(fds[1], &i, sizeof i) != sizeof i) _exit(4);
            }
        }
        // The parent must drop its copy of the write end, or the reading loop after the kill would
        // never see the end of the pipe.
        close(fds[1]);
        int seen = 0, value = 0;
        while (seen < expectedNext + 150 && read(fds[0], &value, sizeof value) == sizeof value) seen = value;
        // Waits 0, 700, 1400 and 2100 microseconds in the four rounds.
        usleep(static_cast<useconds_t>(round * 700));  // land the kill at different moments
        // Numbers may still lie in the pipe when the child dies; the loop that follows reads them,
        // so "seen" ends as the last commit reported.
        kill(pid, SIGKILL);
        while (read(fds[0], &value, sizeof value) == sizeof value) seen = value;
        close(fds[0]);
        int status = 0;
        // Waits until the child is really gone, so its file locks are released before the store is
        // opened again.
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with status " << status;

        Debug::Clear();
        PrefStore store(path_);
        ASSERT_TRUE(store.persistent());
        EXPECT_EQ(Debug::Count("", LogLevel::Error), 0u);
        int n = store.GetInt("n");
        EXPECT_GE(n, seen);
        // One more than reported is allowed, since the kill can land after a commit reached the
        // file but before its number was sent.
        EXPECT_LE(n, seen + 1);
        EXPECT_EQ(store.GetInt("check"), n * 7);
        EXPECT_EQ(store.GetFloat("half"), static_cast<float>(n) * 0.5f);
        for (int slot = 0; slot < 10; ++slot) {
            // Each slot holds the latest i with that last digit, so the ten values are the last
            // ten numbers. With n = 157, slot 7 holds 157 and slot 8 holds 148. The first round
            // reads past 150 commits, so no slot is still unset.
            int v = store.GetInt("slot" + std::to_string(slot));
            EXPECT_EQ(v % 10, slot);
            EXPECT_LE(v, n);
            EXPECT_GT(v, n - 10);
        }
        expectedNext = n + 1;
    }
}

}  // namespace

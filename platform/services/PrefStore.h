// PrefStore: the persistent key-value store of 32-bit ints and floats under case-sensitive text
// keys, kept in an SQLite file.
//
// Reads come from memory and see every write at once; writes wait until Commit(), which the
// engine calls at the end of each frame and which writes them all in one transaction. The file is
// in WAL mode, so a process killed at any moment loses at most the writes not yet committed and
// never damages what was committed.
//
// Bad files never stop the game, and a healthy file is never given up: only a file that SQLite
// itself reports as not a database or malformed is moved aside ("<file>.corrupt-<time>", byte for
// byte as found) with an error line, and the store starts empty. Any other trouble (a lock held by
// another process, a full disk, an I/O error, a folder that cannot be written) leaves the file
// alone: the store reads what it can (read-only if need be), keeps this run's changes in memory,
// logs once why, and tries the file again every so often during the run and at the next start.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

class PrefStore {
public:
    // How long opening waits for another process's lock, and how long a frame's commit may.
    static constexpr int kOpenBusyMs = 3000;
    static constexpr int kCommitBusyMs = 20;
    static constexpr int kRetryCommits = 120;  // about 2 s of frames between tries of a file in trouble
    static constexpr int kBusyRetryCommits = 15;  // a quarter second between tries of a busy file

    struct OpenOptions {
        const char* vfs = nullptr;  // the SQLite file layer by name (tests inject faults through one)
        int busyMs = kOpenBusyMs;   // how long opening waits for another process's lock
        // A file that is not there yet is made by the first commit that has something to write,
        // not by Open: a new player's start reads nothing from it, and one who writes nothing
        // leaves none behind. Its trouble (a folder that cannot be written) shows then.
        bool makeWhenWritten = false;
    };

    PrefStore() = default;  // in memory only until Open
    explicit PrefStore(const std::string& path) { Open(path); }
    PrefStore(const std::string& path, OpenOptions options) { Open(path, options); }
    ~PrefStore();  // commits what is pending
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // Commits and closes any file open before, then loads the file at `path` (creating it and
    // its folder when missing, the file at the first write with makeWhenWritten; an empty path
    // keeps it in memory). True when backed by the file.
    bool Open(const std::string& path) { return Open(path, OpenOptions{}); }
    bool Open(const std::string& path, OpenOptions options);
    // Commits and lets go of the file; the values stay readable in memory.
    void Close();

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every pending change in one transaction. True when they all reached the file (or
    // nothing was pending); false when the store is in memory only or the write failed. After a
    // failure the changes stay pending: a busy file is retried on the next commit, any other
    // trouble every kRetryCommits commits.
    bool Commit();

    bool persistent() const { return db_ != nullptr || makeWhenWritten_; }
    // A file is named but cannot be written now; this run's changes wait in memory for it.
    bool waitingForFile() const { return db_ == nullptr && !makeWhenWritten_ && !path_.empty() && !memoryOnly_; }
    bool hasPending() const { return deleteAllPending_ || !pending_.empty(); }
    // How many transactions reached the file so far (a page that mirrors the file elsewhere
    // copies it after each one).
    std::uint64_t writes() const { return writes_; }
    const std::string& path() const { return path_; }
    std::size_t size() const { return values_.size(); }

    // Every stored value in key order (the scripted driver's dump lists them).
    struct Entry {
        std::string key;
        bool isFloat = false;
        int intValue = 0;
        float floatValue = 0.0f;
    };
    std::vector<Entry> Entries() const {
        std::vector<Entry> out;
        for (const auto& [key, v] : values_) {
            Entry e{key, v.kind == Kind::Float};
            if (e.isFloat) std::memcpy(&e.floatValue, &v.bits, sizeof e.floatValue);
            else e.intValue = static_cast<int>(v.bits);
            out.push_back(std::move(e));
        }
        return out;
    }

private:
    enum class Kind : int { Int = 0, Float = 1 };
    struct Value {
        Kind kind;
        std::uint32_t bits;  // the int, or the float's bit pattern (keeps NaN and -0 exact)
    };
    using ValueMap = std::map<std::string, Value, std::less<>>;
    // Opened: readable and writable. ReadOnly: its values were read but it cannot be written now.
    // Corrupt: SQLite says it is not a database or is malformed. CantOpen: nothing could be read.
    enum class OpenResult { Opened, ReadOnly, Corrupt, CantOpen };

    void Put(std::string_view key, Value value);
    const Value* Find(std::string_view key) const;

    // Opens the file at path_ as Open does (a damaged one moved aside and replaced).
    OpenResult OpenFile(ValueMap& loaded, std::string& reason);
    bool MakeFileNow();
    OpenResult TryOpen(ValueMap& loaded, std::string& reason, int busyMs);
    OpenResult ReadValues(sqlite3* db, ValueMap& loaded, std::string& reason);
    OpenResult ReadOnlyFallback(ValueMap& loaded);
    // `creating`: the file was not there (it holds nothing yet).
    bool OpenForWriting(std::string& reason, int busyMs, bool creating);
    bool PrepareStatements(std::string& reason);
    void WaitForFile(const std::string& reason);
    void RetryFile();
    bool WritePending(int& errorCode, std::string& reason);
    bool MoveAside(std::string& movedTo, std::string& reason);
    void RecoverFromDamage(const std::string& reason);
    void CloseDb();

    std::string path_;
    ValueMap values_;
    std::map<std::string, std::optional<Value>, std::less<>> pending_;  // nullopt: delete
    bool deleteAllPending_ = false;
    bool loggedInMemory_ = false;
    bool loggedBusy_ = false;
    bool memoryOnly_ = false;       // no file will be tried again this run
    bool readStoredValues_ = false; // values_ started from what the file held
    bool makeWhenWritten_ = false;  // the file was not there: the first commit with changes makes it
    int commitsUntilRetry_ = 0;
    std::uint64_t writes_ = 0;
    int commitsUntilBusyRetry_ = 0;
    const char* vfs_ = nullptr;
    int openBusyMs_ = kOpenBusyMs;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
};

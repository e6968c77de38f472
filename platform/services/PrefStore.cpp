#include "platform/services/PrefStore.h"

#include <sqlite3.h>

#include <bit>
#include <cctype>
#include <climits>
#include <ctime>
#include <filesystem>

#include "platform/services/DataFolder.h"
#include "platform/services/Debug.h"

static_assert(sizeof(int) == 4 && sizeof(float) == 4, "preferences hold 32-bit ints and floats");

namespace fs = std::filesystem;

namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"   // 0 int, 1 float
    " value INTEGER NOT NULL"   // the int, or the float's bits
    ") WITHOUT ROWID";

bool IsDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

bool IsBusy(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

std::string ErrorText(sqlite3* db, int rc) {
    std::string text = sqlite3_errstr(rc);
    if (db) {
        const char* msg = sqlite3_errmsg(db);
        if (msg && text != msg) text += std::string(": ") + msg;
    }
    return text;
}

// Runs a statement that needs no parameters; returns the sqlite result code and the text of
// the first column of its first row (the answer of a PRAGMA).
int RunSimple(sqlite3* db, const char* sql, std::string* firstValue = nullptr) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    bool first = true;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (first && firstValue) {
            const unsigned char* t = sqlite3_column_text(stmt, 0);
            *firstValue = t ? reinterpret_cast<const char*>(t) : "";
        }
        first = false;
    }
    int finalRc = sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? finalRc : rc;
}

int StepOnce(sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string TimeStamp() {
    char buf[32];
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

}  // namespace

PrefStore::~PrefStore() { Close(); }

// ---- values in memory ----

const PrefStore::Value* PrefStore::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void PrefStore::Put(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), value);
    } else {
        it->second = value;
    }
    auto p = pending_.find(key);
    if (p == pending_.end()) {
        pending_.emplace(std::string(key), value);
    } else {
        p->second = value;
    }
}

int PrefStore::GetInt(std::string_view key, int defaultValue) const {
    const Value* v = Find(key);
    return (v && v->kind == Kind::Int) ? static_cast<int>(v->bits) : defaultValue;
}

float PrefStore::GetFloat(std::string_view key, float defaultValue) const {
    const Value* v = Find(key);
    return (v && v->kind == Kind::Float) ? std::bit_cast<float>(v->bits) : defaultValue;
}

void PrefStore::SetInt(std::string_view key, int value) {
    Put(key, {Kind::Int, static_cast<std::uint32_t>(value)});
}

void PrefStore::SetFloat(std::string_view key, float value) {
    Put(key, {Kind::Float, std::bit_cast<std::uint32_t>(value)});
}

bool PrefStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

void PrefStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    auto p = pending_.find(key);
    if (p == pending_.end()) {
        pending_.emplace(std::string(key), std::nullopt);
    } else {
        p->second = std::nullopt;
    }
}

void PrefStore::DeleteAll() {
    values_.clear();
    pending_.clear();
    deleteAllPending_ = true;
}

// ---- the file ----

namespace {

// "file:" URI of a path, for the read-only last resort that ignores locks and the WAL.
std::string ImmutableUri(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~') {
            uri.push_back(static_cast<char>(c));
        } else {
            uri.push_back('%');
            uri.push_back(hex[c >> 4]);
            uri.push_back(hex[c & 15]);
        }
    }
    return uri + "?immutable=1";
}

}  // namespace

bool PrefStore::Open(const std::string& path, OpenOptions options) {
    Close();
    path_ = path;
    vfs_ = options.vfs;
    openBusyMs_ = options.busyMs;
    values_.clear();
    pending_.clear();
    deleteAllPending_ = false;
    loggedInMemory_ = false;
    loggedBusy_ = false;
    readStoredValues_ = false;
    makeWhenWritten_ = false;
    memoryOnly_ = path.empty();
    if (memoryOnly_) return false;  // a store asked to stay in memory

    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) DataFolder::Ensure(parent.string());

    std::error_code ec;
    if (options.makeWhenWritten && fs::symlink_status(path_, ec).type() == fs::file_type::not_found) {
        readStoredValues_ = true;  // nothing stored: nothing to read
        makeWhenWritten_ = true;
        return true;
    }
    std::string reason;
    ValueMap loaded;
    const OpenResult result = OpenFile(loaded, reason);
    if (result == OpenResult::Opened || result == OpenResult::ReadOnly) {
        values_ = std::move(loaded);
        readStoredValues_ = true;
    }
    if (result == OpenResult::Opened) return true;
    WaitForFile(reason);
    return false;
}

PrefStore::OpenResult PrefStore::OpenFile(ValueMap& loaded, std::string& reason) {
    OpenResult result = TryOpen(loaded, reason, openBusyMs_);
    if (result != OpenResult::Corrupt) return result;
    std::string movedTo, moveReason;
    if (!MoveAside(movedTo, moveReason)) {
        reason += "; could not move it aside: " + moveReason;
        return OpenResult::CantOpen;
    }
    Debug::LogError("Preferences: the preference file " + path_ + " could not be read (" + reason + "); moved it to " +
                    movedTo + " and starting with empty preferences");
    loaded.clear();
    result = TryOpen(loaded, reason, openBusyMs_);
    return result == OpenResult::Corrupt ? OpenResult::CantOpen : result;
}

// The file a new player's start did not find, made for the first changes to write. Should it
// have appeared meanwhile (another copy of the game), this run's changes go on top of it.
bool PrefStore::MakeFileNow() {
    makeWhenWritten_ = false;
    ValueMap stored;
    std::string reason;
    const OpenResult result = OpenFile(stored, reason);
    if (result != OpenResult::Opened) {
        WaitForFile(reason);
        return false;
    }
    if (deleteAllPending_) stored.clear();
    for (const auto& [key, value] : pending_) {
        if (value) stored[key] = *value;
        else stored.erase(key);
    }
    values_ = std::move(stored);
    return true;
}

// Reads the stored values through `db` (any connection), after SQLite's own check of the file.
PrefStore::OpenResult PrefStore::ReadValues(sqlite3* db, ValueMap& loaded, std::string& reason) {
    auto failed = [&](int rc) {
        reason = ErrorText(db, rc);
        return IsDamage(rc) ? OpenResult::Corrupt : OpenResult::CantOpen;
    };
    std::string check;
    int rc = RunSimple(db, "PRAGMA quick_check", &check);
    if (rc != SQLITE_OK) return failed(rc);
    if (check != "ok") {
        reason = "malformed: " + check;
        return OpenResult::Corrupt;
    }
    std::string tables;
    rc = RunSimple(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", &tables);
    if (rc != SQLITE_OK) return failed(rc);
    loaded.clear();
    if (tables == "0") return OpenResult::Opened;  // nothing stored yet

    sqlite3_stmt* select = nullptr;
    rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &select, nullptr);
    if (rc != SQLITE_OK) {
        if (IsDamage(rc)) return failed(rc);
        // A sound database whose table is not laid out as we write it: not ours to move or change.
        reason = "unexpected layout: " + ErrorText(db, rc);
        return OpenResult::CantOpen;
    }
    std::size_t malformed = 0;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        if (sqlite3_column_type(select, 0) != SQLITE_TEXT || sqlite3_column_type(select, 1) != SQLITE_INTEGER ||
            sqlite3_column_type(select, 2) != SQLITE_INTEGER) {
            ++malformed;
            continue;
        }
        const char* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        int keyBytes = sqlite3_column_bytes(select, 0);
        sqlite3_int64 kind = sqlite3_column_int64(select, 1);
        sqlite3_int64 value = sqlite3_column_int64(select, 2);
        if (kind == 0 && value >= INT32_MIN && value <= INT32_MAX) {
            loaded[std::string(key, keyBytes)] = {Kind::Int, static_cast<std::uint32_t>(static_cast<int>(value))};
        } else if (kind == 1 && value >= 0 && value <= UINT32_MAX) {
            loaded[std::string(key, keyBytes)] = {Kind::Float, static_cast<std::uint32_t>(value)};
        } else {
            ++malformed;
        }
    }
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) {
        loaded.clear();
        return failed(rc);
    }
    if (malformed > 0) {
        Debug::LogError("Preferences: ignored " + std::to_string(malformed) + " malformed entries in " + path_);
    }
    return OpenResult::Opened;
}

// Looks at the file without changing it, then opens it for writing. A file that is sound but
// cannot be written now gives ReadOnly with its values.
PrefStore::OpenResult PrefStore::TryOpen(ValueMap& loaded, std::string& reason, int busyMs) {
    CloseDb();
    loaded.clear();
    std::error_code ec;
    // Anything but a plain "no such file" (even an error asking) counts as a file to look at first.
    const bool exists = fs::symlink_status(path_, ec).type() != fs::file_type::not_found;
    if (exists) {
        sqlite3* look = nullptr;
        int rc = sqlite3_open_v2(path_.c_str(), &look, SQLITE_OPEN_READONLY, vfs_);
        OpenResult seen = OpenResult::CantOpen;
        if (rc == SQLITE_OK) {
            sqlite3_extended_result_codes(look, 1);
            sqlite3_busy_timeout(look, busyMs);
            // Closing must not fold a log into a file that may be moved aside as found.
            sqlite3_db_config(look, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            seen = ReadValues(look, loaded, reason);
        } else {
            reason = ErrorText(look, rc);
            if (IsDamage(rc)) seen = OpenResult::Corrupt;
        }
        sqlite3_close_v2(look);
        if (seen == OpenResult::Corrupt) return OpenResult::Corrupt;
        if (seen == OpenResult::CantOpen) return ReadOnlyFallback(loaded);  // the reason stays the usual way's
    }
    std::string writeReason;
    if (!OpenForWriting(writeReason, busyMs, !exists)) {
        reason = writeReason;
        return exists ? OpenResult::ReadOnly : OpenResult::CantOpen;
    }
    // Read again through the writing connection, so no change of another process slips between.
    ValueMap fresh;
    std::string readReason;
    if (ReadValues(db_, fresh, readReason) == OpenResult::Opened) loaded = std::move(fresh);
    return OpenResult::Opened;
}

// The file could not be read the usual way (locked, its log unreachable, a read-only medium):
// read the main file as it stands, ignoring locks and the log, to know the stored values.
PrefStore::OpenResult PrefStore::ReadOnlyFallback(ValueMap& loaded) {
    sqlite3* look = nullptr;
    const std::string uri = ImmutableUri(path_);
    int rc = sqlite3_open_v2(uri.c_str(), &look, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, vfs_);
    OpenResult result = OpenResult::CantOpen;
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(look, 1);
        std::string ignored;
        // A file read past its locks may be mid-write: nothing seen this way counts as damage.
        if (ReadValues(look, loaded, ignored) == OpenResult::Opened) result = OpenResult::ReadOnly;
    }
    sqlite3_close_v2(look);
    if (result != OpenResult::ReadOnly) loaded.clear();
    return result;
}

bool PrefStore::OpenForWriting(std::string& reason, int busyMs, bool creating) {
    auto fail = [&](int rc) {
        reason = ErrorText(db_, rc);
        CloseDb();
        return false;
    };
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, vfs_);
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, busyMs);
    if (sqlite3_db_readonly(db_, "main") == 1) {
        reason = "the file is read-only";
        CloseDb();
        return false;
    }
    // A file made now holds nothing yet: setting it up (the switch to WAL and the table) goes
    // without flushes to the disk, which held a new player's first frame for tens of milliseconds
    // on a busy disk. A power cut before anything is stored leaves at worst a damaged empty file,
    // which the next start moves aside like any damaged one.
    if (creating && (rc = RunSimple(db_, "PRAGMA synchronous=OFF")) != SQLITE_OK) return fail(rc);
    std::string mode;
    rc = RunSimple(db_, "PRAGMA journal_mode=WAL", &mode);
    if (rc != SQLITE_OK) return fail(rc);
    if ((rc = RunSimple(db_, kSchema)) != SQLITE_OK) return fail(rc);
    // NORMAL keeps every committed transaction through a crash of the process (the OS still
    // holds the data) and never lets the file be damaged; only a power cut may drop the last one.
    if ((rc = RunSimple(db_, "PRAGMA synchronous=NORMAL")) != SQLITE_OK) return fail(rc);
    if (!PrepareStatements(reason)) {
        CloseDb();
        return false;
    }
    sqlite3_busy_timeout(db_, kCommitBusyMs);  // a frame waits only briefly; the commit is retried
    return true;
}

bool PrefStore::PrepareStatements(std::string& reason) {
    struct {
        sqlite3_stmt** stmt;
        const char* sql;
    } list[] = {
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
        {&upsert_,
         "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
         "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
        {&delete_, "DELETE FROM prefs WHERE key = ?1"},
        {&deleteAll_, "DELETE FROM prefs"},
    };
    for (auto& s : list) {
        int rc = sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr);
        if (rc != SQLITE_OK) {
            reason = ErrorText(db_, rc);
            return false;
        }
    }
    return true;
}

void PrefStore::CloseDb() {
    for (sqlite3_stmt** s : {&begin_, &commit_, &rollback_, &upsert_, &delete_, &deleteAll_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void PrefStore::Close() {
    if (waitingForFile() && hasPending()) commitsUntilRetry_ = 1;  // one last try before letting go
    Commit();
    CloseDb();
}

bool PrefStore::MoveAside(std::string& movedTo, std::string& reason) {
    std::string base = path_ + ".corrupt-" + TimeStamp();
    movedTo = base;
    std::error_code ec;
    for (int n = 2; fs::exists(fs::symlink_status(movedTo, ec)); ++n) movedTo = base + "-" + std::to_string(n);
    fs::rename(path_, movedTo, ec);
    if (ec) {
        reason = ec.message();
        return false;
    }
    // The log belongs to the damaged file: a fresh file must never replay it.
    std::error_code ignore;
    if (fs::exists(path_ + "-wal", ignore)) fs::rename(path_ + "-wal", movedTo + "-wal", ignore);
    fs::remove(path_ + "-shm", ignore);
    return true;
}

void PrefStore::WaitForFile(const std::string& reason) {
    CloseDb();
    commitsUntilRetry_ = kRetryCommits;
    if (loggedInMemory_) return;
    loggedInMemory_ = true;
    Debug::LogError("Preferences: cannot write the preference file " + path_ + " (" + reason +
                    "); keeping this run's changes in memory and trying the file again later");
}

// The file may be usable again: open it and fold what it holds together with this run's changes.
void PrefStore::RetryFile() {
    commitsUntilRetry_ = kRetryCommits;
    ValueMap stored;
    std::string reason;
    if (TryOpen(stored, reason, kCommitBusyMs) != OpenResult::Opened) {
        CloseDb();
        return;
    }
    if (readStoredValues_) {
        // What this run read was the file's: its changes go on top of what the file holds now.
        if (deleteAllPending_) stored.clear();
        for (const auto& [key, value] : pending_) {
            if (value) stored[key] = *value;
            else stored.erase(key);
        }
    } else {
        // Nothing could be read at the start, so this run's values may rest on defaults: what is
        // stored wins, and only keys the file does not hold are added.
        deleteAllPending_ = false;
        for (auto it = pending_.begin(); it != pending_.end();) {
            if (it->second && !stored.contains(it->first)) {
                stored[it->first] = *it->second;
                ++it;
            } else {
                it = pending_.erase(it);
            }
        }
        readStoredValues_ = true;
    }
    values_ = std::move(stored);
}

bool PrefStore::WritePending(int& errorCode, std::string& reason) {
    auto failed = [&](int rc) {
        errorCode = rc;
        reason = ErrorText(db_, rc);
        if (!sqlite3_get_autocommit(db_)) StepOnce(rollback_);
        return false;
    };
    int rc = StepOnce(begin_);
    if (rc != SQLITE_OK) return failed(rc);
    if (deleteAllPending_ && (rc = StepOnce(deleteAll_)) != SQLITE_OK) return failed(rc);
    for (const auto& [key, value] : pending_) {
        if (value) {
            sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            sqlite3_bind_int(upsert_, 2, static_cast<int>(value->kind));
            sqlite3_int64 stored = value->kind == Kind::Int ? sqlite3_int64{static_cast<int>(value->bits)}
                                                            : sqlite3_int64{value->bits};
            sqlite3_bind_int64(upsert_, 3, stored);
            rc = StepOnce(upsert_);
        } else {
            sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            rc = StepOnce(delete_);
        }
        if (rc != SQLITE_OK) return failed(rc);
    }
    rc = StepOnce(commit_);
    if (rc != SQLITE_OK) return failed(rc);
    ++writes_;
    return true;
}

bool PrefStore::Commit() {
    if (!hasPending()) return true;
    if (makeWhenWritten_ && !MakeFileNow()) return false;
    if (!db_) {
        if (memoryOnly_) {
            // In memory only: the values are already where reads find them.
            pending_.clear();
            deleteAllPending_ = false;
            return false;
        }
        if (--commitsUntilRetry_ > 0) return false;
        RetryFile();
        if (!db_) return false;
        if (!hasPending()) return true;
    }
    if (commitsUntilBusyRetry_ > 0 && --commitsUntilBusyRetry_ > 0) return false;
    int rc = SQLITE_OK;
    std::string reason;
    if (WritePending(rc, reason)) {
        pending_.clear();
        deleteAllPending_ = false;
        loggedBusy_ = false;
        commitsUntilBusyRetry_ = 0;
        if (loggedInMemory_) {
            loggedInMemory_ = false;
            Debug::Log("Preferences: the preference file " + path_ + " can be written again");
        }
        return true;
    }
    if (IsBusy(rc)) {
        if (!loggedBusy_) Debug::LogError("Preferences: the preference file is busy (" + reason + "); retrying");
        loggedBusy_ = true;
        commitsUntilBusyRetry_ = kBusyRetryCommits;  // frames must not each wait for the other process
        return false;
    }
    if (IsDamage(rc)) {
        RecoverFromDamage(reason);
        return persistent() && !hasPending();
    }
    WaitForFile(reason);
    return false;
}

// The file went bad under us: move it aside and write everything we hold into a fresh one.
void PrefStore::RecoverFromDamage(const std::string& reason) {
    CloseDb();
    pending_.clear();
    deleteAllPending_ = true;
    for (const auto& [key, value] : values_) pending_.emplace(key, value);
    std::string movedTo, moveReason;
    if (!MoveAside(movedTo, moveReason)) {
        WaitForFile(reason + "; could not move it aside: " + moveReason);
        return;
    }
    Debug::LogError("Preferences: the preference file " + path_ + " was damaged (" + reason + "); moved it to " +
                    movedTo + " and writing the preferences anew");
    ValueMap ignored;
    std::string openReason;
    if (TryOpen(ignored, openReason, kCommitBusyMs) != OpenResult::Opened) {
        WaitForFile(openReason);
        return;
    }
    int rc = SQLITE_OK;
    std::string writeReason;
    if (WritePending(rc, writeReason)) {
        pending_.clear();
        deleteAllPending_ = false;
    } else {
        WaitForFile(writeReason);
    }
}

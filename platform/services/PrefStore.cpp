#include "platform/services/PrefStore.h"

#include <sqlite3.h>

#include <bit>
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

bool PrefStore::Open(const std::string& path) {
    Close();
    path_ = path;
    values_.clear();
    pending_.clear();
    deleteAllPending_ = false;
    loggedInMemory_ = false;
    loggedBusy_ = false;
    if (path.empty()) return false;  // a store asked to stay in memory

    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) DataFolder::Ensure(parent.string());

    std::string reason;
    ValueMap loaded;
    OpenResult result = TryOpen(loaded, reason);
    if (result == OpenResult::Opened || result == OpenResult::ReadOnly) {
        values_ = std::move(loaded);
        if (result == OpenResult::Opened) return true;
        KeepInMemory(reason);
        return false;
    }
    std::error_code ec;
    bool exists = fs::exists(fs::symlink_status(path, ec));
    if (result == OpenResult::Corrupt || exists) {
        std::string movedTo, moveReason;
        if (MoveAside(movedTo, moveReason)) {
            Debug::LogError("Preferences: the preference file " + path + " could not be read (" + reason +
                            "); moved it to " + movedTo + " and starting with empty preferences");
            loaded.clear();
            if (TryOpen(loaded, reason) == OpenResult::Opened) return true;
        } else {
            reason += "; could not move it aside: " + moveReason;
        }
    }
    KeepInMemory(reason);
    return false;
}

PrefStore::OpenResult PrefStore::TryOpen(ValueMap& loaded, std::string& reason) {
    auto fail = [&](int rc, OpenResult kind) {
        reason = ErrorText(db_, rc);
        CloseDb();
        return IsDamage(rc) ? OpenResult::Corrupt : kind;
    };

    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(rc, OpenResult::CantOpen);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 20);  // another instance of the game may hold the file briefly

    bool readOnly = sqlite3_db_readonly(db_, "main") == 1;
    std::string check;
    rc = RunSimple(db_, "PRAGMA quick_check", &check);
    if (rc != SQLITE_OK) return fail(rc, OpenResult::CantOpen);
    if (check != "ok") {
        reason = "integrity check failed: " + check;
        CloseDb();
        return OpenResult::Corrupt;
    }

    rc = RunSimple(db_, kSchema);
    if (rc != SQLITE_OK && !(readOnly && (rc & 0xff) == SQLITE_READONLY)) return fail(rc, OpenResult::CantOpen);

    sqlite3_stmt* select = nullptr;
    rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &select, nullptr);
    if (rc != SQLITE_OK) {
        if (readOnly && (rc & 0xff) == SQLITE_ERROR) {
            // A read-only file without our table: nothing to load.
            reason = "the file is read-only";
            CloseDb();
            return OpenResult::ReadOnly;
        }
        // The table is there but not as we write it.
        reason = "unexpected layout: " + ErrorText(db_, rc);
        CloseDb();
        return OpenResult::Corrupt;
    }
    // Only now that the file is known to be ours may we change it (a file moved aside stays as
    // it was found).
    std::string mode;
    rc = RunSimple(db_, "PRAGMA journal_mode=WAL", &mode);
    if (rc != SQLITE_OK && !(readOnly && (rc & 0xff) == SQLITE_READONLY)) {
        sqlite3_finalize(select);
        return fail(rc, OpenResult::CantOpen);
    }
    // NORMAL keeps every committed transaction through a crash of the process (the OS still
    // holds the data) and never lets the file be damaged; only a power cut may drop the last one.
    rc = RunSimple(db_, "PRAGMA synchronous=NORMAL");
    if (rc != SQLITE_OK) {
        sqlite3_finalize(select);
        return fail(rc, OpenResult::CantOpen);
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
    if (rc != SQLITE_DONE) return fail(rc, OpenResult::CantOpen);
    if (malformed > 0) {
        Debug::LogError("Preferences: ignored " + std::to_string(malformed) + " malformed entries in " + path_);
    }

    if (readOnly) {
        reason = "the file is read-only";
        CloseDb();
        return OpenResult::ReadOnly;
    }
    if (!PrepareStatements(reason)) {
        CloseDb();
        return OpenResult::CantOpen;
    }
    return OpenResult::Opened;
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

void PrefStore::KeepInMemory(const std::string& reason) {
    CloseDb();
    pending_.clear();
    deleteAllPending_ = false;
    if (loggedInMemory_) return;
    loggedInMemory_ = true;
    Debug::LogError("Preferences: cannot write the preference file " + (path_.empty() ? "(none)" : path_) + " (" +
                    reason + "); keeping preferences in memory for this run");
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
    return true;
}

bool PrefStore::Commit() {
    if (!hasPending()) return true;
    if (!db_) {
        // In memory only: the values are already where reads find them.
        pending_.clear();
        deleteAllPending_ = false;
        return false;
    }
    int rc = SQLITE_OK;
    std::string reason;
    if (WritePending(rc, reason)) {
        pending_.clear();
        deleteAllPending_ = false;
        loggedBusy_ = false;
        return true;
    }
    if (IsBusy(rc)) {
        if (!loggedBusy_) Debug::LogError("Preferences: the preference file is busy (" + reason + "); retrying");
        loggedBusy_ = true;
        return false;
    }
    if (IsDamage(rc)) {
        RecoverFromDamage(reason);
        return persistent() && !hasPending();
    }
    KeepInMemory(reason);
    return false;
}

// The file went bad under us: move it aside and write everything we hold into a fresh one.
void PrefStore::RecoverFromDamage(const std::string& reason) {
    CloseDb();
    std::string movedTo, moveReason;
    if (!MoveAside(movedTo, moveReason)) {
        KeepInMemory(reason + "; could not move it aside: " + moveReason);
        return;
    }
    Debug::LogError("Preferences: the preference file " + path_ + " was damaged (" + reason + "); moved it to " +
                    movedTo + " and writing the preferences anew");
    ValueMap ignored;
    std::string openReason;
    if (TryOpen(ignored, openReason) != OpenResult::Opened) {
        KeepInMemory(openReason);
        return;
    }
    pending_.clear();
    deleteAllPending_ = false;
    for (const auto& [key, value] : values_) pending_.emplace(key, value);
    int rc = SQLITE_OK;
    std::string writeReason;
    if (WritePending(rc, writeReason)) {
        pending_.clear();
    } else {
        KeepInMemory(writeReason);
    }
}

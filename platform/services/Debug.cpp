/*
 * Sends each line to stderr, an optional log file and an in-memory history, under one mutex so
 * that threads cannot interleave them. Log, LogWarning and LogError all meet in Write, which
 * leaves the file to AppendToFile. Helpers that take a LogState& do not lock; their caller must
 * already hold the mutex. No file is written until SetLogFolder names a folder, and plain lines
 * may sit in the stdio buffer until Flush or the next warning or error.
 */
#include "platform/services/Debug.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <filesystem>
#include <mutex>

namespace {

struct LogState {
    std::mutex mutex;
    std::deque<LogEntry> lines;
    // Unset, empty or exactly "0" means not quiet; any other value silences stderr. It is read
    // once, when the state is built, and SetQuiet can change it later.
    bool quiet = [] {
        const char* q = std::getenv("KELVARO_QUIET");
        return q && *q && std::string_view(q) != "0";
    }();
    std::string filePath;
    std::FILE* file = nullptr;
    // A running total, so the size check in AppendToFile needs no file system query per line.
    std::size_t fileBytes = 0;
    bool unflushed = false;
    std::time_t stampedAt = -1;  // the second `stamp` shows: a burst of lines formats it once
    char stamp[32] = {};
    std::string line;  // the line being written, kept so a busy frame's lines reuse its memory
};

LogState& State() {
    // Never destroyed: lines may be logged from static destructors.
    static LogState* state = new LogState;
    return *state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Log: return "log";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "log";
}

// fclose writes out what is still buffered, so clearing `unflushed` loses track of nothing.
void CloseFile(LogState& s) {
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    s.fileBytes = 0;
    s.unflushed = false;
}

void OpenFile(LogState& s) {
    CloseFile(s);
    if (s.filePath.empty()) return;
    // "a" keeps the lines of earlier runs; "e" closes the descriptor on exec, so programs started
    // from here do not inherit it.
    s.file = std::fopen(s.filePath.c_str(), "ae");
    if (!s.file) return;  // a log we cannot write is not worth failing over
    std::error_code ec;
    auto size = std::filesystem::file_size(s.filePath, ec);
    // Existing content counts towards the size limit; an unknown size counts as 0.
    s.fileBytes = ec ? 0 : static_cast<std::size_t>(size);
}

void AppendToFile(LogState& s, LogLevel level, std::string_view text) {
    if (!s.file) return;
    const std::time_t now = std::time(nullptr);
    if (now != s.stampedAt) {
        std::tm tm{};
        localtime_r(&now, &tm);
        std::strftime(s.stamp, sizeof s.stamp, "%Y-%m-%d %H:%M:%S", &tm);
        s.stampedAt = now;
    }
    std::string& line = s.line;
    line.assign(s.stamp);
    line.append(" [").append(LevelName(level)).append("] ").append(text).push_back('\n');
    // If the limit were 1000, 990 bytes plus a 20-byte line would rotate first. The test for a
    // non-empty file lets a line longer than the whole limit go into an empty file instead of
    // rotating for nothing.
    if (s.fileBytes > 0 && s.fileBytes + line.size() > Debug::kMaxFileBytes) {
        CloseFile(s);
        std::error_code ec;
        // The rename replaces an earlier ".1", so one old file is kept. If it fails, OpenFile goes
        // on appending to the same file.
        std::filesystem::rename(s.filePath, s.filePath + ".1", ec);
        OpenFile(s);
        if (!s.file) return;
    }
    std::fwrite(line.data(), 1, line.size(), s.file);
    // Warnings and errors reach the disk at once, so they survive a crash right after; plain
    // lines wait for the end of the frame (Debug::Flush), not one write call each.
    if (level == LogLevel::Log) {
        s.unflushed = true;
    } else {
        std::fflush(s.file);
        s.unflushed = false;
    }
    s.fileBytes += line.size();
}

bool Matches(const LogEntry& e, std::string_view text) { return e.text.find(text) != std::string::npos; }

}  // namespace

void Debug::Log(std::string_view text) { Write(LogLevel::Log, text); }
void Debug::LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
void Debug::LogError(std::string_view text) { Write(LogLevel::Error, text); }

// Masking is one for one after the cut, so the result has at most maxChars + 3 bytes: "a\nb" shows
// as "a?b". The cast keeps bytes above 0x7f from looking negative and being masked as control
// characters.
std::string Debug::Printable(std::string_view text, std::size_t maxChars) {
    const bool cut = text.size() > maxChars;
    std::string shown(text.substr(0, maxChars));
    for (char& c : shown) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    }
    if (cut) shown += "...";
    return shown;
}

void Debug::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.quiet) {
        if (level == LogLevel::Log) {
            // A string_view need not end in a null, so the length is passed explicitly.
            std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
        } else {
            std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
        }
    }
    // Quiet affects stderr only; the file and the history still get the line.
    AppendToFile(s, level, text);
    if (s.lines.size() >= kMaxLines) {
        // A full history drops its oldest line; its text's memory holds the new one.
        LogEntry entry = std::move(s.lines.front());
        s.lines.pop_front();
        entry.level = level;
        entry.text.assign(text);
        s.lines.push_back(std::move(entry));
    } else {
        s.lines.push_back({level, std::string(text)});
    }
}

void Debug::Flush() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.file || !s.unflushed) return;
    std::fflush(s.file);
    s.unflushed = false;
}

std::vector<LogEntry> Debug::Lines() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // A copy made under the lock, so the caller can walk it while other threads log.
    return {s.lines.begin(), s.lines.end()};
}

// Must not lock here: Count takes the mutex, which is not recursive.
bool Debug::Contains(std::string_view text) { return Count(text) > 0; }

// Counts lines, not occurrences: a line "aa aa" adds 1 for "aa". An empty text matches every line.
std::size_t Debug::Count(std::string_view text) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::size_t n = 0;
    for (const auto& e : s.lines) n += Matches(e, text) ? 1 : 0;
    return n;
}

std::size_t Debug::Count(std::string_view text, LogLevel level) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::size_t n = 0;
    for (const auto& e : s.lines) n += (e.level == level && Matches(e, text)) ? 1 : 0;
    return n;
}

void Debug::Clear() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Empties the history only; the log file keeps its lines.
    s.lines.clear();
}

void Debug::SetQuiet(bool quiet) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.quiet = quiet;
}

bool Debug::quiet() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return s.quiet;
}

void Debug::SetLogFolder(const std::string& folder) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::string path = folder.empty() ? std::string() : (std::filesystem::path(folder) / "kelvaro.log").string();
    // The same folder with its file open changes nothing, but a file that failed to open earlier
    // is tried again. An empty folder ends file logging, as OpenFile closes the old file and stops
    // at the empty path.
    if (path == s.filePath && (s.file || path.empty())) return;
    s.filePath = path;
    OpenFile(s);
}

std::string Debug::logFilePath() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // The chosen path, even if the file could not be opened; empty when no folder is set.
    return s.filePath;
}

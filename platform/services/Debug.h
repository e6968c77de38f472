// Debug: the game's log. Plain and error lines go to standard error, to a size-capped file in
// the data folder (once one is known) and to an in-memory list that tests read.
//
// Works without an engine (tests, early start-up): until a log folder is set there is no file.
// KELVARO_QUIET=1 in the environment (or SetQuiet(true)) keeps standard error silent.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

enum class LogLevel { Log, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

class Debug {
public:
    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);
    static void Write(LogLevel level, std::string_view text);
    // Writes out the log file's buffered lines (the engine does at the end of every frame).
    static void Flush();
    // Text from outside the game (a file, a setting, a script line) as it may be shown in a log
    // line: control characters become '?', so it cannot forge or break lines, and anything past
    // maxChars is cut with "...".
    static std::string Printable(std::string_view text, std::size_t maxChars = 120);

    // The lines logged so far (the oldest are dropped past kMaxLines).
    static std::vector<LogEntry> Lines();
    // True when some line contains `text`; Count gives how many do (optionally of one level).
    static bool Contains(std::string_view text);
    static std::size_t Count(std::string_view text);
    static std::size_t Count(std::string_view text, LogLevel level);
    static void Clear();

    static void SetQuiet(bool quiet);
    static bool quiet();

    // Appends to <folder>/kelvaro.log from now on; an empty folder stops the file. The file is
    // moved to kelvaro.log.1 once it would grow past kMaxFileBytes, so the log never takes more
    // than about twice that.
    static void SetLogFolder(const std::string& folder);
    static std::string logFilePath();

    static constexpr std::size_t kMaxLines = 20000;
    static constexpr std::size_t kMaxFileBytes = 1 << 20;
};

// The kelvaro executable's command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct RuntimeOptions {
    bool headless = false;
    std::string script;     // file, or "-" for standard input; empty: none
    int width = 540;        // --size WxH: the window (or headless frame) in pixels
    int height = 960;
    bool sizeGiven = false;
    std::string dataDir;
    unsigned long long seed = 0;
    bool seedGiven = false;
    bool offline = false;
    std::string scene;      // name or build position; empty: position 0
    std::string record;     // with a window: write the session's input here as a script
    bool hapticNudge = false;  // --haptic-nudge or KELVARO_HAPTIC_NUDGE=1
    bool listScenes = false;   // print the scenes of the build, one a line, and exit
    bool help = false;
    bool version = false;
};

// Parses argv[1..]; on a bad option returns nothing and sets `error`.
std::optional<RuntimeOptions> ParseRuntimeOptions(const std::vector<std::string>& args, std::string& error);
std::string RuntimeUsage();

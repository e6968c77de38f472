/*
 * Turns the command line into a RuntimeOptions. It starts from the struct's defaults, applies the
 * environment variable, then reads the words from left to right, so a repeated option that takes a
 * value keeps the last one. The first word that cannot be used ends the parse with an empty result
 * and a message in `error`, which is left untouched on success. RuntimeUsage is a separate text,
 * so a change to the options must be made there as well.
 */
#include "platform/desktop/RuntimeOptions.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

namespace {
bool ParseSize(const std::string& s, int& w, int& h) {
    const auto x = s.find_first_of("xX");
    if (x == std::string::npos) return false;
    const char* b = s.data();
    // Each number must fill its side of the x: the end pointer checks refuse "540x960x2" and "540
    // x960", and an empty side fails to parse. w can already be overwritten when h turns out bad,
    // so the caller has to drop its options on false.
    auto r1 = std::from_chars(b, b + x, w);
    auto r2 = std::from_chars(b + x + 1, b + s.size(), h);
    return r1.ec == std::errc{} && r1.ptr == b + x && r2.ec == std::errc{} && r2.ptr == b + s.size() &&
           w >= 16 && h >= 16 && w <= 8192 && h <= 8192;
}
}  // namespace

std::optional<RuntimeOptions> ParseRuntimeOptions(const std::vector<std::string>& args, std::string& error) {
    RuntimeOptions o;
    // Only the exact value "1" turns this on. The option below can still turn it on when the
    // variable says otherwise, but no option turns it off.
    if (const char* nudge = std::getenv("KELVARO_HAPTIC_NUDGE")) o.hapticNudge = std::strcmp(nudge, "1") == 0;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next word as it stands, even one that starts with dashes, and moves i past it
        // so the loop does not read it as an option.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = "option " + a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--script") {
            if (!value(o.script)) return std::nullopt;
            if (o.script.empty()) {
                error = "--script wants a file (or \"-\" for standard input), not an empty name";
                return std::nullopt;
            }
        } else if (a == "--size") {
            if (!value(v)) return std::nullopt;
            if (!ParseSize(v, o.width, o.height)) {
                error = "--size wants WIDTHxHEIGHT in pixels (16 to 8192), e.g. 540x960, not \"" + v + "\"";
                return std::nullopt;
            }
            // Tells a size that was asked for from the default, even when both are 540x960.
            o.sizeGiven = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
            if (o.dataDir.empty()) {
                error = "--data-dir wants a folder; an empty name would quietly mean the default one";
                return std::nullopt;
            }
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            auto r = std::from_chars(v.data(), v.data() + v.size(), o.seed);
            // Parsing stops at the first character that is not a digit, so "12abc" is caught by
            // the pointer check; a minus sign or a number too large for the type is caught by the
            // error code.
            if (r.ec != std::errc{} || r.ptr != v.data() + v.size()) {
                error = "--seed wants a whole number, not \"" + v + "\"";
                return std::nullopt;
            }
            o.seedGiven = true;
        } else if (a == "--offline") {
            o.offline = true;
        } else if (a == "--scene") {
            if (!value(o.scene)) return std::nullopt;
            if (o.scene.empty()) {
                error = "--scene wants a scene name or build position, not an empty word";
                return std::nullopt;
            }
        } else if (a == "--record") {
            if (!value(o.record)) return std::nullopt;
        } else if (a == "--haptic-nudge") {
            o.hapticNudge = true;
        } else if (a == "--list-scenes") {
            o.listScenes = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else {
            // Names must match exactly and loose words are not accepted, so "--size=540x960" ends
            // here too.
            error = "unknown option \"" + a + "\" (see --help)";
            return std::nullopt;
        }
    }
    // Checked after the loop so that the order of the two options does not matter.
    if (o.headless && !o.record.empty()) {
        error = "--record needs a window (it records a player's input); leave out --headless";
        return std::nullopt;
    }
    return o;
}

std::string RuntimeUsage() {
    // The literals join into one string. The default size is written out here, so it must change
    // together with the defaults in RuntimeOptions.
    return
        "Usage: kelvaro [options]\n"
        "  --headless         run without a window or sound device, at a fixed step of 1/60 s,\n"
        "                     advancing only as the script says\n"
        "  --script FILE      play a script (\"-\" reads standard input); exit 0 when every expect\n"
        "                     held, 1 at the first that did not, 2 for a line that cannot be read\n"
        "  --size WxH         window or frame size in pixels (default 540x960)\n"
        "  --data-dir DIR     keep preferences and the log in DIR\n"
        "  --seed N           seed the game's random source (replays need the same seed)\n"
        "  --offline          the device reports no network\n"
        "  --scene NAME|POS   start in this scene instead of build position 0\n"
        "  --record FILE      with a window: write the session's input to FILE as a script\n"
        "  --haptic-nudge     nudge the screen for rigid and success haptics\n"
        "                     (also KELVARO_HAPTIC_NUDGE=1)\n"
        "  --list-scenes      print the scenes, one a line: POSITION NAME KIND\n"
        "  --help, --version\n"
        "Script lines (window pixels of --size, origin top left; # starts a comment):\n"
        "  wait SECONDS | frames N | tap X Y | press X Y | move X Y | release\n"
        "  touch ID down|move|up X Y | key NAME | pause | resume | click NAME\n"
        "  screenshot FILE.png | dump\n"
        "  expect scene NAME | active NAME | inactive NAME | text NAME TEXT | pref KEY VALUE\n"
        "  expect log TEXT | played CLIP | haptic KIND\n";
}

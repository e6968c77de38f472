// The scripted driver: a small line language that plays the game frame by frame and checks what
// it sees. Parsing needs nothing; running needs a ScriptHost (the desktop runtime, headless or
// windowed) and a current engine to check expectations against.
//
// Lines (coordinates are window pixels of the script's window size, origin top left; a '#' at
// the start of a word begins a comment; a word may be "double quoted" to hold spaces):
//   wait SECONDS | frames N
//   tap X Y | press X Y | move X Y | release
//   touch ID down|move|up X Y
//   key NAME | pause | resume | hide | show | click NAME
//   screenshot FILE.png | dump | forget
//   expect scene NAME | active NAME | inactive NAME | text NAME TEXT | pref KEY VALUE
//   expect log TEXT | nolog TEXT | played CLIP | heard CLIP | unheard CLIP | haptic KIND | nohaptic KIND
//   expect picture NAME TEXT
// A tap and a key are down for one frame and up the next (two frames in all), so what they
// cause can be checked at once.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/Input.h"
#include "platform/services/Haptics.h"

struct ScriptCommand {
    enum class Op { Wait, Frames, Tap, Press, Move, Release, Touch, Key, Pause, Resume, Hide, Show, Click, Screenshot, Expect, Dump,
                    Forget };
    enum class Expect { Scene, Active, Inactive, Text, Pref, Log, NoLog, Played, Heard, Unheard, Haptic, NoHaptic, Picture };
    enum class FingerPhase { Down, Move, Up };

    Op op = Op::Frames;
    int line = 0;          // 1-based line in the source
    std::string source;    // the line as written (for messages)
    int frames = 0;        // Wait (converted at 60 frames a second) and Frames
    glm::vec2 pos{0.0f};   // Tap, Press, Move, Touch
    int finger = 0;        // Touch
    FingerPhase phase = FingerPhase::Down;
    KeyCode key = KeyCode::None;
    Expect expect = Expect::Scene;
    HapticKind haptic = HapticKind::Selection;
    std::string arg;       // name, key, file, text, clip
    std::string arg2;      // text of `expect text` and `expect picture`, value of `expect pref`
};

struct Script {
    std::string name;  // file name for messages
    std::vector<ScriptCommand> commands;
};

struct ScriptError {
    int line = 0;
    std::string message;  // "<name>:<line>: <what is wrong>: <the line>"
};

// Reads a whole script; the first line that cannot be read is an error.
std::optional<Script> ParseScript(const std::string& text, const std::string& name, ScriptError& error);

// What the driver needs of a runtime. Positions are window pixels of the script's window.
class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    virtual void StepFrames(int frames) = 0;
    virtual void PointerDown(glm::vec2 windowPx) = 0;
    virtual void PointerMove(glm::vec2 windowPx) = 0;
    virtual void PointerUp() = 0;
    virtual void FingerEvent(int finger, ScriptCommand::FingerPhase phase, glm::vec2 windowPx) = 0;
    virtual void KeyEvent(KeyCode key, bool down) = 0;
    // The pause and resume events (the window loses or gets back its focus).
    virtual void SetPaused(bool paused) = 0;
    // The game goes out of sight (minimised, hidden, sent to the background; it pauses) or
    // comes back into sight (it resumes).
    virtual void SetHidden(bool hidden) = 0;
    // Engine screen pixels (origin bottom left) to the script's window pixels.
    virtual glm::vec2 ScreenToScriptWindow(glm::vec2 screenPx) const = 0;
    virtual bool Screenshot(const std::string& path, std::string& error) = 0;
};

struct ScriptResult {
    int status = 0;       // 0 every expect held, 1 one did not (or a click found nothing), 2 unreadable
    std::string message;  // for status 1/2: the line and what was seen
};

// Runs every command in order; stops at the first failure. `dump` writes to `out`.
ScriptResult RunScript(const Script& script, ScriptHost& host, std::ostream& out);

// Checks one expectation against the current engine; on failure `seen` says what was there.
bool CheckExpectation(const ScriptCommand& c, std::string& seen);

// The current engine's state as text: the active scene, every active object with its screen
// rectangle (window pixels of the host) and tag, and every preference.
std::string DumpState(const ScriptHost& host);

// Where `click NAME` taps: the centre of the first active object named NAME that takes pointer
// events (a raycast-target UI graphic, or an enabled 2D or 3D collider), in engine screen pixels.
bool FindClickTarget(const std::string& name, glm::vec2& screenPx, std::string& why);

// A word of a script line, quoted when it would not read back as one word.
std::string QuoteScriptWord(const std::string& word);

// The scripted driver: parsing, running, expectations, the dump and click targets.
#include "platform/desktop/ScriptDriver.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderers.h"
#include "platform/render/Texture2D.h"
#include "platform/render/UI.h"
#include "platform/services/Debug.h"
#include "platform/services/PrefStore.h"
#include "platform/services/Preferences.h"

namespace {

// Waits are turned into frame counts at this rate while parsing, so a run is measured in frames,
// not in clock time: "wait 0.5" becomes 30 frames.
constexpr int kFramesPerSecond = 60;

// Splits a line into words: whitespace separates, "double quotes" group (\" and \\ escape inside),
// a '#' at the start of a word ends the line. `rest` gets the raw text after the n-th word, for
// commands whose last argument is free text.
struct Words {
    // The three lists run in parallel: index i is the same word in each. This one holds the text
    // with quotes and escapes already resolved, while `starts` points into the raw line, at the
    // opening quote of a quoted word.
    std::vector<std::string> words;
    std::vector<size_t> starts;  // where each word begins in the line
    std::vector<bool> quoted;
    size_t end = 0;              // end of the meaningful text (before a comment)
};

// Appends to `out`, so it wants a fresh Words. On false, `error` says why and `out` holds only the
// words before the bad one. A '\r' counts as a blank, so lines ending in CRLF read the same as
// others.
bool SplitWords(const std::string& line, Words& out, std::string& error) {
    size_t i = 0;
    const size_t n = line.size();
    out.end = n;
    while (i < n) {
        while (i < n && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        if (i >= n) break;
        // Tested only where a word begins, so a#b is one word and "#1" in quotes is a word too.
        if (line[i] == '#') {
            out.end = i;
            break;
        }
        std::string w;
        const size_t start = i;
        bool quoted = false;
        if (line[i] == '"') {
            quoted = true;
            ++i;
            bool closed = false;
            while (i < n) {
                char c = line[i++];
                // A backslash before any other character is kept as it stands, so "a\b" keeps its
                // backslash while "a\"b" gives a"b.
                if (c == '\\' && i < n && (line[i] == '"' || line[i] == '\\')) {
                    w += line[i++];
                } else if (c == '"') {
                    closed = true;
                    break;
                } else {
                    w += c;
                }
            }
            if (!closed) {
                error = "a quoted word is not closed";
                return false;
            }
            // After the closing quote only a blank or the end of the line may follow. Without this
            // check "a"b would silently split into two words.
            if (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
                error = "a quoted word runs into the next";
                return false;
            }
        } else {
            while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') w += line[i++];
        }
        out.words.push_back(std::move(w));
        out.starts.push_back(start);
        out.quoted.push_back(quoted);
    }
    // Trailing blanks before a comment do not belong to free text.
    while (out.end > 0 && (line[out.end - 1] == ' ' || line[out.end - 1] == '\t' || line[out.end - 1] == '\r'))
        --out.end;
    return true;
}

// Free text from word `from` on: one quoted word as it stands, or the raw rest of the line.
bool RestText(const std::string& line, const Words& w, size_t from, std::string& out) {
    // Leaves no reason behind when it fails, so callers check the argument count first and give
    // their own message.
    if (from >= w.words.size()) return false;
    // Only a quoted word that ends the line loses its quotes. With more words after it, as in "a"
    // b, the raw text is taken, quotes included.
    if (w.quoted[from] && from + 1 == w.words.size()) {
        out = w.words[from];
        return true;
    }
    // Cut from the raw line rather than joined from the words, so inner spacing survives: from
    // "expect log one  two # note" comes "one  two", with both blanks and without the comment.
    out = line.substr(w.starts[from], w.end - w.starts[from]);
    return true;
}

bool ParseNumber(const std::string& s, double& v) {
    const char* b = s.data();
    const char* e = b + s.size();
    auto r = std::from_chars(b, e, v);
    return r.ec == std::errc{} && r.ptr == e && std::isfinite(v);
}

// Whole numbers only: "3.5" stops at the point and fails, and a value too large for int fails
// through r.ec.
bool ParseInt(const std::string& s, int& v) {
    const char* b = s.data();
    const char* e = b + s.size();
    auto r = std::from_chars(b, e, v);
    return r.ec == std::errc{} && r.ptr == e;
}

// Matches without regard to case by lowering both names. Only the kinds listed in the loop can be
// written in a script, so a new kind has to be added there. `kind` is left alone when nothing
// matches.
bool ParseHaptic(std::string name, HapticKind& kind) {
    // The lambda takes unsigned char because tolower is undefined for negative values, which a
    // plain char may hold.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    for (HapticKind k : {HapticKind::Selection, HapticKind::Success, HapticKind::SoftImpact, HapticKind::RigidImpact,
                         HapticKind::Transient}) {
        std::string n = Haptics::KindName(k);
        std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return std::tolower(c); });
        if (n == name) {
            kind = k;
            return true;
        }
    }
    return false;
}

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// Parses one non-empty line into `c`; false with `why` when it cannot be read.
bool ParseLine(const std::string& line, ScriptCommand& c, bool& empty, std::string& why) {
    Words w;
    empty = false;
    if (!SplitWords(line, w, why)) return false;
    // A blank or comment-only line is a success with `empty` set. `c` is not filled then, and the
    // caller must not store it.
    if (w.words.empty()) {
        empty = true;
        return true;
    }
    const auto& a = w.words;
    const std::string& cmd = a[0];
    const size_t argc = a.size() - 1;
    // Compares the count without the command word itself and fills `why` on a mismatch, so callers
    // can just return false.
    auto wantArgs = [&](size_t n) {
        if (argc == n) return true;
        why = cmd + " takes " + std::to_string(n) + (n == 1 ? " argument" : " arguments") + ", got " +
              std::to_string(argc);
        return false;
    };
    // Reads a[i] and a[i + 1] without a bounds check, so wantArgs must have passed first. The
    // short-circuit in "!wantArgs(2) || !point(1)" relies on that order.
    auto point = [&](size_t i) {
        double x = 0, y = 0;
        if (!ParseNumber(a[i], x) || !ParseNumber(a[i + 1], y)) {
            why = "coordinates must be numbers, got \"" + a[i] + "\" \"" + a[i + 1] + "\"";
            return false;
        }
        c.pos = {static_cast<float>(x), static_cast<float>(y)};
        return true;
    };
    using Op = ScriptCommand::Op;
    if (cmd == "wait") {
        double s = 0;
        if (!wantArgs(1)) return false;
        // The limit of one day keeps the frame count at 5,184,000 or less, well inside an int.
        if (!ParseNumber(a[1], s) || s < 0 || s > 86400) {
            why = "wait wants seconds (0 or more), got \"" + a[1] + "\"";
            return false;
        }
        c.op = Op::Wait;
        // Rounds to the nearest frame: 0.01 s is 0.6 and becomes 1 frame, while 0.008 s is 0.48
        // and becomes none.
        c.frames = static_cast<int>(std::lround(s * kFramesPerSecond));
    } else if (cmd == "frames") {
        if (!wantArgs(1)) return false;
        if (!ParseInt(a[1], c.frames) || c.frames < 0 || c.frames > 86400 * kFramesPerSecond) {
            why = "frames wants a whole number of frames (0 or more), got \"" + a[1] + "\"";
            return false;
        }
        c.op = Op::Frames;
    } else if (cmd == "tap" || cmd == "press" || cmd == "move") {
        if (!wantArgs(2) || !point(1)) return false;
        c.op = cmd == "tap" ? Op::Tap : cmd == "press" ? Op::Press : Op::Move;
    } else if (cmd == "release" || cmd == "pause" || cmd == "resume" || cmd == "hide" || cmd == "show" ||
               cmd == "dump" || cmd == "forget") {
        if (!wantArgs(0)) return false;
        c.op = cmd == "release" ? Op::Release
               : cmd == "pause" ? Op::Pause
               : cmd == "resume" ? Op::Resume
               : cmd == "hide"   ? Op::Hide
               : cmd == "show"   ? Op::Show
               : cmd == "forget" ? Op::Forget
                                 : Op::Dump;
    } else if (cmd == "touch") {
        // The order is finger, phase, then the point, as in "touch 1 down 100 200".
        if (!wantArgs(4)) return false;
        if (!ParseInt(a[1], c.finger) || c.finger < 0) {
            why = "touch wants a finger id (0 or more), got \"" + a[1] + "\"";
            return false;
        }
        if (a[2] == "down") c.phase = ScriptCommand::FingerPhase::Down;
        else if (a[2] == "move") c.phase = ScriptCommand::FingerPhase::Move;
        else if (a[2] == "up") c.phase = ScriptCommand::FingerPhase::Up;
        else {
            why = "touch wants down, move or up, got \"" + a[2] + "\"";
            return false;
        }
        if (!point(3)) return false;
        c.op = Op::Touch;
    } else if (cmd == "key") {
        if (!wantArgs(1)) return false;
        // Names are resolved while parsing, so a misspelt key is reported before any step has run.
        // None doubles as "not found" and can't be pressed by name.
        c.key = KeyCodeFromName(a[1]);
        if (c.key == KeyCode::None) {
            why = "unknown key \"" + a[1] + "\"";
            return false;
        }
        c.op = Op::Key;
        c.arg = a[1];
    } else if (cmd == "click") {
        if (!wantArgs(1)) return false;
        c.op = Op::Click;
        c.arg = a[1];
    } else if (cmd == "screenshot") {
        if (!wantArgs(1)) return false;
        const std::string& f = a[1];
        // The shortest name allowed is like "a.png". Testing the size first also keeps f.size() -
        // 4 from wrapping below zero. The ending is compared with case, so ".PNG" is refused.
        if (f.size() < 5 || f.compare(f.size() - 4, 4, ".png") != 0) {
            why = "screenshot wants a file ending in .png, got \"" + f + "\"";
            return false;
        }
        c.op = Op::Screenshot;
        c.arg = f;
    } else if (cmd == "expect") {
        if (argc < 1) {
            why = "expect wants what to check: scene, active, inactive, text, pref, log, nolog, played, heard, unheard, "
                  "haptic, nohaptic or picture";
            return false;
        }
        c.op = Op::Expect;
        const std::string& k = a[1];
        using E = ScriptCommand::Expect;
        // Serves the expectations with a single argument. argc counts the kind as well, hence the
        // test for 2 and the argc - 1 in the message: "expect scene" alone reports 0.
        auto one = [&](E e) {
            if (argc != 2) {
                why = "expect " + k + " takes 1 argument, got " + std::to_string(argc - 1);
                return false;
            }
            c.expect = e;
            c.arg = a[2];
            return true;
        };
        if (k == "scene") return one(E::Scene);
        if (k == "active") return one(E::Active);
        if (k == "inactive") return one(E::Inactive);
        if (k == "played") return one(E::Played);
        if (k == "heard") return one(E::Heard);
        if (k == "unheard") return one(E::Unheard);
        if (k == "haptic" || k == "nohaptic") {
            // `one` has to come first, as it puts the name into c.arg for ParseHaptic to read. The
            // check later uses the decoded c.haptic.
            if (!one(k == "haptic" ? E::Haptic : E::NoHaptic)) return false;
            if (!ParseHaptic(c.arg, c.haptic)) {
                why = "unknown haptic \"" + c.arg + "\" (Selection, Success, SoftImpact, RigidImpact, Transient)";
                return false;
            }
            return true;
        }
        if (k == "pref") {
            if (argc != 3) {
                why = "expect pref takes a key and a value";
                return false;
            }
            double v = 0;
            // The number is parsed here only to refuse a bad one early. It stays as text in arg2,
            // and CheckExpectation parses it again without testing the result, relying on this
            // check.
            if (!ParseNumber(a[3], v)) {
                why = "expect pref wants a number, got \"" + a[3] + "\"";
                return false;
            }
            c.expect = E::Pref;
            c.arg = a[2];
            c.arg2 = a[3];
            return true;
        }
        if (k == "text" || k == "picture") {
            if (argc < 3) {
                why = "expect " + k + " takes a name and the text";
                return false;
            }
            c.expect = k == "text" ? E::Text : E::Picture;
            c.arg = a[2];
            // The wanted text starts at the fourth word: "expect text Score 10 points" looks at
            // Score for "10 points".
            return RestText(line, w, 3, c.arg2);
        }
        if (k == "log" || k == "nolog") {
            if (argc < 2) {
                why = "expect " + k + " takes the text to look for";
                return false;
            }
            c.expect = k == "log" ? E::Log : E::NoLog;
            return RestText(line, w, 2, c.arg);
        }
        why = "unknown expectation \"" + k + "\"";
        return false;
    } else {
        why = "unknown command \"" + cmd + "\"";
        return false;
    }
    return true;
}

// Gives a prefix like "demo:12: ", the same form ParseScript uses, so parse and run failures read
// alike.
std::string Where(const std::string& name, const ScriptCommand& c) {
    return name + ":" + std::to_string(c.line) + ": ";
}

// Rounds to whole pixels. Each value is rounded by itself, so x plus width may differ by one from
// the rounded right edge.
std::string Fmt(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(v));
    return buf;
}

// The first object of the loaded scenes with this name, active or not, in hierarchy order.
Ref<GameObject> FindAny(const std::string& name) {
    // The visitor returns false on a match, and the test after each root keeps a later root from
    // replacing the object found.
    Ref<GameObject> found;
    for (auto& root : AllRootObjects()) {
        root->VisitHierarchy(true, [&](const GameObject& go) {
            if (go.name() == name) {
                found = go.self();
                return false;
            }
            return true;
        });
        if (found) break;
    }
    return found;
}

// The screen rectangle (engine pixels, origin bottom left: min and max) of an object, when it has
// a UI rectangle, a collider, or a sprite; else a point at its position.
bool ScreenRect(const GameObject& go, glm::vec2& lo, glm::vec2& hi) {
    // The first shape that applies wins: the UI rectangle under a canvas, an enabled 2D collider,
    // an enabled box collider, a sprite, and last a bare point. False comes back only when the
    // camera is needed and there is none, so UI on a canvas works without one.
    auto t = go.transform();
    if (auto rt = RefCast<RectTransform>(t)) {
        // A RectTransform outside any canvas is not screen UI and goes on to the camera path
        // below.
        if (go.GetComponentInParent<Canvas>()) {
            glm::vec3 c[4];
            rt->GetWorldCorners(c);
            // Starts inside out, so the first corner sets both ends whatever its values are.
            lo = glm::vec2(1e30f);
            hi = glm::vec2(-1e30f);
            for (auto& p : c) {
                glm::vec2 s = Canvas::CanvasToScreen(glm::vec2(p));
                lo = glm::min(lo, s);
                hi = glm::max(hi, s);
            }
            return true;
        }
    }
    auto cam = Camera::main();
    if (!cam) return false;
    Bounds b;
    bool have = false;
    if (auto col = go.GetComponent<Collider2D>(); col && col->enabled()) {
        b = col->bounds();
        have = true;
    } else if (auto box = go.GetComponent<BoxCollider>(); box && box->enabled()) {
        b = box->bounds();
        have = true;
    } else if (auto sr = go.GetComponent<SpriteRenderer>(); sr && sr->sprite) {
        // A non-zero drawSize replaces the sprite's own size.
        glm::vec2 size = sr->drawSize != glm::vec2(0.0f) ? sr->drawSize : sr->sprite->sizeInUnits();
        glm::vec3 s = t->lossyScale();
        b.center = t->position();
        // abs keeps a mirrored object's extents positive: size 2 by 1 with scale (-3, 1) gives
        // extents 3 and 0.5. The sprite is flat, so z stays 0.
        b.extents = glm::abs(glm::vec3(size.x * s.x, size.y * s.y, 0.0f)) * 0.5f;
        have = true;
    }
    if (!have) {
        glm::vec3 p = cam->WorldToScreenPoint(t->position());
        // With no shape, both ends are the same point: a click goes exactly there and the dump
        // shows a rectangle of size 0 by 0.
        lo = hi = glm::vec2(p);
        return true;
    }
    lo = glm::vec2(1e30f);
    hi = glm::vec2(-1e30f);
    // The three low bits of i pick the sign on each axis; i = 5 is +x, -y, +z. All eight corners
    // are projected because a turned or perspective camera can make any of them the outermost on
    // screen.
    for (int i = 0; i < 8; ++i) {
        glm::vec3 corner = b.center + glm::vec3((i & 1) ? b.extents.x : -b.extents.x,
                                                (i & 2) ? b.extents.y : -b.extents.y,
                                                (i & 4) ? b.extents.z : -b.extents.z);
        glm::vec2 s = glm::vec2(cam->WorldToScreenPoint(corner));
        lo = glm::min(lo, s);
        hi = glm::max(hi, s);
    }
    return true;
}

// Decides which of several objects with one name a click may aim at. On a canvas it wants an
// enabled graphic that is a raycast target, its own or, for an enabled Selectable, one below it.
// An enabled collider counts for any object, on a canvas or not.
bool TakesPointerEvents(const GameObject& go) {
    if (RefCast<RectTransform>(go.transform()) && go.GetComponentInParent<Canvas>()) {
        for (auto& g : go.GetComponents<Graphic>())
            if (g->enabled() && g->raycastTarget) return true;
        // A control whose picture is a child: the child takes the tap on the control's behalf.
        if (auto sel = go.GetComponent<Selectable>(); sel && sel->enabled())
            for (auto& g : go.GetComponentsInChildren<Graphic>())
                if (g->enabled() && g->raycastTarget) return true;
    }
    if (auto c = go.GetComponent<Collider2D>(); c && c->enabled()) return true;
    if (auto b = go.GetComponent<BoxCollider>(); b && b->enabled()) return true;
    return false;
}

}  // namespace

// Parses the whole text before anything runs and stops at the first bad line, so a script with a
// mistake has no effect at all. Text without commands is not an error: it gives an empty script.
std::optional<Script> ParseScript(const std::string& text, const std::string& name, ScriptError& error) {
    Script script;
    script.name = name;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counts blank and comment lines too, so the number matches the line in the script's text.
        ++number;
        // A fresh command for each line, so no argument of one line carries over into the next.
        ScriptCommand c;
        bool empty = false;
        std::string why;
        if (!ParseLine(line, c, empty, why)) {
            error.line = number;
            error.message = name + ":" + std::to_string(number) + ": " + why + ": \"" + Debug::Printable(Trim(line), 80) + "\"";
            return std::nullopt;
        }
        if (empty) continue;
        c.line = number;
        // Keeps the line as written, comment included, for RunScript to quote when the step fails.
        c.source = Trim(line);
        script.commands.push_back(std::move(c));
    }
    return script;
}

// Looks once at the present state and never steps frames, so a script must wait beforehand for
// anything that takes time. `seen` is filled on failure, to tell what was found instead.
bool CheckExpectation(const ScriptCommand& c, std::string& seen) {
    using E = ScriptCommand::Expect;
    switch (c.expect) {
        case E::Scene: {
            Scene s = SceneManager::GetActiveScene();
            if (s.name == c.arg) return true;
            seen = "the active scene is \"" + s.name + "\" (position " + std::to_string(s.buildIndex) + ")";
            return false;
        }
        case E::Active: {
            if (GameObject::Find(c.arg)) return true;
            // An object that FindAny knows but Find does not is reported as hidden, which tells a
            // wrong state from a wrong name.
            seen = FindAny(c.arg) ? "\"" + c.arg + "\" is there but hidden" : "no object named \"" + c.arg + "\"";
            return false;
        }
        case E::Inactive: {
            // The object must exist: a name that is nowhere fails both "active" and "inactive".
            if (GameObject::Find(c.arg)) {
                seen = "\"" + c.arg + "\" is active";
                return false;
            }
            if (FindAny(c.arg)) return true;
            seen = "no object named \"" + c.arg + "\"";
            return false;
        }
        case E::Text: {
            Ref<GameObject> go = GameObject::Find(c.arg);
            // An active object is preferred; a hidden one of the same name is used only when there
            // is no other.
            if (!go) go = FindAny(c.arg);
            if (!go) {
                seen = "no object named \"" + c.arg + "\"";
                return false;
            }
            // The text may sit on a child, so a button can be named to check its label. The
            // comparison below is exact, case and blanks included.
            auto t = go->GetComponentInChildren<Text>(true);
            if (!t) {
                seen = "\"" + c.arg + "\" has no text";
                return false;
            }
            if (t->text == c.arg2) return true;
            seen = "the text is \"" + t->text + "\"";
            return false;
        }
        case E::Pref: {
            double want = 0;
            std::from_chars(c.arg2.data(), c.arg2.data() + c.arg2.size(), want);
            // Must come before the type test: a missing key would also return the two different
            // defaults and pass for a float.
            if (!Preferences::HasKey(c.arg)) {
                seen = "no preference \"" + c.arg + "\"";
                return false;
            }
            // A key read as the other type gives the default, so two defaults tell the type apart.
            const int i1 = Preferences::GetInt(c.arg, 0), i2 = Preferences::GetInt(c.arg, 1);
            // An int key holding 5 reads 5 both times. A float key reads 0 and 1, so the values
            // differ and the float branch below takes over.
            if (i1 == i2) {
                if (static_cast<double>(i1) == want) return true;
                seen = "\"" + c.arg + "\" is " + std::to_string(i1);
                return false;
            }
            const float f = Preferences::GetFloat(c.arg, 0.0f);
            // A float seldom equals the decimal typed in the script, 0.1 for one. The tolerance is
            // 0.00001 up to a size of 1 and grows with the value beyond that: for 200 it is 0.002.
            if (std::fabs(static_cast<double>(f) - want) <= 1e-5 * std::max(1.0, std::fabs(want))) return true;
            std::ostringstream o;
            o << "\"" << c.arg << "\" is " << f;
            seen = o.str();
            return false;
        }
        case E::Log: {
            if (Debug::Contains(c.arg)) return true;
            auto lines = Debug::Lines();
            seen = lines.empty() ? "the log is empty" : "the last log line is \"" + lines.back().text + "\"";
            return false;
        }
        case E::NoLog: {
            if (!Debug::Contains(c.arg)) return true;
            // The verdict is already made; this walk only finds the first matching line to quote.
            for (const auto& l : Debug::Lines())
                if (l.text.find(c.arg) != std::string::npos) {
                    seen = "a log line says \"" + l.text + "\"";
                    break;
                }
            return false;
        }
        case E::Played: {
            auto& audio = Engine::Current().Service<AudioService>();
            if (audio.HasPlayed(c.arg)) return true;
            const auto& played = audio.played();
            if (played.empty()) {
                seen = "no sound has played";
            } else {
                seen = "played:";
                // Shows the last eight clips at most: with 11 played it starts at index 3. The
                // test keeps the unsigned subtraction from wrapping when there are fewer.
                size_t from = played.size() > 8 ? played.size() - 8 : 0;
                for (size_t i = from; i < played.size(); ++i) seen += " " + played[i].clip;
            }
            return false;
        }
        case E::Heard:
        case E::Unheard: {
            // By name prefix, so "pop" stands for every pop clip.
            const auto& played = Engine::Current().Service<AudioService>().played();
            // Ends up at the latest match that was heard, since the loop does not stop at the
            // first. A clip that played muted does not count.
            const PlayedSound* heard = nullptr;
            for (const auto& p : played)
                if (p.heard && p.clip.rfind(c.arg, 0) == 0) heard = &p;
            // One test serves both kinds. Past it, a set pointer means "unheard" failed and a null
            // one means "heard" failed, so the branches below need not look at c.expect.
            if ((heard != nullptr) == (c.expect == E::Heard)) return true;
            if (heard) {
                seen = "\"" + heard->clip + "\" was heard at frame " + std::to_string(heard->frame);
            } else {
                seen = "nothing beginning \"" + c.arg + "\" was heard";
                // Tells a clip that played muted from one that never played.
                for (const auto& p : played)
                    if (p.clip.rfind(c.arg, 0) == 0) {
                        seen += " (\"" + p.clip + "\" played muted)";
                        break;
                    }
            }
            return false;
        }
        case E::NoHaptic: {
            const std::size_t n = Haptics::Count(c.haptic);
            if (n == 0) return true;
            seen = std::to_string(n) + " " + Haptics::KindName(c.haptic) + " haptics";
            return false;
        }
        case E::Picture: {
            Ref<GameObject> go = GameObject::Find(c.arg);
            if (!go) go = FindAny(c.arg);
            if (!go) {
                seen = "no object named \"" + c.arg + "\"";
                return false;
            }
            SpriteRef sprite;
            // Only the object itself is looked at, not its children as for text, and an Image goes
            // before a SpriteRenderer.
            if (auto image = go->GetComponent<Image>()) sprite = image->sprite;
            else if (auto r = go->GetComponent<SpriteRenderer>()) sprite = r->sprite;
            if (!sprite) {
                seen = "\"" + c.arg + "\" shows no picture";
                return false;
            }
            // Part of the name is enough: "gold" matches "star_gold_2".
            if (sprite->name.find(c.arg2) != std::string::npos) return true;
            seen = "its picture is \"" + sprite->name + "\"";
            return false;
        }
        case E::Haptic: {
            if (Haptics::Count(c.haptic) > 0) return true;
            auto rec = Haptics::Recorded();
            seen = rec.empty() ? "no haptic so far" : std::string("haptics: ");
            // Lists the first eight at most, unlike the clips above, where the last eight are
            // shown.
            for (size_t i = 0; i < rec.size() && i < 8; ++i) seen += std::string(i ? ", " : "") + Haptics::KindName(rec[i].kind);
            return false;
        }
    }
    // Each case above returns, so only a value outside them gets here, and it counts as a failure.
    return false;
}

// Objects with the right name that take no pointer events are passed over, so a label sharing its
// button's name does not block the click. sawName lets the message tell that case from a name not
// found.
bool FindClickTarget(const std::string& name, glm::vec2& screenPx, std::string& why) {
    Ref<GameObject> target;
    bool sawName = false;
    for (auto& root : AllRootObjects()) {
        root->VisitHierarchy(false, [&](const GameObject& go) {
            if (go.name() != name) return true;
            sawName = true;
            if (!TakesPointerEvents(go)) return true;
            target = go.self();
            return false;
        });
        if (target) break;
    }
    if (!target) {
        why = sawName ? "\"" + name + "\" takes no pointer events" : "no active object named \"" + name + "\"";
        return false;
    }
    glm::vec2 lo, hi;
    if (!ScreenRect(*target, lo, hi)) {
        why = "\"" + name + "\" is not on screen (no camera)";
        return false;
    }
    // The middle in engine pixels, origin bottom left: (100, 200) to (300, 260) gives (200, 230).
    // The caller must convert it before passing it to the host's pointer calls.
    screenPx = (lo + hi) * 0.5f;
    return true;
}

// Writes one line per item: the scene, the objects in hierarchy order, then the preferences. Names
// go through QuoteScriptWord, so one with blanks or line breaks still stays one word on one line.
std::string DumpState(const ScriptHost& host) {
    std::ostringstream o;
    Scene s = SceneManager::GetActiveScene();
    o << "scene " << QuoteScriptWord(s.name) << " " << s.buildIndex << "\n";
    for (auto& root : AllRootObjects()) {
        root->VisitHierarchy(false, [&](const GameObject& go) {
            int depth = 0;
            // Counts the parents up to the root; each level indents the name by two blanks.
            for (auto p = go.transform()->parent(); p; p = p->parent()) ++depth;
            o << "object " << std::string(static_cast<size_t>(depth) * 2, ' ') << QuoteScriptWord(go.name());
            glm::vec2 lo, hi;
            // Without a main camera, objects off the canvas get no "rect" part, so a reader of the
            // dump can't count on it.
            if (ScreenRect(go, lo, hi)) {
                // Window pixels, origin top left: the screen's top edge is hi.y.
                glm::vec2 a = host.ScreenToScriptWindow({lo.x, hi.y});
                glm::vec2 b = host.ScreenToScriptWindow({hi.x, lo.y});
                o << " rect " << Fmt(a.x) << " " << Fmt(a.y) << " " << Fmt(b.x - a.x) << " " << Fmt(b.y - a.y);
            }
            o << " tag " << QuoteScriptWord(go.tag()) << "\n";
            return true;
        });
    }
    for (const auto& e : Preferences::Store().Entries()) {
        o << "pref " << QuoteScriptWord(e.key) << " ";
        // The type word at the end is needed because a float of 1 prints as plain 1, just like the
        // int.
        if (e.isFloat) o << e.floatValue << " float\n";
        else o << e.intValue << " int\n";
    }
    return o.str();
}

// The counterpart of SplitWords: what it returns reads back there as one word with the same text,
// except that line breaks turn into blanks. The word a "b" becomes "a \"b\"", and an empty word
// becomes a pair of quotes.
std::string QuoteScriptWord(const std::string& word) {
    // A quote or '#' matters to SplitWords only at the start of a word, so a#1 can stay bare.
    // Backslashes can too, since they escape only inside quotes.
    bool plain = !word.empty() && word[0] != '"' && word[0] != '#';
    for (char c : word)
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') plain = false;
    if (plain) return word;
    std::string q = "\"";
    for (char c : word) {
        if (c == '"' || c == '\\') q += '\\';
        q += (c == '\n' || c == '\r') ? ' ' : c;
    }
    return q + "\"";
}

// Runs the commands in order and stops at the first failure with code 1 and a message naming the
// line. Frames advance only in wait, frames, tap, key and click here; after press, move, release
// or touch the script has to step them itself.
ScriptResult RunScript(const Script& script, ScriptHost& host, std::ostream& out) {
    using Op = ScriptCommand::Op;
    for (const auto& c : script.commands) {
        switch (c.op) {
            case Op::Wait:
            case Op::Frames:
                host.StepFrames(c.frames);
                break;
            case Op::Tap:
                host.PointerDown(c.pos);
                // The frame between down and up lets the engine see the pointer held; without it
                // both would fall between two frames. The frame after the release lets the next
                // command see the result.
                host.StepFrames(1);
                host.PointerUp();
                host.StepFrames(1);
                break;
            case Op::Press:
                host.PointerDown(c.pos);
                break;
            case Op::Move:
                host.PointerMove(c.pos);
                break;
            case Op::Release:
                host.PointerUp();
                break;
            case Op::Touch:
                host.FingerEvent(c.finger, c.phase, c.pos);
                break;
            case Op::Key:
                host.KeyEvent(c.key, true);
                // Held for one frame and released for another, for the same reason as a tap.
                host.StepFrames(1);
                host.KeyEvent(c.key, false);
                host.StepFrames(1);
                break;
            case Op::Pause:
                host.SetPaused(true);
                break;
            case Op::Resume:
                host.SetPaused(false);
                break;
            case Op::Hide:
                host.SetHidden(true);
                break;
            case Op::Show:
                host.SetHidden(false);
                break;
            case Op::Click: {
                glm::vec2 screen;
                std::string why;
                // Looked up when the step runs, not while parsing, because the object may only
                // appear or move during the script.
                if (!FindClickTarget(c.arg, screen, why))
                    return {1, Where(script.name, c) + c.source + ": " + why};
                // PointerDown takes the window coordinates that tap uses, while FindClickTarget
                // answers in engine pixels, so the point is converted first.
                glm::vec2 w = host.ScreenToScriptWindow(screen);
                host.PointerDown(w);
                host.StepFrames(1);
                host.PointerUp();
                host.StepFrames(1);
                break;
            }
            case Op::Screenshot: {
                std::string error;
                if (!host.Screenshot(c.arg, error)) return {1, Where(script.name, c) + c.source + ": " + error};
                break;
            }
            case Op::Dump:
                // Flushed at once, so the dump is out before any later step runs.
                out << DumpState(host) << std::flush;
                break;
            case Op::Forget:
                // Clears sounds and haptics so that later checks start afresh. The log is not
                // cleared here, so "nolog" still looks at lines from before.
                Engine::Current().Service<AudioService>().ClearPlayed();
                Haptics::ClearRecorded();
                break;
            case Op::Expect: {
                std::string seen;
                if (!CheckExpectation(c, seen)) return {1, Where(script.name, c) + c.source + ": " + seen};
                break;
            }
        }
    }
    return {0, {}};
}

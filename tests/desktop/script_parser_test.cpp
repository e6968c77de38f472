// The driver's script language: every command reads as written, and a line that cannot be read
// is reported with its line number.
#include <gtest/gtest.h>

#include "platform/desktop/ScriptDriver.h"

namespace {
using Op = ScriptCommand::Op;
using E = ScriptCommand::Expect;

// Parses one line as a whole script and hands back its single command. ASSERT needs a void
// function, so failures are added with EXPECT and ADD_FAILURE and the caller carries on with its
// own checks.
ScriptCommand One(const std::string& line) {
    ScriptError err;
    auto s = ParseScript(line, "t.kvs", err);
    EXPECT_TRUE(s.has_value()) << err.message;
    // The order of the two tests matters: commands may be read only once s is known to hold a
    // script. On failure a default command goes back, so the caller has something to compare.
    if (!s || s->commands.size() != 1) {
        ADD_FAILURE() << "expected one command from: " << line;
        return {};
    }
    return s->commands[0];
}
}  // namespace

TEST(ScriptParser, ReadsEveryCommand) {
    // A wait is given in seconds and kept as frames at 60 a second, so 1.5 becomes 90. Zero is a
    // legal wait, and the frames command takes its count as it stands.
    EXPECT_EQ(One("wait 1.5").frames, 90);
    EXPECT_EQ(One("wait 0").frames, 0);
    EXPECT_EQ(One("frames 7").op, Op::Frames);
    EXPECT_EQ(One("frames 7").frames, 7);
    auto tap = One("tap 10 20.5");
    EXPECT_EQ(tap.op, Op::Tap);
    EXPECT_FLOAT_EQ(tap.pos.x, 10.0f);
    EXPECT_FLOAT_EQ(tap.pos.y, 20.5f);
    EXPECT_EQ(One("press 1 2").op, Op::Press);
    EXPECT_EQ(One("move 1 2").op, Op::Move);
    EXPECT_EQ(One("release").op, Op::Release);
    auto touch = One("touch 3 up 5 6");
    EXPECT_EQ(touch.op, Op::Touch);
    EXPECT_EQ(touch.finger, 3);
    EXPECT_EQ(touch.phase, ScriptCommand::FingerPhase::Up);
    EXPECT_EQ(One("touch 0 down 1 1").phase, ScriptCommand::FingerPhase::Down);
    EXPECT_EQ(One("touch 0 move 1 1").phase, ScriptCommand::FingerPhase::Move);
    EXPECT_EQ(One("key Escape").key, KeyCode::Escape);
    EXPECT_EQ(One("pause").op, Op::Pause);
    EXPECT_EQ(One("resume").op, Op::Resume);
    EXPECT_EQ(One("hide").op, Op::Hide);
    EXPECT_EQ(One("show").op, Op::Show);
    EXPECT_EQ(One("click PlayButton").arg, "PlayButton");
    EXPECT_EQ(One("click \"Play Button\"").arg, "Play Button");
    EXPECT_EQ(One("screenshot out/a.png").arg, "out/a.png");
    EXPECT_EQ(One("dump").op, Op::Dump);
}

TEST(ScriptParser, ReadsEveryExpectation) {
    struct Case {
        const char* line;
        E kind;
        const char* arg;
        const char* arg2;
    };
    // The text rows show where a line is split: the first word is the name and the rest is the
    // wanted text, so Score 12 coins gives Score and 12 coins. Quotes keep the outer blanks, and
    // an unquoted # drops the comment along with the blanks before it. Log rows keep the whole
    // rest, colon included, as one argument.
    const Case cases[] = {
        {"expect scene MainMenu", E::Scene, "MainMenu", ""},
        {"expect active Logo", E::Active, "Logo", ""},
        {"expect inactive Lock", E::Inactive, "Lock", ""},
        {"expect text Score 12 coins", E::Text, "Score", "12 coins"},
        {"expect text Score \"  spaced  \"", E::Text, "Score", "  spaced  "},
        {"expect text Title Level 3   # the level", E::Text, "Title", "Level 3"},
        {"expect pref coins 25", E::Pref, "coins", "25"},
        {"expect pref volume 0.5", E::Pref, "volume", "0.5"},
        {"expect log Loading scene MainMenu", E::Log, "Loading scene MainMenu", ""},
        {"expect nolog House ad shown: app_open", E::NoLog, "House ad shown: app_open", ""},
        {"expect played pop3", E::Played, "pop3", ""},
        {"expect haptic rigidimpact", E::Haptic, "rigidimpact", ""},
        {"expect heard pop", E::Heard, "pop", ""},
        {"expect unheard click", E::Unheard, "click", ""},
        {"expect nohaptic Success", E::NoHaptic, "Success", ""},
        {"expect picture SoundButton soundoff", E::Picture, "SoundButton", "soundoff"},
    };
    for (const auto& c : cases) {
        auto cmd = One(c.line);
        EXPECT_EQ(cmd.op, Op::Expect) << c.line;
        EXPECT_EQ(cmd.expect, c.kind) << c.line;
        EXPECT_EQ(cmd.arg, c.arg) << c.line;
        EXPECT_EQ(cmd.arg2, c.arg2) << c.line;
    }
    EXPECT_EQ(One("expect haptic Success").haptic, HapticKind::Success);
}

TEST(ScriptParser, SkipsBlankLinesAndComments) {
    ScriptError err;
    auto s = ParseScript("# a script\n\n   \nframes 2 # two frames\n\t# indented comment\nwait 1\n", "t.kvs", err);
    ASSERT_TRUE(s) << err.message;
    ASSERT_EQ(s->commands.size(), 2u);
    EXPECT_EQ(s->commands[0].line, 4);
    EXPECT_EQ(s->commands[1].line, 6);
    EXPECT_EQ(s->commands[0].source, "frames 2 # two frames");
}

TEST(ScriptParser, ABadLineNamesItsNumber) {
    const char* bad[] = {
        "jump 1 2",                 // unknown command
        "wait",                     // missing argument
        "wait soon",                // not a number
        "wait -1",                  // negative
        "frames 1.5",               // not whole
        "tap 10",                   // one coordinate
        "tap 10 y",                 // not a number
        "tap 10 nan",               // not finite
        "release now",              // extra argument
        "touch a down 1 1",         // finger id
        "touch 1 hover 1 1",        // phase
        "key Hyper",                // unknown key
        "screenshot shot.jpg",      // not a png
        "expect",                   // nothing to expect
        "expect colour red",        // unknown expectation
        "expect scene",             // missing name
        "expect scene A B",         // two names
        "expect pref coins",        // missing value
        "expect pref coins many",   // not a number
        "expect haptic Buzz",       // unknown haptic
        "expect text Title",        // missing text
        "click \"Play",             // unclosed quote
        "click \"Play\"Button",     // quote runs on
    };
    for (const char* line : bad) {
        ScriptError err;
        // The bad line sits third, behind a good command and a comment, so a count that left out
        // comments would give 2. One bad line refuses the whole script, whatever good lines
        // surround it.
        const std::string text = std::string("frames 1\n# fine\n") + line + "\nframes 1\n";
        auto s = ParseScript(text, "bad.kvs", err);
        EXPECT_FALSE(s) << line;
        EXPECT_EQ(err.line, 3) << line;
        // With a start of 0, rfind can match only at the very front, so the message has to begin
        // with the file name and line number.
        EXPECT_EQ(err.message.rfind("bad.kvs:3: ", 0), 0u) << err.message;
        EXPECT_NE(err.message.find(line), std::string::npos) << err.message;
    }
}

TEST(ScriptParser, ABadLineIsQuotedReadablyAndCut) {
    ScriptError err;
    // The line holds an escape byte and a carriage return, which a terminal would act on, and runs
    // to 317 characters. In the message each of those two bytes becomes a question mark, and the
    // long tail is cut to three dots before the closing quote.
    const std::string line = "jump \x1b[2J\rforged " + std::string(300, 'x');
    EXPECT_FALSE(ParseScript(line + "\n", "bad.kvs", err));
    EXPECT_EQ(err.message.find_first_of("\x1b\r\n"), std::string::npos) << err.message;
    EXPECT_NE(err.message.find("\"jump ?[2J?forged x"), std::string::npos) << err.message;
    EXPECT_LT(err.message.size(), 200u);
    EXPECT_NE(err.message.find("...\""), std::string::npos) << err.message;
}

TEST(ScriptParser, QuotedWordsRoundTrip) {
    // Written bare, a # would start a comment and a blank would end the word, so quoting has to
    // cover both. Inner quotes and backslashes must also come back unchanged.
    for (std::string w : {"Plain", "Two words", "say \"hi\"", "back\\slash", "#hash"}) {
        auto cmd = One("click " + QuoteScriptWord(w));
        EXPECT_EQ(cmd.arg, w);
    }
}

// The scripted driver running the headless runtime: each command reaches the game as a player's
// input would, expectations report what they saw, and a recorded session replays to the same state.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/desktop/DesktopRuntime.h"
#include "platform/desktop/RuntimeOptions.h"
#include "platform/desktop/ScriptDriver.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/UI.h"
#include "platform/services/Application.h"
#include "platform/services/Debug.h"
#include "platform/services/Haptics.h"
#include "platform/services/Preferences.h"
#include "platform/services/Random.h"

namespace fs = std::filesystem;

namespace {

// Counts clicks of the button, rolls the game's random source, plays a pop and a haptic.
class ClickCounter : public ScriptBehaviour {
public:
    // May be empty: Clicked() tests it before writing, and BuildTestScene fills it in only after
    // the label object exists, later than the button's listener is added.
    Ref<Text> label;
    AudioClipRef clip;
    // Leaves one trace of every kind the driver can check: preferences, label text, a sound, a
    // haptic and a log line. The count is read back from Preferences and not held in a member, so
    // the first click stores 1 and the next stores 2, and scripts can test it with `expect pref
    // clicks`.
    void Clicked() {
        const int n = Preferences::GetInt("clicks") + 1;
        Preferences::SetInt("clicks", n);
        // The roll depends on the random seed and the frame number below on timing, so a replay
        // that drifts in either one ends with a different preference dump.
        Preferences::SetInt("roll", Random::Range(0, 1000000));
        Preferences::SetInt("clickFrame", static_cast<int>(Time::frameCount()));
        if (label) label->text = "Clicks: " + std::to_string(n);
        if (auto src = GetComponent<AudioSource>()) src->PlayOneShot(clip);
        Haptics::RigidImpact();
        Debug::Log("Button clicked " + std::to_string(n));
    }
};

// Follows the pointer while dragged (a collider in the world).
class Dragged : public ScriptBehaviour {
public:
    // Turns the pointer's pixel position into a world position and moves the object there, so its
    // centre jumps to the pointer and no grab offset is kept.
    void OnMouseDrag() override {
        auto cam = Camera::main();
        // The depth of 10 matches the camera, which BuildTestScene puts at z = -10, so the point
        // falls on the z = 0 plane where the box lies.
        glm::vec3 p = cam->ScreenToWorldPoint({glm::vec2(Input::mousePosition()), 10.0f});
        transform()->SetPosition({p.x, p.y, 0});
        // Preferences hold whole numbers here, so the position is stored in hundredths of a unit:
        // x = 1.0 becomes 100. Rounding, not truncating, keeps a float such as 0.99999 from ending
        // up as 99.
        Preferences::SetInt("dragX", static_cast<int>(std::lround(p.x * 100)));
        Preferences::SetInt("dragY", static_cast<int>(std::lround(p.y * 100)));
    }
};

// Keys, fingers and the application's pause, as the game sees them.
class Watcher : public ScriptBehaviour {
public:
    void Update() override {
        if (Input::GetKeyDown(KeyCode::Escape)) Preferences::SetInt("escapes", Preferences::GetInt("escapes") + 1);
        // Keeps the highest number of fingers seen in one frame, so the value stays at 2 after the
        // fingers have lifted.
        if (Input::touchCount() > Preferences::GetInt("fingers")) Preferences::SetInt("fingers", Input::touchCount());
        // A lifted finger is still in the touch list, with phase Ended, for the frame in which it
        // goes up; that is where it is counted.
        for (int i = 0; i < Input::touchCount(); ++i)
            if (Input::GetTouch(i).phase == TouchPhase::Ended)
                Preferences::SetInt("lifted", Preferences::GetInt("lifted") + 1);
    }
    // Stores the hidden state at the moment of the pause or resume call, which lets a script tell
    // `pause` (paused 1) from `hide` (paused 1 and hidden 1).
    void OnApplicationPause(bool paused) override {
        Preferences::SetInt("paused", paused ? 1 : 0);
        Preferences::SetInt("hidden", Application::isHidden() ? 1 : 0);
    }
};

// Builds the scene whose positions the scripts below rely on. The pixel coordinates in the tests
// are worked out from the numbers here, so moving or resizing an object means changing those
// coordinates and the expected dump rectangles too.
void BuildTestScene() {
    auto cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    cam->AddComponent<Watcher>();

    auto box = GameObject::Create("Box");
    box->transform()->SetPosition({-1.0f, -2.0f, 0});
    box->AddComponent<BoxCollider2D>();
    box->AddComponent<Dragged>();
    box->SetTag("obj");

    auto canvasGo = GameObject::Create("Canvas", {}, true);
    canvasGo->AddComponent<Canvas>();
    auto crt = RefCast<RectTransform>(canvasGo->transform());
    // Twice the 540 x 960 window in both directions, so canvas units halve when turned into
    // pixels: the button's 400 x 200 becomes 200 x 100.
    crt->SetSizeDelta({1080, 1920});

    auto buttonGo = GameObject::Create("PlayButton", canvasGo->transform(), true);
    auto brt = RefCast<RectTransform>(buttonGo->transform());
    brt->SetAnchoredPosition({0, 600});
    brt->SetSizeDelta({400, 200});
    buttonGo->AddComponent<Image>()->color = {0.4f, 0.8f, 0.5f, 1.0f};
    auto button = buttonGo->AddComponent<Button>();
    buttonGo->AddComponent<AudioSource>();
    auto counter = buttonGo->AddComponent<ClickCounter>();
    // 441 mono samples at 44100 a second make a clip of 10 ms. Its name, pop1, is what `expect
    // played` and `expect heard` look for.
    counter->clip = std::make_shared<AudioClip>("pop1", 44100, 1, std::vector<float>(441, 0.1f));
    Ref<ClickCounter> c = counter;
    // The listener holds its own Ref, since the local variables are gone by the time a click
    // arrives, and tests it before the call.
    button->onClick.AddListener([c] {
        if (c) c->Clicked();
    });

    // Has a Text but no Button, which makes it the object that `click` refuses because it takes no
    // pointer events.
    auto labelGo = GameObject::Create("Score", canvasGo->transform(), true);
    RefCast<RectTransform>(labelGo->transform())->SetAnchoredPosition({0, 300});
    auto label = labelGo->AddComponent<Text>();
    label->text = "Clicks: 0";
    counter->label = label;

    // Exists but is inactive, for the cases that must tell a hidden object from a missing one.
    auto secret = GameObject::Create("Secret", canvasGo->transform(), true);
    secret->AddComponent<Image>();
    secret->SetActive(false);
}

// Both entries use the same builder, so only the name and the position in the list tell them
// apart. The position counts from zero: DriverTest is 0 and Second is 1, as the dump and the
// --scene tests expect.
std::vector<SceneEntry> TestScenes() { return {{"DriverTest", BuildTestScene}, {"Second", BuildTestScene}}; }

// A folder that lasts as long as the object. Its own address is part of the name, so two that are
// alive together in one process get different folders; leftovers under the same name are removed
// before it is created.
struct TempDir {
    fs::path path;
    explicit TempDir(const std::string& tag) {
        path = fs::temp_directory_path() /
               ("kelvaro-driver-" + tag + "-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
};

// Options for a run without a window, with a fixed seed so random results repeat, and with its own
// data folder so that preferences stay apart from those of other runs.
RuntimeOptions Headless(const fs::path& data, unsigned long long seed = 7) {
    RuntimeOptions o;
    o.headless = true;
    o.dataDir = data.string();
    o.seed = seed;
    o.seedGiven = true;
    return o;
}

// Parses and plays a script given as text. A script that does not parse yields status 2 and is not
// played, and `out` is then left untouched; otherwise the status is the one from Play, which the
// tests expect to be 0 on success and 1 when a command or expectation fails.
ScriptResult RunText(DesktopRuntime& rt, const std::string& text, std::string* out = nullptr) {
    ScriptError err;
    auto script = ParseScript(text, "test.kvs", err);
    if (!script) return {2, err.message};
    std::ostringstream o;
    ScriptResult r = rt.Play(*script, o);
    if (out) *out = o.str();
    return r;
}

}  // namespace

class DriverRun : public ::testing::Test {
protected:
    void SetUp() override {
        // Quiet logging still leaves the lines visible to the driver: `expect log` finds them in
        // the tests below.
        Debug::SetQuiet(true);
        rt_ = std::make_unique<DesktopRuntime>(Headless(dir_.path), TestScenes());
        std::string error;
        ASSERT_TRUE(rt_->Start(error)) << error;
    }
    // Closes the runtime while its data folder still exists. The member order gives the same
    // guarantee: dir_ is declared first, so it is built before rt_ and destroyed after it.
    void TearDown() override { rt_.reset(); }
    TempDir dir_{"run"};
    std::unique_ptr<DesktopRuntime> rt_;
};

// `tap` finds the button by position and `click` by name, and both must end in Clicked(). No
// `frames` is needed between them and the expectations. The tap at 20, 20 lies outside the button,
// whose left edge is at x = 170, so the count stays at 2.
TEST_F(DriverRun, TapAndClickPressTheButton) {
    // The button sits 600 canvas units above the centre: 270, 480 - 300 in a 540 x 960 window.
    auto r = RunText(*rt_,
                     "frames 2\n"
                     "tap 270 180\n"
                     "expect pref clicks 1\n"
                     "expect text Score Clicks: 1\n"
                     "click PlayButton\n"
                     "expect pref clicks 2\n"
                     "expect played pop1\n"
                     "expect haptic RigidImpact\n"
                     "expect log Button clicked 2\n"
                     "expect nolog Button clicked 3\n"
                     "tap 20 20\n"
                     "expect pref clicks 2\n");
    EXPECT_EQ(r.status, 0) << r.message;
}

// `forget` starts the record of sounds and haptics afresh; `heard` matches a clip name's start.
TEST_F(DriverRun, ForgetClearsSoundsAndHapticsSoFar) {
    auto r = RunText(*rt_,
                     "frames 1\n"
                     "click PlayButton\n"
                     "expect heard pop\n"
                     "forget\n"
                     "expect unheard pop\n"
                     "expect nohaptic RigidImpact\n"
                     "click PlayButton\n"
                     "expect heard pop1\n"
                     "expect haptic RigidImpact\n");
    EXPECT_EQ(r.status, 0) << r.message;
    auto heard = RunText(*rt_, "frames 1\nclick PlayButton\nexpect unheard pop\n");
    EXPECT_EQ(heard.status, 1);
    EXPECT_NE(heard.message.find("\"pop1\" was heard"), std::string::npos) << heard.message;
    // No click comes before this expectation, yet it must fail: the record of haptics carries over
    // from one script to the next in the same runtime until `forget` clears it.
    auto felt = RunText(*rt_, "expect nohaptic RigidImpact\n");
    EXPECT_EQ(felt.status, 1);
    EXPECT_NE(felt.message.find("RigidImpact haptics"), std::string::npos) << felt.message;
}

// The move to 366, 384 is 96 pixels right of and 96 above the window's centre at 270, 480, which
// is one unit each way, hence 100 for both preferences. A frame follows each step, so the game
// sees the press, the drag and the release one after another.
TEST_F(DriverRun, PressMoveReleaseDragsAWorldObject) {
    // The box at world (-1, -2): 96 pixels a unit, so 270 - 96, 480 + 192 in the window.
    auto r = RunText(*rt_,
                     "frames 1\n"
                     "press 174 672\n"
                     "frames 1\n"
                     "move 366 384\n"
                     "frames 1\n"
                     "release\n"
                     "frames 1\n"
                     "expect pref dragX 100\n"
                     "expect pref dragY 100\n");
    EXPECT_EQ(r.status, 0) << r.message;
}

// Both fingers are down in the first frame, giving fingers 2. Finger 1 ends in the second frame
// and finger 0 in the third, giving lifted 2.
TEST_F(DriverRun, FingersKeysAndPause) {
    auto r = RunText(*rt_,
                     "touch 0 down 100 100\n"
                     "touch 1 down 400 800\n"
                     "frames 1\n"
                     "touch 0 move 120 100\n"
                     "touch 1 up 400 800\n"
                     "frames 1\n"
                     "touch 0 up 120 100\n"
                     "frames 1\n"
                     "expect pref fingers 2\n"
                     "expect pref lifted 2\n"
                     "key Escape\n"
                     "expect pref escapes 1\n"
                     "pause\n"
                     "expect pref paused 1\n"
                     "resume\n"
                     "expect pref paused 0\n"
                     "expect pref hidden 0\n"
                     "hide\n"
                     "expect pref paused 1\n"
                     "expect pref hidden 1\n"
                     "show\n"
                     "expect pref paused 0\n"
                     "expect pref hidden 0\n");
    EXPECT_EQ(r.status, 0) << r.message;
}

TEST_F(DriverRun, AFailingExpectationNamesTheLineAndWhatWasSeen) {
    struct Case {
        const char* line;
        const char* seen;
    };
    // All cases share one runtime, so they depend on none of them pressing the button: "Clicks:
    // 0", the absent preference and the silent sound record must hold throughout.
    const Case cases[] = {
        {"expect scene Other", "the active scene is \"DriverTest\""},
        {"expect active Secret", "\"Secret\" is there but hidden"},
        {"expect active Nobody", "no object named \"Nobody\""},
        {"expect inactive PlayButton", "\"PlayButton\" is active"},
        {"expect text Score Clicks: 9", "the text is \"Clicks: 0\""},
        {"expect pref clicks 1", "no preference \"clicks\""},
        {"expect played boom", "no sound has played"},
        {"expect haptic Success", "no haptic so far"},
        {"expect log never written", "the last log line"},
        {"click Secret", "no active object named \"Secret\""},
        {"click Score", "\"Score\" takes no pointer events"},
    };
    for (const auto& c : cases) {
        auto r = RunText(*rt_, std::string("frames 1\nexpect scene DriverTest\n") + c.line + "\nexpect scene Nope\n");
        EXPECT_EQ(r.status, 1) << c.line;
        // rfind with position 0 can match only at the very start, so this tests for a prefix.
        EXPECT_EQ(r.message.rfind(std::string("test.kvs:3: ") + c.line + ": ", 0), 0u) << r.message;
        EXPECT_NE(r.message.find(c.seen), std::string::npos) << r.message;
    }
    auto ok = RunText(*rt_, "expect inactive Secret\nexpect active PlayButton\n");
    EXPECT_EQ(ok.status, 0) << ok.message;
}

TEST_F(DriverRun, ScreenshotWritesAPngOfTheWindow) {
    const fs::path png = dir_.path / "shot.png";
    auto r = RunText(*rt_, "frames 1\nscreenshot " + png.string() + "\n");
    ASSERT_EQ(r.status, 0) << r.message;
    std::ifstream in(png, std::ios::binary);
    char sig[8] = {};
    in.read(sig, 8);
    // A PNG file opens with one non-text byte followed by the letters PNG, so the comparison
    // starts at the second byte.
    EXPECT_EQ(std::string(sig + 1, 3), "PNG");
    // Neither of the two folders exists yet; the screenshot command has to create them.
    const fs::path nested = dir_.path / "pictures" / "day1" / "shot.png";
    ASSERT_EQ(RunText(*rt_, "screenshot " + nested.string() + "\n").status, 0);
    EXPECT_TRUE(fs::exists(nested));
    // A file where the folder should be: nothing can be written there.
    auto bad = RunText(*rt_, "screenshot " + (png / "inside.png").string() + "\n");
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.message.find("cannot write"), std::string::npos) << bad.message;
}

TEST_F(DriverRun, DumpListsSceneObjectsAndPreferences) {
    std::string out;
    auto r = RunText(*rt_, "frames 1\ntap 270 180\ndump\n", &out);
    ASSERT_EQ(r.status, 0) << r.message;
    EXPECT_NE(out.find("scene DriverTest 0\n"), std::string::npos) << out;
    // The centre is at 270, 180 and the size 200 x 100 pixels, so the top left corner is 170, 130.
    // The additional spaces before the name indent it as a child of the canvas.
    EXPECT_NE(out.find("object   PlayButton rect 170 130 200 100 tag Untagged\n"), std::string::npos) << out;
    // A collider one unit wide covers 96 pixels, so around the centre 174, 672 the corner is 174 -
    // 48 = 126 and 672 - 48 = 624.
    EXPECT_NE(out.find("object Box rect 126 624 96 96 tag obj\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("Secret"), std::string::npos) << "hidden objects are not listed\n" << out;
    EXPECT_NE(out.find("pref clicks 1 int\n"), std::string::npos) << out;
}

// A player's session in a window, recorded, replays headless to the same preferences and scene.
TEST(DriverRecord, RecordedSessionReplaysToTheSameState) {
    Debug::SetQuiet(true);
    TempDir dir("record");
    const fs::path script = dir.path / "session.kvs";
    std::string recordedDump, replayedDump;
    {
        // Recording and replay use separate folders, a and b, so the replay cannot pick up
        // preferences that the recorded session saved.
        RuntimeOptions o = Headless(dir.path / "a", 4242);
        // The command line refuses --record together with --headless, so the test sets the two
        // directly in the options.
        o.record = script.string();
        DesktopRuntime rt(o, TestScenes());
        std::string error;
        ASSERT_TRUE(rt.Start(error)) << error;
        // Feeds in a mouse event as SDL would deliver it. SDL_Event is a union, so the coordinates
        // must go into the member that belongs to the event type: motion for a move, button for a
        // press or release.
        auto mouse = [&](Uint32 type, int x, int y) {
            SDL_Event e{};
            e.type = type;
            if (type == SDL_MOUSEMOTION) {
                e.motion.x = x;
                e.motion.y = y;
            } else {
                e.button.button = SDL_BUTTON_LEFT;
                e.button.x = x;
                e.button.y = y;
            }
            rt.HandleEvent(e);
        };
        // Advances the game frame by frame. The uneven counts between events below give the
        // recording gaps that the replay must keep for clickFrame to match.
        auto steps = [&](int n) {
            for (int i = 0; i < n; ++i) rt.StepOne();
        };
        steps(5);
        mouse(SDL_MOUSEBUTTONDOWN, 270, 180);  // the button
        steps(3);
        // Two pixels lower than the press but still inside the button, whose rectangle runs from y
        // = 130 to 230, so it counts as a click.
        mouse(SDL_MOUSEBUTTONUP, 270, 182);
        steps(11);
        mouse(SDL_MOUSEBUTTONDOWN, 174, 672);  // drag the box
        steps(1);
        for (int k = 1; k <= 4; ++k) {
            // One frame per move, so the drag passes through several positions; the last, at k =
            // 4, is 258, 540.
            mouse(SDL_MOUSEMOTION, 174 + 21 * k, 672 - 33 * k);
            steps(1);
        }
        mouse(SDL_MOUSEBUTTONUP, 300, 450);
        steps(2);
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = SDLK_ESCAPE;
        rt.HandleEvent(key);
        steps(1);
        key.type = SDL_KEYUP;
        rt.HandleEvent(key);
        steps(6);
        SDL_Event focus{};
        focus.type = SDL_WINDOWEVENT;
        focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        rt.HandleEvent(focus);
        steps(3);
        focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
        rt.HandleEvent(focus);
        mouse(SDL_MOUSEBUTTONDOWN, 270, 180);  // the button again
        steps(1);
        mouse(SDL_MOUSEBUTTONUP, 270, 180);
        steps(9);
        // These checks prove that the events reached the game. Without them, a session in which
        // nothing happened would match its replay just as well.
        ASSERT_EQ(Preferences::GetInt("clicks"), 2);
        ASSERT_EQ(Preferences::GetInt("escapes"), 1);
        ASSERT_TRUE(Preferences::HasKey("dragX"));
        // Has to be taken before the block ends, since the state is read from the live runtime.
        recordedDump = DumpState(rt);
        // The input is on disk as it happens, not only when the session closes.
        std::ifstream early(script);
        std::stringstream sofar;
        sofar << early.rdbuf();
        EXPECT_NE(sofar.str().find("press 174 672\n"), std::string::npos) << sofar.str();
    }  // the recording is completed as the runtime closes
    std::ifstream in(script);
    std::stringstream text;
    text << in.rdbuf();
    // The recording names its seed in its text, but Play receives only the parsed commands, so the
    // replay below passes 4242 again through its options.
    EXPECT_NE(text.str().find("--seed 4242"), std::string::npos) << text.str();
    {
        DesktopRuntime rt(Headless(dir.path / "b", 4242), TestScenes());
        std::string error;
        ASSERT_TRUE(rt.Start(error)) << error;
        ScriptError perr;
        auto parsed = ParseScript(text.str(), "session.kvs", perr);
        ASSERT_TRUE(parsed) << perr.message << "\n" << text.str();
        std::ostringstream out;
        auto r = rt.Play(*parsed, out);
        ASSERT_EQ(r.status, 0) << r.message;
        replayedDump = DumpState(rt);
    }
    // The whole dumps are compared, so a difference in the scene, an object's rectangle or any
    // listed preference fails the test.
    EXPECT_EQ(recordedDump, replayedDump) << text.str();
    // Makes sure the compared dumps do contain the two values that depend on seed and frame
    // timing.
    EXPECT_NE(recordedDump.find("pref roll "), std::string::npos);
    EXPECT_NE(recordedDump.find("pref clickFrame "), std::string::npos);
}

TEST(DriverStart, UnknownStartSceneIsAnError) {
    Debug::SetQuiet(true);
    TempDir dir("start");
    // One is an unknown name, the other a number beyond the two scenes in the list; Start must
    // refuse both and name the option in its error.
    for (const char* scene : {"Nowhere", "9"}) {
        RuntimeOptions o = Headless(dir.path);
        o.scene = scene;
        DesktopRuntime rt(o, TestScenes());
        std::string error;
        EXPECT_FALSE(rt.Start(error));
        EXPECT_NE(error.find("--scene"), std::string::npos) << error;
    }
    RuntimeOptions o = Headless(dir.path);
    // A number selects by position, counted from zero, so 1 is Second.
    o.scene = "1";
    DesktopRuntime rt(o, TestScenes());
    std::string error;
    ASSERT_TRUE(rt.Start(error)) << error;
    EXPECT_EQ(RunText(rt, "expect scene Second\n").status, 0);
}

TEST(DriverStart, AFolderGivenAsTheScriptIsAnUnreadableScript) {
    Debug::SetQuiet(true);
    TempDir dir("script-folder");
    RuntimeOptions o = Headless(dir.path);
    o.script = dir.path.string();
    DesktopRuntime rt(o, TestScenes());
    std::string error;
    // Start succeeds although the script is unusable: the script is looked at in Run, which
    // reports the problem on its error stream and returns 2.
    ASSERT_TRUE(rt.Start(error)) << error;
    std::ostringstream out, err;
    EXPECT_EQ(rt.Run(out, err), 2);
    EXPECT_NE(err.str().find("it is a folder"), std::string::npos) << err.str();
}

TEST(RuntimeOptionsParse, ReadsTheCommandLine) {
    std::string err;
    auto o = ParseRuntimeOptions({"--headless", "--script", "-", "--size", "720x1280", "--data-dir", "/tmp/x", "--seed",
                                  "99", "--offline", "--scene", "MainMenu"},
                                 err);
    ASSERT_TRUE(o) << err;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->script, "-");
    EXPECT_EQ(o->width, 720);
    EXPECT_EQ(o->height, 1280);
    EXPECT_EQ(o->seed, 99u);
    EXPECT_TRUE(o->offline);
    EXPECT_EQ(o->scene, "MainMenu");
    // Each entry breaks one rule: a size with a missing, zero or surplus part, a negative seed, an
    // option without its value, an unknown option, two options that exclude each other, or an
    // empty value. Parsing must give no options and leave a message.
    for (std::vector<std::string> bad : std::vector<std::vector<std::string>>{
             {"--size", "540"}, {"--size", "0x0"}, {"--size", "540x960x2"}, {"--seed", "-3"}, {"--seed"},
             {"--fly"}, {"--headless", "--record", "a.kvs"}, {"--data-dir", ""}, {"--scene", ""}, {"--script", ""}}) {
        EXPECT_FALSE(ParseRuntimeOptions(bad, err)) << bad[0];
        EXPECT_FALSE(err.empty());
    }
}

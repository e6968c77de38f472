// The consent service stand-in (update, status, form as a dialog model) and the remote-config /
// analytics stand-in (dependency check at a fixed frame, file-backed fetch, update listener).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "EngineFixture.h"
#include "HouseAdSettings.h"
#include "platform/consent/Consent.h"
#include "platform/engine/Time.h"
#include "platform/remote/RemoteConfig.h"
#include "platform/services/Application.h"
#include "platform/services/Debug.h"

namespace {
// Runs each consent update to its end in simulated time: a test puts settings text in force, then
// UpdateNow sends a request, steps the engine until the callback has come and hands back the
// error. Settings are read by the service, so they must be set before the update that should see
// them.
class ConsentStandIn : public EngineFixture {
   protected:
    void Settings(const std::string& text) {
        UseHouseAdSettings(text);
    }
    // A null result means the update succeeded. A callback that never came would also leave the
    // result null, so the separate flag is checked. The callback writes to locals by reference and
    // so must run within the 0.2 s stepped here.
    std::shared_ptr<FormError> UpdateNow() {
        std::shared_ptr<FormError> got;
        bool called = false;
        ConsentRequestParameters p;
        // Gives the request a recognisable value that a test can read back through lastRequest().
        p.ConsentDebugSettings.DebugGeography = DebugGeography::EEA;
        ConsentInformation::Update(p, [&](std::shared_ptr<FormError> e) {
            got = e;
            called = true;
        });
        StepSeconds(0.2);
        EXPECT_TRUE(called);
        return got;
    }
};

// Works on a remote_config.json in the test's own data folder, the file the fetches and listeners
// read. A test writes the file first, then calls Fetch or steps time.
class RemoteStandIn : public EngineFixture {
   protected:
    std::string ConfigPath() { return driver().dataDir() + "/remote_config.json"; }
    // The temporary stream closes at the end of the statement, so the whole text is on disk before
    // the next call can read it.
    void WriteConfig(const std::string& text) { std::ofstream(ConfigPath(), std::ios::trunc) << text; }
    // The starting value reads as a fetch that did not fail, so the flag is what proves the
    // callback ran. Two frames must be enough for delivery.
    FetchTask Fetch() {
        FetchTask got{false, false};
        bool called = false;
        FirebaseRemoteConfig::DefaultInstance().FetchAsync(0, [&](FetchTask t) {
            got = t;
            called = true;
        });
        StepFrames(2);
        EXPECT_TRUE(called);
        return got;
    }
};
}  // namespace

TEST_F(ConsentStandIn, RequiredConsentShowsTheDialogUntilThePlayerChooses) {
    Settings("consent.required = true\n");
    // The setting alone changes nothing: the status stays Unknown until an update has finished.
    EXPECT_EQ(ConsentInformation::ConsentStatus(), ConsentStatus::Unknown);
    EXPECT_FALSE(UpdateNow());
    EXPECT_EQ(ConsentInformation::ConsentStatus(), ConsentStatus::Required);
    EXPECT_TRUE(ConsentInformation::IsConsentFormAvailable());
    // Asserted rather than expected, because the next check dereferences it.
    ASSERT_TRUE(ConsentService::Current().lastRequest());
    EXPECT_EQ(ConsentService::Current().lastRequest()->ConsentDebugSettings.DebugGeography,
              DebugGeography::EEA);

    std::shared_ptr<ConsentForm> form;
    ConsentForm::Load([&](std::shared_ptr<ConsentForm> f, std::shared_ptr<FormError> e) {
        form = f;
        EXPECT_FALSE(e);
    });
    StepSeconds(0.2);
    ASSERT_TRUE(form);
    int dismissed = 0;
    form->Show([&](std::shared_ptr<FormError> e) {
        EXPECT_FALSE(e);
        ++dismissed;
    });
    auto& svc = ConsentService::Current();
    EXPECT_TRUE(svc.dialog().showing);
    StepSeconds(1.0);
    EXPECT_EQ(dismissed, 0);  // the dialog waits for the player

    // The return value says that the dialog took the tap, not that a button was hit.
    EXPECT_TRUE(svc.TapDialog(0.02f, 0.02f));  // modal: outside the buttons nothing happens
    EXPECT_TRUE(svc.dialog().showing);
    EXPECT_TRUE(svc.TapDialog(0.5f, 0.72f));  // "Do not consent"
    // The dialog goes away within the tap itself, while the dismiss callback waits for the next
    // frame.
    EXPECT_FALSE(svc.dialog().showing);
    StepFrame();
    EXPECT_EQ(dismissed, 1);
    // Obtained means that the player has answered, not that they agreed: the refusal itself is
    // kept in choice().
    EXPECT_EQ(ConsentInformation::ConsentStatus(), ConsentStatus::Obtained);
    EXPECT_EQ(svc.choice(), false);

    // Consent obtained: a later show dismisses at once without a dialog.
    form->Show([&](std::shared_ptr<FormError>) { ++dismissed; });
    EXPECT_FALSE(svc.dialog().showing);
    StepFrame();
    EXPECT_EQ(dismissed, 2);
    // With no dialog up there is nothing to answer, so a choice is turned down.
    EXPECT_FALSE(svc.Choose(true));
}

// Takes three sources of failure in turn: an error named in the settings, a form that is not
// available, and no network. Each Settings call replaces the one before, so the cases do not mix.
TEST_F(ConsentStandIn, ErrorsOfTheUpdateAndOfTheForm) {
    Settings("consent.error = Publisher misconfigured\n");
    auto e = UpdateNow();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->Message(), "Publisher misconfigured");
    Settings("consent.error = red\x1b[31m alert\n");  // outside text cannot colour or forge log lines
    e = UpdateNow();
    ASSERT_TRUE(e);
    // Just the escape character becomes '?'. The "[31m" after it is ordinary printable text and
    // stays.
    EXPECT_EQ(e->Message(), "red?[31m alert");

    Settings("consent.form = false\n");
    // A missing form is no failure of the update. It shows up in IsConsentFormAvailable and as an
    // error from Load.
    EXPECT_FALSE(UpdateNow());
    EXPECT_FALSE(ConsentInformation::IsConsentFormAvailable());
    std::shared_ptr<FormError> formError;
    ConsentForm::Load([&](std::shared_ptr<ConsentForm> f, std::shared_ptr<FormError> err) {
        EXPECT_FALSE(f);
        formError = err;
    });
    StepSeconds(0.2);
    EXPECT_TRUE(formError);

    // Empty settings drop the earlier form and error rules, which leaves the lost network as the
    // cause of the next error.
    Settings("");
    Application::ForceReachability(NetworkReachability::NotReachable);
    auto offline = UpdateNow();
    ASSERT_TRUE(offline);
    EXPECT_EQ(offline->ErrorCode(), 2);
    // Ends the forced state, which would otherwise stay in force beyond this check.
    Application::ForceReachability(std::nullopt);
}

TEST_F(RemoteStandIn, DependencyCheckResultReachesTheMainThreadAtAFixedFrame) {
    struct Case {
        const char* settings;
        DependencyStatus status;
    };
    // An unknown name such as "Sideways" counts as UnavailableOther and is also logged, which the
    // last line of the test checks.
    for (auto c : {Case{"", DependencyStatus::Available},
                   Case{"remote.dependencies = UnavailableUpdating\n", DependencyStatus::UnavailableUpdating},
                   Case{"remote.dependencies = Sideways\n", DependencyStatus::UnavailableOther}}) {
        UseHouseAdSettings(c.settings);
        // Frame counts are not negative, so -1 marks a callback that has not come yet.
        long doneAt = -1;
        std::thread::id thread;
        DependencyStatus status = DependencyStatus::Available;
        const long asked = Time::frameCount();
        // The callback writes to locals of this loop round, so it has to arrive before the round
        // ends.
        FirebaseApp::CheckAndFixDependenciesAsync([&](DependencyStatus s) {
            thread = std::this_thread::get_id();
            status = s;
            doneAt = Time::frameCount();
        });
        // However soon the worker is done, nothing arrives before the fixed frame.
        StepFrames(FirebaseApp::kDependencyCheckFrames - 1);
        EXPECT_EQ(doneAt, -1) << c.settings;
        StepFrame();
        EXPECT_EQ(doneAt, asked + FirebaseApp::kDependencyCheckFrames) << c.settings;
        // The id starts as "no thread", so this fails both for a callback on the worker and for
        // one that never ran.
        EXPECT_EQ(thread, std::this_thread::get_id());
        EXPECT_EQ(status, c.status) << c.settings;
    }
    EXPECT_TRUE(Debug::Contains("unknown dependency status 'Sideways'"));
}

// The phases share one config instance and build on each other: the values activated in the second
// are what the malformed file must leave untouched.
TEST_F(RemoteStandIn, FetchReadsTheFileAndFailsWhenItIsAbsentMalformedOrOffline) {
    auto& rc = FirebaseRemoteConfig::DefaultInstance();
    EXPECT_EQ(rc.Info().LastFetchStatus, LastFetchStatus::Pending);
    EXPECT_TRUE(Fetch().IsFaulted);  // no file
    EXPECT_EQ(rc.Info().LastFetchStatus, LastFetchStatus::Failure);

    // One value is a JSON boolean and the other a string holding "false", as both forms must read
    // as booleans.
    WriteConfig(R"({"ads_on": true, "night": "false"})");
    EXPECT_FALSE(Fetch().IsFaulted);
    EXPECT_EQ(rc.Info().LastFetchStatus, LastFetchStatus::Success);
    EXPECT_FALSE(rc.GetValue("ads_on").BooleanValue());  // fetched, not active yet
    bool changed = false;
    rc.ActivateAsync([&](bool c) { changed = c; });
    StepFrame();
    EXPECT_TRUE(changed);
    EXPECT_TRUE(rc.GetValue("ads_on").BooleanValue());
    EXPECT_FALSE(rc.GetValue("night").BooleanValue());
    EXPECT_FALSE(rc.GetValue("missing").BooleanValue());

    // Clears the log so that the message found below can come only from this fetch.
    Debug::Clear();
    WriteConfig(R"({"ads_on": false,)");
    EXPECT_TRUE(Fetch().IsFaulted);
    EXPECT_TRUE(Debug::Contains("remote_config.json is not valid JSON"));
    // An empty callback is accepted. Activating after the failed fetch must keep the earlier
    // values.
    rc.ActivateAsync({});
    StepFrame();
    EXPECT_TRUE(rc.GetValue("ads_on").BooleanValue());  // the failed fetch changed nothing

    Debug::Clear();
    std::filesystem::remove(ConfigPath());
    // A folder now takes the file's place: the path exists but cannot be read as a file, and this
    // gets its own message.
    std::filesystem::create_directory(ConfigPath());
    EXPECT_TRUE(Fetch().IsFaulted);
    EXPECT_TRUE(Debug::Contains("remote_config.json is a folder, not a file; the fetch failed"));
    // The folder is empty, so a plain remove is enough, and the path is free for the next write.
    std::filesystem::remove(ConfigPath());

    // The file is valid again, so the fault below comes from the forced loss of network.
    WriteConfig(R"({"ads_on": false})");
    Application::ForceReachability(NetworkReachability::NotReachable);
    EXPECT_TRUE(Fetch().IsFaulted);
    Application::ForceReachability(std::nullopt);
}

TEST_F(RemoteStandIn, ListenersHearChangedKeysOfTheFile) {
    WriteConfig(R"({"a": true, "b": false, "c": 1})");
    // This fetch sets the state that later versions of the file are compared with.
    Fetch();
    std::vector<ConfigUpdateEventArgs> heard;
    auto& rc = FirebaseRemoteConfig::DefaultInstance();
    int id = rc.AddOnConfigUpdateListener([&](ConfigUpdateEventArgs a) { heard.push_back(a); });
    StepSeconds(1.1);
    EXPECT_TRUE(heard.empty());  // the file has not changed since the fetch

    WriteConfig(R"({"a": true, "b": true, "d": 2})");
    StepSeconds(1.1);
    ASSERT_EQ(heard.size(), 1u);
    // "a" is the same in both versions and is left out. "b" changed its value, "c" was removed and
    // "d" was added, so all three count as updated.
    EXPECT_EQ(heard[0].UpdatedKeys, (std::vector<std::string>{"b", "c", "d"}));
    EXPECT_EQ(heard[0].Error, RemoteConfigError::None);

    WriteConfig("{oops");
    StepSeconds(1.1);
    ASSERT_EQ(heard.size(), 2u);
    // A file that cannot be parsed still raises an event, and its error field tells the listener
    // why.
    EXPECT_EQ(heard[1].Error, RemoteConfigError::ConfigUpdateMessageInvalid);

    rc.RemoveOnConfigUpdateListener(id);
    WriteConfig(R"({"z": true})");
    StepSeconds(1.1);
    // The new key "z" would have been a third event, so the unchanged count shows that the
    // listener is gone.
    EXPECT_EQ(heard.size(), 2u);
}

// A line break inside a name becomes a space, since otherwise "Dice\nRace_SELECTED" would fill two
// lines of the log. The name is checked as the part after the last tab, which leaves the text
// before it open.
TEST_F(RemoteStandIn, AnalyticsEventsAreAppendedOneLineEach) {
    FirebaseAnalytics::LogEvent("Popit_SELECTED");
    FirebaseAnalytics::LogEvent("Dice\nRace_SELECTED");
    std::ifstream in(driver().dataDir() + "/analytics.log");
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].ends_with("\tPopit_SELECTED"));
    EXPECT_TRUE(lines[1].ends_with("\tDice Race_SELECTED"));
    EXPECT_EQ(FirebaseAnalytics::LoggedEvents().size(), 2u);
}

// Reading stops at the first character that cannot belong to the number, so "7px" gives 7 and
// "-4e2" gives -4 x 100 = -400. "1e999" is beyond the range of a double and reads as 0, not as
// infinity.
TEST(RemoteValue, NumbersReadTheirLeadingNumberAndAnythingElseReadsZero) {
    const std::pair<const char*, double> cases[] = {
        {"2.5", 2.5}, {" 3", 3.0}, {"-4e2", -400.0}, {"7px", 7.0},
        {"", 0.0},    {"abc", 0.0}, {"1e999", 0.0},
    };
    for (const auto& [text, expected] : cases) {
        ConfigValue value;
        value.StringValue = text;
        // The quotes keep the empty text visible in a failure message.
        EXPECT_DOUBLE_EQ(value.DoubleValue(), expected) << '"' << text << '"';
    }
}

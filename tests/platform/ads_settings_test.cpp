// The house-ad settings file and the remote-config JSON reader: what they accept, and that a bad
// file is refused whole with a message naming the line.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/ads/AdsSettings.h"
#include "platform/services/Debug.h"
#include "platform/remote/FlatJson.h"

// Pins the values in force when no file has been read. Every kind shares the same fill, latency
// and opening result, while duration and closing time depend on the kind.
TEST(AdsSettings, DefaultsFillEverythingAfterHalfASecond) {
    AdsSettings s;
    for (AdKind k : {AdKind::Interstitial, AdKind::Rewarded, AdKind::RewardedInterstitial, AdKind::AppOpen,
                     AdKind::Banner}) {
        auto b = s.For(k, "any");
        EXPECT_TRUE(b.fill);
        EXPECT_DOUBLE_EQ(b.latency, 0.5);
        EXPECT_FALSE(b.failOpen);
    }
    EXPECT_DOUBLE_EQ(s.Duration(AdKind::Rewarded), 5.0);
    // Zero lets a rewarded ad be closed from the start. An interstitial's closing time follows its
    // duration, so the two are compared with each other and not with a fixed number.
    EXPECT_DOUBLE_EQ(s.CloseAfter(AdKind::Rewarded), 0.0);
    EXPECT_DOUBLE_EQ(s.CloseAfter(AdKind::Interstitial), s.Duration(AdKind::Interstitial));
    EXPECT_FALSE(s.consentRequired);
}

// Each setting is looked up separately, first for the unit, then for the kind, then in general. A
// unit that overrides only its fill therefore still takes its latency from its kind.
TEST(AdsSettings, UnitBeatsKindBeatsDefault) {
    std::string error;
    // The text also covers blank and indented lines, comments on their own line or after a value,
    // and a unit id that itself contains slashes.
    auto s = AdsSettings::Parse(R"(
        # house rules
        latency = 1.5
        fill = true
        interstitial.fill = fail
        interstitial.latency = 2
        unit.ca-app-pub-3940256099942544/1033173712.fill = fill   # dots and slashes in the id
        unit.sb/b.failopen = yes
        rewarded.duration = 7
        interstitial.closeafter = 1
        adapters = Kelvaro.HouseAdNetwork.MobileAds:ready, Acme.Adapter:notready
        consent.required = true
        consent.form = false
        consent.error = App id is missing
        remote.dependencies = UnavailableOther
        init.latency = 0
    )",
                                &error);
    ASSERT_TRUE(s) << error;
    EXPECT_FALSE(s->For(AdKind::Interstitial, "x").fill);
    EXPECT_DOUBLE_EQ(s->For(AdKind::Interstitial, "x").latency, 2.0);
    EXPECT_TRUE(s->For(AdKind::Interstitial, "ca-app-pub-3940256099942544/1033173712").fill);
    // The unit has no latency of its own, so the interstitial value of 2 applies, not the general
    // 1.5.
    EXPECT_DOUBLE_EQ(s->For(AdKind::Interstitial, "ca-app-pub-3940256099942544/1033173712").latency, 2.0);
    EXPECT_DOUBLE_EQ(s->For(AdKind::Banner, "x").latency, 1.5);
    // A unit rule names no kind, so it holds for whichever kind asks for that unit.
    EXPECT_TRUE(s->For(AdKind::Banner, "sb/b").failOpen);
    EXPECT_DOUBLE_EQ(s->Duration(AdKind::Rewarded), 7.0);
    // An explicit closing time breaks the default tie to the duration.
    EXPECT_DOUBLE_EQ(s->CloseAfter(AdKind::Interstitial), 1.0);
    ASSERT_EQ(s->adapters.size(), 2u);
    EXPECT_EQ(s->adapters.at("Acme.Adapter").InitializationState, AdapterState::NotReady);
    EXPECT_TRUE(s->consentRequired);
    EXPECT_FALSE(s->consentFormAvailable);
    EXPECT_EQ(s->consentError, "App id is missing");
    EXPECT_EQ(s->remoteDependencies, "UnavailableOther");
    // Zero is a valid latency, while a negative one is refused.
    EXPECT_DOUBLE_EQ(s->initLatency, 0.0);
}

TEST(AdsSettings, BadLinesAreRefusedWithTheirLineNumber) {
    struct Case {
        const char* text;
        const char* says;
    };
    // The list type is spelled out because a loop over nested braces cannot deduce it. "1e9" is a
    // proper number but too large to accept, and a duration can be set for a kind, not for a
    // single unit.
    for (auto c : std::initializer_list<Case>{
             {"fill = true\nlatency 2", "line 2: expected key = value"},
             {"latency = -1", "line 1: not a number of seconds"},
             {"latency = 1e9", "line 1: not a number of seconds"},
             {"latency = nan", "line 1: not a number of seconds"},
             {"fill = maybe", "line 1: not a yes/no value"},
             {"popup.fill = true", "line 1: unknown ad kind 'popup'"},
             {"rewarded.colour = red", "line 1: unknown setting 'colour'"},
             {"unit.abc = true", "line 1: expected unit.<id>.<setting>"},
             {"unit.abc.duration = 3", "line 1: unknown setting 'duration'"},
             {"adapters = Foo", "line 1: adapter 'Foo' needs"},
             {"\n\n = 3", "line 3: empty key"},
         }) {
        std::string error;
        EXPECT_FALSE(AdsSettings::Parse(c.text, &error)) << c.text;
        // Looks for a part of the message, so the wording around it may change.
        EXPECT_NE(error.find(c.says), std::string::npos) << c.text << " -> " << error;
    }
}

TEST(AdsSettings, AFolderWhereTheFileBelongsIsNamedAsSuch) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "kelvaro-ads-folder-test";
    // The folder name is fixed, so anything left by an interrupted run is removed first.
    fs::remove_all(dir);
    // Creates a folder under the very name of the settings file, so the path exists but holds no
    // readable text.
    fs::create_directories(dir / AdsSettings::kFileName);
    Debug::Clear();
    const AdsSettings s = AdsSettings::Load(dir.string());
    EXPECT_TRUE(Debug::Contains("is a folder, not a settings file; using the default settings"));
    // Load still returns usable settings. One field is compared with a fresh object as a sample of
    // the defaults.
    EXPECT_EQ(s.remoteDependencies, AdsSettings{}.remoteDependencies);
    fs::remove_all(dir);
}

// Values come back as text: a number keeps its spelling, so "-1.5e2" is not turned into -150, and
// null becomes an empty string.
TEST(FlatJson, ReadsScalarsAndRefusesEverythingElse) {
    std::string error;
    auto v = FlatJson::Parse(
        R"( { "ads_on": true, "off": false, "n": -1.5e2, "s": "a\"b\u00e9\ud83d\ude00", "z": null } )",
        &error);
    ASSERT_TRUE(v) << error;
    EXPECT_EQ(v->at("ads_on"), "true");
    EXPECT_EQ(v->at("off"), "false");
    EXPECT_EQ(v->at("n"), "-1.5e2");
    EXPECT_EQ(v->at("s"), "a\"b\xc3\xa9\xf0\x9f\x98\x80");
    EXPECT_EQ(v->at("z"), "");
    EXPECT_TRUE(FlatJson::Parse("{}", &error));

    // Covers nesting, a trailing comma, text after the closing brace, half of a surrogate pair, a
    // leading zero, an unquoted key, a raw line break in a string and a lone minus sign.
    for (const char* bad : {"", "[]", "{", "{\"a\" true}", "{\"a\": tru}", "{\"a\": {\"b\": 1}}",
                            "{\"a\": [1]}", "{\"a\": 1,}", "{\"a\": 1} x", "{\"a\": \"\\ud800\"}",
                            "{\"a\": 01x}", "{a: 1}", "{\"a\": \"line\nbreak\"}", "{\"a\": -}"}) {
        // Emptied each round, so a message left by the previous case cannot pass for this one's.
        error.clear();
        EXPECT_FALSE(FlatJson::Parse(bad, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

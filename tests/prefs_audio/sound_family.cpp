// The sound service family: registration, lookup, the per-member differences (one table), and
// the members' own extras (settings checks, haptics, the bubble wrap's list).
#include <set>
#include <string>

#include "platform/services/Preferences.h"
#include "prefs_audio/DiceSpace/SoundManager.h"
#include "prefs_audio/Dino/SoundManager.h"
#include "prefs_audio/MobileCase/SoundManager.h"
#include "prefs_audio/PopSounds.h"
#include "prefs_audio/SoundManager.h"
#include "prefs_audio/SoundManagerPeaPop.h"
#include "prefs_audio/SoundManager_bexo.h"
#include "prefs_audio/SoundManagerpeas.h"
#include "prefs_audio/Varnel/SoundManagerVarnel.h"
#include "GameFixture.h"

namespace {

// Lets one set of helpers test every member of the family: MakeService builds a service with known
// clips, RunWith starts it in a scene, and Listen turns a single play call into the clip heard and
// the way it was played.
class SoundFamily : public GameFixture {
protected:
    // A scene with one service of type M on its own object, with the clips "a", "b" in the main
    // list and "ui" in the interface list where the member has one.
    template <class M>
    Ref<M> MakeService(const std::string& object = "Sounds") {
        auto go = GameObject::Create(object);
        go->AddComponent<AudioSource>();
        auto s = go->AddComponent<M>();
        s->clips = {{"a", MakeClip("a")}, {"b", MakeClip("b")}};
        // The requires test drops the assignment for a member without this list, so the same
        // template compiles for the whole family.
        if constexpr (requires { s->uiClips; }) s->uiClips = {{"ui", MakeClip("ui")}};
        // Two entries, because the bubble wrap's random play leaves out the last one: "r0" is then
        // the only possible result and the table can name it.
        if constexpr (requires { s->popoPitClipslist; }) s->popoPitClipslist = {MakeClip("r0"), MakeClip("rLast")};
        return s;
    }
    template <class M>
    Ref<M> RunWith() {
        Ref<M> s;
        // The empty second scene gives tests somewhere to go when they check what outlives a scene
        // load. The service is assigned through the captured reference while the first scene is
        // built.
        Run({{"Scene", [&] { s = MakeService<M>(); }}, {"Other", [] {}}});
        return s;
    }

    // What one play did to the source: which clip sounded, and how.
    struct Heard {
        std::string clip;  // empty: nothing played
        PlayForm form = PlayForm::OneShot;
    };
    // Puts a fresh marker clip on the source, runs the play and works out its form from two facts:
    // whether the last record was a one-shot, and whether the marker was replaced. Not a one-shot
    // gives Current; a one-shot with the marker gone gives CurrentThenOneShot; a one-shot with the
    // marker still there gives OneShot.
    template <class M>
    Heard Listen(const Ref<M>& s, const std::function<void()>& play) {
        auto before = MakeClip("before");
        s->source()->clip = before;
        // Earlier plays must be cleared, or a call that plays nothing would be credited with the
        // previous clip.
        Audio().ClearPlayed();
        play();
        Heard h;
        // With an empty clip, form keeps its default and means nothing, so callers check the clip.
        if (Audio().played().empty()) return h;
        // Takes only the latest record; a test that has to see several plays reads
        // Audio().played() itself.
        const auto& p = Audio().played().back();
        h.clip = p.clip;
        const bool madeCurrent = s->source()->clip != before;
        h.form = !p.oneShot ? PlayForm::Current : madeCurrent ? PlayForm::CurrentThenOneShot : PlayForm::OneShot;
        return h;
    }
};

// What the table expects of one member. The fields match those of Observed, which adds loopStored;
// that has no column because it must be true for every member.
struct MemberRow {
    const char* member;
    const char* oneShotList;  // the list PlayOneShot looks in: "uiClips" or "clips"
    PlayForm playAudio;
    PlayForm randomAudio;
    const char* randomClip;   // what PlayRandomAudio plays from a one-entry main list ("r0": its own list)
    bool timeScaleToOne;
    bool survives;
};

struct Observed {
    std::string oneShotList;
    PlayForm playAudio;
    bool loopStored;
    PlayForm randomAudio;
    std::string randomClip;
    bool timeScaleToOne;
    bool survives;
};

class SoundFamilyTable : public SoundFamily {
protected:
    // Measures one service type from a fresh engine and returns plain values, since the service
    // itself is gone or out of use once the next probe starts.
    template <class M>
    Observed Probe() {
        // A service that survives scene loads, such as Dino's, or a leftover setting must not
        // reach the next member's probe.
        StartEngine();
        // Set before the service starts, so a scale of 1 afterwards can only be the service's
        // doing. It is put back to 1 for the remaining steps either way.
        Time::SetTimeScale(0.5f);
        auto s = RunWith<M>();
        Observed o;
        o.timeScaleToOne = Time::timeScale() == 1.0f;
        Time::SetTimeScale(1.0f);

        // "ui" exists only in the interface list and "a" only in the main one, so whichever name
        // sounds reveals the list searched. Sounding both or neither gives a text that matches no
        // row.
        const bool fromUi = !Listen(s, [&] { s->PlayOneShot("ui", 1.0f); }).clip.empty();
        const bool fromMain = !Listen(s, [&] { s->PlayOneShot("a", 1.0f); }).clip.empty();
        o.oneShotList = fromUi && !fromMain ? "uiClips" : fromMain && !fromUi ? "clips" : "both or none";

        // Cleared first, so finding it true later shows that PlayAudio passed its second argument
        // on to the source.
        s->source()->loop = false;
        Heard play;
        // One member's PlayAudio takes a third argument, the haptic request; it is passed as false
        // to keep the call comparable with the others.
        if constexpr (requires { s->PlayAudio("b", true, false); })
            play = Listen(s, [&] { s->PlayAudio("b", true, false); });
        else
            play = Listen(s, [&] { s->PlayAudio("b", true); });
        EXPECT_EQ(play.clip, "b");
        o.playAudio = play.form;
        o.loopStored = s->source()->loop;

        // A single entry takes the chance out of the random play. A member that draws from its own
        // list ignores this one and plays "r0" instead.
        s->clips = {{"only", MakeClip("only")}};
        const Heard random = Listen(s, [&] { s->PlayRandomAudio(); });
        o.randomAudio = random.form;
        o.randomClip = random.clip;

        SceneManager::LoadScene("Other");
        Frame();
        // Instance tests false once its service is destroyed with the old scene, so true here
        // means the service lived through the load.
        o.survives = bool(M::Instance);
        return o;
    }
};

TEST_F(SoundFamilyTable, EachMemberDiffersOnlyWhereItsRowSays) {
    using F = PlayForm;
    const MemberRow rows[] = {
        {"SoundManager", "uiClips", F::OneShot, F::Current, "only", true, false},
        {"SoundManagerPeaPop", "uiClips", F::OneShot, F::Current, "only", true, false},
        {"Varnel::SoundManagerVarnel", "uiClips", F::Current, F::CurrentThenOneShot, "only", true, false},
        {"MobileCase::SoundManager", "uiClips", F::Current, F::CurrentThenOneShot, "only", true, false},
        {"Dino::SoundManager", "uiClips", F::Current, F::CurrentThenOneShot, "only", false, true},
        {"DiceSpace::SoundManager", "clips", F::Current, F::Current, "only", true, false},
        {"SoundManager_bexo", "clips", F::OneShot, F::Current, "r0", true, false},
        {"SoundManagerpeas", "clips", F::Current, F::Current, "only", false, false},
    };
    // Must keep the order of the rows above, because results and expectations are paired by index.
    // Elements of a braced list are evaluated left to right, so the probes run one after another.
    const Observed seen[] = {
        Probe<SoundManager>(),
        Probe<SoundManagerPeaPop>(),
        Probe<Varnel::SoundManagerVarnel>(),
        Probe<MobileCase::SoundManager>(),
        Probe<Dino::SoundManager>(),
        Probe<DiceSpace::SoundManager>(),
        Probe<SoundManager_bexo>(),
        Probe<SoundManagerpeas>(),
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        const auto& r = rows[i];
        const auto& o = seen[i];
        SCOPED_TRACE(r.member);
        EXPECT_EQ(o.oneShotList, r.oneShotList);
        EXPECT_EQ(o.playAudio, r.playAudio);
        EXPECT_TRUE(o.loopStored);
        EXPECT_EQ(o.randomAudio, r.randomAudio);
        EXPECT_EQ(o.randomClip, r.randomClip);
        EXPECT_EQ(o.timeScaleToOne, r.timeScaleToOne);
        EXPECT_EQ(o.survives, r.survives);
    }
}

// ---- Registration and lookup ----

TEST_F(SoundFamily, ASecondServiceInTheSameSceneRemovesItsOwnObject) {
    Ref<SoundManager> first, second;
    Ref<GameObject> secondObject;
    Run({{"A", [&] {
              first = MakeService<SoundManager>("First");
              second = MakeService<SoundManager>("Second");
              // Taken while the second service is being created; after the run its object is gone
              // and could no longer be asked for.
              secondObject = second->gameObject();
          }},
         {"B", [&] { second = MakeService<SoundManager>("Next"); }}});
    EXPECT_EQ(SoundManager::Instance, first);
    EXPECT_FALSE(secondObject) << "the newcomer's whole object is removed";
    EXPECT_FALSE(GameObject::Find("Second"));
    // Another member class registers separately.
    auto varnel = MakeService<Varnel::SoundManagerVarnel>("Varnel");
    EXPECT_EQ(Varnel::SoundManagerVarnel::Instance, varnel);

    // The first service belongs to scene A and goes with it, which frees the post for the one that
    // B creates.
    SceneManager::LoadScene("B");
    Frame();
    EXPECT_EQ(SoundManager::Instance, second) << "the next scene's own service takes over";
}

TEST_F(SoundFamily, LookupTakesTheFirstEntryOfTheRightListExactly) {
    auto s = RunWith<SoundManager>();
    // Each entry sets a trap: "Click" is in the wrong list for PlayOneShot, and the first "pop"
    // has no clip. The search stops at that first match and does not move on to "pop-late". The
    // lowercase "click" below checks that case matters.
    s->clips = {{"Click", MakeClip("clickInClips")}, {"pop", nullptr}, {"pop", MakeClip("pop-late")}};
    s->uiClips = {{"click", MakeClip("lowercase")}};
    EXPECT_EQ(Listen(s, [&] { s->PlayOneShot("Click", 1.0f); }).clip, "") << "only uiClips are looked in";
    EXPECT_EQ(Listen(s, [&] { s->PlayAudio("pop", false); }).clip, "") << "the first match has no clip";
    EXPECT_EQ(Listen(s, [&] { s->PlayOneShot("click", 1.0f); }).clip, "lowercase");
}

TEST_F(SoundFamily, QuickOneShotsOverlapAndARandomPlayReplacesTheCurrentClip) {
    auto s = RunWith<SoundManager>();
    // Listen reports only the last play, so the two one-shots are counted in the record directly.
    Audio().ClearPlayed();
    s->PlayOneShot("ui", 0.5f);
    s->PlayOneShot("ui", 1.0f);
    ASSERT_EQ(Audio().played().size(), 2u);
    EXPECT_TRUE(Audio().played()[0].oneShot && Audio().played()[1].oneShot);
    EXPECT_FLOAT_EQ(Audio().played()[0].volume, 0.5f);
    s->PlayRandomAudio();
    EXPECT_FALSE(Audio().played().back().oneShot);
    EXPECT_TRUE(s->source()->isPlaying());
}

TEST_F(SoundFamily, ToggleMusicFlipsOnlyAnExactOne) {
    auto s = RunWith<SoundManager>();
    // The 0.5 case settles the rule: the volume goes to 0 only from exactly 1, and from anything
    // else tested it goes to 1.
    for (auto [before, after] : {std::pair{1.0f, 0.0f}, {0.0f, 1.0f}, {0.5f, 1.0f}}) {
        AudioListener::SetVolume(before);
        s->ToggleMusic();
        EXPECT_EQ(AudioListener::volume(), after) << "from " << before;
    }
}

// ---- Dino: the haptics flag ----

TEST_F(SoundFamily, DinoReadsHapticsAndVolumeWhenItStartsAndSurvivesLoads) {
    // Both keys are stored before the service exists, so the flag and the volume below are what it
    // read while starting.
    Preferences::SetInt("HapticEnabled", 1);
    Preferences::SetInt("SoundVolume", 1);
    auto dino = RunWith<Dino::SoundManager>();
    EXPECT_FALSE(Dino::SoundManager::isHaptic);
    EXPECT_TRUE(Debug::Contains("is haptics in sound manager is False"));
    EXPECT_EQ(AudioListener::volume(), 0.0f);

    Preferences::SetInt("HapticEnabled", 0);
    // Reads the key again and updates the static flag without a restart of the service.
    dino->SetHapticFlag();
    EXPECT_TRUE(Dino::SoundManager::isHaptic);
    EXPECT_TRUE(Debug::Contains("is haptics in sound manager is True"));

    SceneManager::LoadScene("Other");
    Frame();
    EXPECT_TRUE(dino) << "lives across scene loads";
    EXPECT_TRUE(Dino::SoundManager::isHaptic);
}

// ---- DiceSpace: settings honoured ----

TEST_F(SoundFamily, DiceServiceIsSilentWithSoundOffButPlayAudioStillPlays) {
    auto dice = RunWith<DiceSpace::SoundManager>();
    // Stored after the service has started, so the one-shot and range plays must look at the key
    // when they are called. PlayAudio and PlayRandomAudio sound regardless.
    Preferences::SetInt("Sound", 1);
    EXPECT_EQ(Listen(dice, [&] { dice->PlayOneShot("a", 1.0f); }).clip, "");
    EXPECT_EQ(Listen(dice, [&] { dice->PlayRandomFromRange(0, 2); }).clip, "");
    EXPECT_EQ(Listen(dice, [&] { dice->PlayAudio("a", false); }).clip, "a");
    EXPECT_FALSE(Listen(dice, [&] { dice->PlayRandomAudio(); }).clip.empty());
    Preferences::SetInt("Sound", 0);
    EXPECT_EQ(Listen(dice, [&] { dice->PlayOneShot("a", 1.0f); }).clip, "a");
}

TEST_F(SoundFamily, DiceRangeDrawsOnlyInsideTheClampedRange) {
    auto dice = RunWith<DiceSpace::SoundManager>();
    dice->clips.clear();
    // Six clips, d0 to d5, named by index so that the set of names heard shows which indexes were
    // drawn.
    for (int i = 0; i < 6; ++i) dice->clips.push_back({"d" + std::to_string(i), MakeClip("d" + std::to_string(i))});
    std::set<std::string> heard;
    // With four equally likely clips, the chance of missing one in 300 draws is negligible, so the
    // set comparison is stable. The upper bound is exclusive: 0 to 4 draws indexes 0 to 3.
    for (int i = 0; i < 300; ++i) {
        auto h = Listen(dice, [&] { dice->PlayRandomFromRange(0, 4); });
        EXPECT_EQ(h.form, PlayForm::CurrentThenOneShot);
        heard.insert(h.clip);
    }
    EXPECT_EQ(heard, (std::set<std::string>{"d0", "d1", "d2", "d3"}));
    heard.clear();
    // The bound of 40 is cut down to the count of 6, which leaves indexes 4 and 5.
    for (int i = 0; i < 200; ++i) heard.insert(Listen(dice, [&] { dice->PlayRandomFromRange(4, 40); }).clip);
    EXPECT_EQ(heard, (std::set<std::string>{"d4", "d5"})) << "the upper bound is the list's count";
}

TEST_F(SoundFamily, DiceHapticsWaitForVibrationOn) {
    auto dice = RunWith<DiceSpace::SoundManager>();
    Preferences::SetInt("Vibration", 1);
    dice->HapticSelection();
    dice->HapticSuccess();
    // Empty here means the counts of one below come from the second pair of calls alone.
    EXPECT_TRUE(Haptics::Recorded().empty());
    Preferences::SetInt("Vibration", 0);
    dice->HapticSelection();
    dice->HapticSuccess();
    EXPECT_EQ(Haptics::Count(HapticKind::Selection), 1u);
    EXPECT_EQ(Haptics::Count(HapticKind::Success), 1u);
}

// ---- Bubble wrap and pea pod ----

TEST_F(SoundFamily, BubbleWrapRandomNeverPlaysTheLastEntryAndStopSwitchesTheSourceOff) {
    auto wrap = RunWith<SoundManager_bexo>();
    // With two entries only index 0 can be drawn. Repeating it 50 times would expose a draw that
    // sometimes reached "rLast".
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Listen(wrap, [&] { wrap->PlayRandomAudio(); }).clip, "r0");
    // A one-entry list is the exception to leaving out the last: its only clip is still played.
    wrap->popoPitClipslist = {MakeClip("single")};
    EXPECT_EQ(Listen(wrap, [&] { wrap->PlayRandomAudio(); }).clip, "single");

    wrap->StopAudio();
    EXPECT_FALSE(wrap->source()->enabled());
    // Index 1 is valid in the main list, so the source staying off is not caused by a bad index.
    wrap->PlayIndexWiseAudio(1);
    EXPECT_FALSE(wrap->source()->enabled()) << "only PlayAudio switches it on again";
    wrap->PlayAudio("a", false);
    EXPECT_TRUE(wrap->source()->enabled());
    auto pressed = Listen(wrap, [&] { wrap->PlayIndexWiseAudio(0); });
    EXPECT_EQ(pressed.clip, "a");
    EXPECT_EQ(pressed.form, PlayForm::Current);
}

TEST_F(SoundFamily, PeaPodAsksForTheSoftHapticEvenWithoutTheClip) {
    auto peas = RunWith<SoundManagerpeas>();
    // "x" is in no list, so the haptic request must not depend on finding the clip. The next call
    // has a clip but passes false, and the count stays at 1.
    peas->PlayAudio("x", false, true);
    EXPECT_EQ(Haptics::Count(HapticKind::SoftImpact), 1u);
    peas->PlayAudio("a", false, false);
    EXPECT_EQ(Haptics::Count(HapticKind::SoftImpact), 1u);
    EXPECT_TRUE(peas->IsPlaying());
    peas->SetVolume(0.25f);
    EXPECT_FLOAT_EQ(peas->Volume(), 0.25f);
}

// ---- PopSounds ----

TEST_F(SoundFamily, APopPlaysOnItsOwnSourceAndForgetsItWasATargetWhenHidden) {
    Ref<PopSounds> pop;
    RunScene([&] {
        auto go = GameObject::Create("Pop");
        pop = go->AddComponent<PopSounds>();
        // Despite its name, this field holds a plain AudioSource on the pop's own object, so no
        // sound service is needed in the scene.
        pop->PopsoundManager = go->AddComponent<AudioSource>();
        pop->Popsound = MakeClip("right");
        pop->warningSound = MakeClip("wrong");
    });
    pop->setSound(pop->warningSound);
    EXPECT_EQ(PlayCount("wrong"), 1);
    pop->selectedPop = true;
    // Hiding only deactivates the object, so the reference stays valid and the cleared flag can be
    // read afterwards.
    pop->gameObject()->SetActive(false);
    EXPECT_FALSE(pop->selectedPop);
}

}  // namespace

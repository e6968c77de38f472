// The push-button gadgets as the game builds their scenes: the tray's 24 presses and its turn, the
// keys' dip and spring back, the rockers, the remote's dome, the fidget box's spring button and
// rubber bubble; then, on a small scene, the ray's reach and the primary pointer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "FidgetRig.h"
#include "game_support/GameSceneFixture.h"
#include "kit/SceneUi.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/render/Renderers.h"
#include "platform/services/Debug.h"
#include "toys/FidgetTray.h"
#include "toys/KeyChainButtonPress.h"
#include "toys/NewFidgetNut.h"
#include "toys/RemoteActivity.h"
#include "kit/SceneNames.h"

namespace {
// The tests load a game scene, find its objects by name, tap or hold them through the driver, and
// then step time to read positions, scales, blend weights and sound counts. Objects are found
// again after each scene load, since references from the scene before no longer describe the one
// in play.
class GadgetTest : public GameSceneFixture {
protected:
    GadgetTest() { Debug::SetQuiet(true); }
    static Ref<GameObject> Find(const std::string& name) { return GameObject::Find(name); }
    static float Weight(const Ref<GameObject>& go) {
        // Shape 0 is the press: 0 is a raised bubble and 100 a fully pressed one. The object must
        // carry a skinned renderer, because the result of the lookup is used unchecked.
        return go->GetComponent<SkinnedMeshRenderer>()->GetBlendShapeWeight(0);
    }
    void TapAt(const std::string& name) {
        auto go = Find(name);
        // A failed ASSERT leaves only this helper. The test is marked as failed but carries on
        // with its next line.
        ASSERT_TRUE(go) << name;
        Tap(go);
    }
};

// ---- the fidget tray -------------------------------------------------------------------------

class FidgetTrayTest : public GadgetTest {
protected:
    FidgetTrayTest() {
        LoadGameScene(SceneNames::kFidgetTray);
        StepFrame();
        tray = FindObjectOfType<FidgetTray>();
    }
    static std::string Bubble(const std::string& side, int i) { return side + "Bubble" + std::to_string(i); }
    // A half turn may read as 180 or -180, so the tests compare its absolute value.
    float TurnDegrees() const { return tray->MainTray->transform()->localEulerAngles().y; }
    Ref<FidgetTray> tray;
};

TEST_F(FidgetTrayTest, The24thTapTurnsTheTrayAndCountsAsTheNewSidesFirstPress) {
    // Indices 0 to 22 make 23 presses and leave bubble 23 raised for the tap that turns the tray.
    for (int i = 0; i < 23; ++i) TapAt(Bubble("Front", i));
    EXPECT_EQ(tray->count, 23);
    EXPECT_FALSE(tray->traypos);
    EXPECT_EQ(PlayCount("pop2"), 23);
    TapAt(Bubble("Front", 23));
    // Turned, and in the same frame the held step pressed the tapped bubble with its sound.
    EXPECT_TRUE(tray->traypos);
    // The count goes from 23 to 0 with the turn, then to 1 as the held step presses the same
    // bubble.
    EXPECT_EQ(tray->count, 1);
    EXPECT_FLOAT_EQ(Weight(Find(Bubble("Front", 23))), 100.0f);
    EXPECT_EQ(PlayCount("pop2"), 24);

    // Together with the tap's own frames this stays just short of 0.5 s, and the further 0.1 s
    // below passes it. The two sets of checks therefore bracket the swap.
    StepSeconds(0.45);  // the swap comes 0.5 s after the turn starts
    EXPECT_TRUE(tray->Front->activeSelf());
    EXPECT_FALSE(tray->Back->activeSelf());
    StepSeconds(0.1);
    EXPECT_FALSE(tray->Front->activeSelf());
    EXPECT_TRUE(tray->Back->activeSelf());
    // The tray is already some way round when the sides swap, so the swap belongs to the middle of
    // the turn and not to its end.
    EXPECT_GT(std::fabs(TurnDegrees()), 1.0f);
    StepSeconds(1.5);  // 2 s in all
    EXPECT_NEAR(std::fabs(TurnDegrees()), 180.0f, 0.5f);

    // The back turns after 23 more presses, the first having been counted already.
    for (int i = 0; i < 22; ++i) TapAt(Bubble("Back", i));
    EXPECT_TRUE(tray->traypos);
    // One press carried over from the turning tap plus these 22 makes 23, so the next tap is the
    // one that turns the tray again.
    EXPECT_EQ(tray->count, 23);
    TapAt(Bubble("Back", 22));
    EXPECT_FALSE(tray->traypos);
    StepSeconds(0.55);
    EXPECT_TRUE(tray->Front->activeSelf());
    // This includes bubble 23, which the turning tap had pressed after the count was reset. The
    // whole front must be raised again, not just the 23 counted before it.
    for (int i = 0; i < 24; ++i) EXPECT_FLOAT_EQ(Weight(Find(Bubble("Front", i))), 0.0f) << "fresh front " << i;
}

TEST_F(FidgetTrayTest, ADragAcrossTheSidePresses23WithSoundTheLastSilentlyThenStops) {
    driver().MouseDown(ScreenPointOf(Find(Bubble("Front", 0))));
    StepFrame();
    // A frame is stepped after every move so that the toy sees the pointer on each bubble in turn.
    // Several moves within one frame could skip some.
    for (int i = 1; i < 24; ++i) {
        driver().MouseMove(ScreenPointOf(Find(Bubble("Front", i))));
        StepFrame();
    }
    // Only 23 sounds for 24 pressed bubbles: the last one reaches weight 100 without a pop. The
    // count also ends at 0 here, where a separate 24th tap leaves it at 1.
    EXPECT_EQ(PlayCount("pop2"), 23);
    EXPECT_FLOAT_EQ(Weight(Find(Bubble("Front", 23))), 100.0f);
    EXPECT_TRUE(tray->traypos);
    EXPECT_FALSE(tray->PressDwon);
    EXPECT_EQ(tray->count, 0);
    // Waits past the 0.5 s swap so that the back is the side lying under the pointer.
    StepSeconds(0.6);
    // Still held over the fresh back: the drag has stopped until the pointer goes down again.
    driver().MouseMove(ScreenPointOf(Find(Bubble("Back", 5))));
    StepFrames(3);
    EXPECT_FLOAT_EQ(Weight(Find(Bubble("Back", 5))), 0.0f);
    EXPECT_EQ(tray->count, 0);
    // Looks at the whole side, so a press on any bubble the pointer passed over would show up, not
    // only one on bubble 5.
    for (int i = 0; i < 24; ++i) EXPECT_TRUE(Find(Bubble("Back", i))->GetComponent<BoxCollider>()->enabled()) << i;
}

// ---- keys, rockers, the dome, the spring button and the rubber bubble -------------------------

struct KeyCase {
    const char* scene;
    // Index into the position vector: 0 is x, 1 is y, 2 is z.
    int axis;
    // The pressed value may lie on either side of rest. The key chain's key goes down from 0.63 to
    // 0.11, while the fidget box's goes up from -6.916285 to -6.5.
    float pressed, rest;
    const char* clip;
};

TEST_F(GadgetTest, AKeyDipsToItsPressedValueIn100msAndSpringsBackIn100ms) {
    const KeyCase cases[] = {{SceneNames::kKeyChain, 1, 0.11f, 0.63f, "key"},
                             {SceneNames::kFidgetBox, 2, -6.5f, -6.916285f, "key"},
                             {SceneNames::kToyRemote, 1, 0.87f, 1.141389f, "click"}};
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.scene);
        LoadGameScene(c.scene);
        StepFrame();
        auto key = Find("Key1")->transform();
        const glm::vec3 before = key->localPosition();
        EXPECT_FLOAT_EQ(before[c.axis], c.rest);
        // Two of the cases use the clip "key", so the check compares with the count before the
        // press instead of expecting 1.
        const int played = PlayCount(c.clip);
        driver().MouseDown(ScreenPointOf(key->gameObject()));
        std::vector<float> path;  // the key's travel, frame by frame from the press
        // 18 frames are 0.3 s, enough for the dip, the return and a few frames at rest.
        for (int f = 0; f < 18; ++f) {
            StepFrame();
            // The pointer is lifted after the first frame, so the rest of the dip and the return
            // must run on their own and not depend on the hold.
            if (f == 0) driver().MouseUp(ScreenPointOf(key->gameObject()));
            path.push_back(key->localPosition()[c.axis]);
        }
        // Picks the frame nearest the pressed value. Taking the smallest value instead would find
        // the rest position for the fidget box, whose key moves upwards.
        const auto deepest = std::min_element(path.begin(), path.end(), [&](float a, float b) {
            return std::fabs(a - c.pressed) < std::fabs(b - c.pressed);
        });
        EXPECT_NEAR(*deepest, c.pressed, 1e-3f);
        // Index 0 is the frame of the press. 0.1 s times 60 gives 6, with one frame allowed either
        // way.
        EXPECT_NEAR(deepest - path.begin(), 6, 1);  // 0.1 s at 60 frames a second
        // Another six frames after the dip, 6 + 6 = 12.
        EXPECT_NEAR(path[12], c.rest, 1e-3f);         // back 0.1 s later
        const glm::vec3 after = key->localPosition();
        // The two axes the key does not travel along must keep the values the scene gave them.
        for (int a = 0; a < 3; ++a) EXPECT_NEAR(after[a], a == c.axis ? c.rest : before[a], 1e-4f) << a;
        EXPECT_EQ(PlayCount(c.clip), played + 1);
    }
}

TEST_F(GadgetTest, TheRockerFlipsBetweenItsTwoAnglesStartingAtTheNegativeOne) {
    struct Case {
        const char* scene;
        int axis;
        float degrees;
        const char* clip;
    };
    for (const Case& c : {Case{SceneNames::kFidgetBox, 1, 20.0f, "clack"}, Case{SceneNames::kToyRemote, 0, 10.0f, "switch"}}) {
        SCOPED_TRACE(c.scene);
        LoadGameScene(c.scene);
        StepFrame();
        auto rocker = Find("Rocker");
        const int played = PlayCount(c.clip);
        for (int tap = 0; tap < 3; ++tap) {
            Tap(rocker);
            glm::vec3 e = rocker->transform()->localEulerAngles();
            // Angles may be reported from 0 to 360, so a rocker at -20 can read 340. Taking 360
            // from anything above 180 turns it back into -20.
            for (int a = 0; a < 3; ++a) e[a] = e[a] > 180.0f ? e[a] - 360.0f : e[a];
            // Taps 0 and 2 must land on the negative angle and tap 1 on the positive one.
            EXPECT_NEAR(e[c.axis], tap % 2 == 0 ? -c.degrees : c.degrees, 1e-3f) << tap;
            EXPECT_NEAR(e[(c.axis + 1) % 3], 0.0f, 1e-3f);
        }
        EXPECT_EQ(PlayCount(c.clip), played + 3);
    }
}

TEST_F(GadgetTest, TheRemotesDomeSwellsTo1Point1WhileHeldAndShrinksBackOnRelease) {
    LoadGameScene(SceneNames::kToyRemote);
    StepFrame();
    auto dome = Find("Dome");
    driver().MouseDown(ScreenPointOf(dome));
    StepSeconds(0.12);
    EXPECT_NEAR(dome->transform()->localScale().x, 1.1f, 1e-4f);
    // Holds far longer than the swell takes, so a dome that shrank back or kept growing under the
    // finger would fail. The three scale checks read x, y and z in turn, which also shows that the
    // dome changes on all axes.
    StepSeconds(0.6);
    EXPECT_NEAR(dome->transform()->localScale().y, 1.1f, 1e-4f);
    EXPECT_TRUE(FindObjectOfType<RemoteActivity>()->buble);
    driver().MouseUp(ScreenPointOf(dome));
    StepSeconds(0.12);
    EXPECT_NEAR(dome->transform()->localScale().z, 1.0f, 1e-4f);
    EXPECT_FALSE(FindObjectOfType<RemoteActivity>()->buble);
}

TEST_F(GadgetTest, TheFidgetBoxsSpringButtonBouncesWithItsSoundEveryPress) {
    LoadGameScene(SceneNames::kFidgetBox);
    StepFrame();
    auto spring = Find("SpringButton");
    const float rest = spring->transform()->localPosition().z;
    // Both presses are measured against the same rest depth, so a button that came back slightly
    // off its place would fail on the second round.
    for (int press = 0; press < 2; ++press) {
        Tap(spring);
        // Caught early in the bounce, while the button is still out. After the next 0.2 s it must
        // be home again.
        StepSeconds(0.05);
        EXPECT_GT(spring->transform()->localPosition().z, rest + 0.05f) << press;
        StepSeconds(0.2);
        EXPECT_NEAR(spring->transform()->localPosition().z, rest, 1e-4f) << press;
    }
    EXPECT_EQ(PlayCount("boing"), 2);
}

TEST_F(GadgetTest, TheFidgetBoxReleasesTheRubberBubbleItPressed) {
    LoadGameScene(SceneNames::kFidgetBox);
    StepFrame();
    auto box = FindObjectOfType<NewFidgetNut>();
    auto pressed = Find("RubberBubble");
    // The scene's bubleobj may name another bubble than the one under the finger.
    auto other = Find("Rocker");
    box->bubleobj = other;
    // Gives the decoy a renderer of its own, so a release that followed bubleobj would find
    // something to reset and leave the pressed bubble at 100.
    other->AddComponent<SkinnedMeshRenderer>();
    driver().MouseDown(ScreenPointOf(pressed));
    StepFrames(5);
    EXPECT_FLOAT_EQ(Weight(pressed), 100.0f);
    EXPECT_TRUE(box->buble);
    EXPECT_EQ(PlayCount("squish"), 1);
    driver().MouseUp(ScreenPointOf(pressed));
    StepFrame();
    EXPECT_FLOAT_EQ(Weight(pressed), 0.0f);
    EXPECT_FALSE(box->buble);
}

// ---- the ray and the pointer ------------------------------------------------------------------

class GadgetReachTest : public GadgetTest {
protected:
    // Puts one key on each side of the reach limit, with their places worked out from the camera's
    // z of -10: 89 + 10 = 99 and 91 + 10 = 101.
    GadgetReachTest() {
        LoadTestScene([this] {
            SceneUi::MakeCamera({1, 1, 1, 1});  // at z -10, looking along +z
            sound = GameObject::Create("Sound");
            sound->AddComponent<AudioSource>()->clip = FidgetRig::Clip("key");
            auto chain = GameObject::Create("Chain")->AddComponent<KeyChainButtonPress>();
            chain->btsound = sound;
            near = Key("Near", {-1, 0, 89.0f});   // 99 units from the camera
            far = Key("Far", {1, 0, 91.0f});      // 101 units
        });
    }
    static Ref<GameObject> Key(const std::string& name, glm::vec3 pos) {
        auto k = GameObject::Create(name);
        k->SetTag("obj");
        k->transform()->SetPosition(pos);
        // The box is 0.2 deep, so its front face lies 0.1 nearer than the key's centre: about 98.9
        // and 100.9 units away. Both stay on their own side of 100.
        k->AddComponent<BoxCollider>()->size = {0.8f, 0.8f, 0.2f};
        return k;
    }
    Ref<GameObject> sound, near, far;
};

TEST_F(GadgetReachTest, TheRayReaches100UnitsAndNoFurther) {
    Tap(near);
    Tap(far);
    StepSeconds(0.05);
    // The keys are created at y 0, so any other y means the key has been pressed.
    EXPECT_NE(near->transform()->localPosition().y, 0.0f);
    EXPECT_EQ(far->transform()->localPosition().y, 0.0f);
    EXPECT_EQ(PlayCount("key"), 1);
}

TEST_F(GadgetReachTest, OnlyThePrimaryPointerPresses) {
    // This finger touches no key but takes the role of primary pointer, so the tap by finger 1 is
    // a second finger's and must do nothing.
    driver().TouchDown(0, {5, 5});  // the first finger, on nothing
    StepFrame();
    driver().TapFinger(ScreenPointOf(near), 1);
    StepSeconds(0.05);
    EXPECT_EQ(near->transform()->localPosition().y, 0.0f);
    driver().TouchUp(0, {5, 5});
    StepFrame();
    // The same finger id as in the ignored tap now presses the key, because being primary depends
    // on which finger is down first and not on its id.
    driver().TapFinger(ScreenPointOf(near), 1);  // now the first finger down
    StepSeconds(0.05);
    EXPECT_NE(near->transform()->localPosition().y, 0.0f);
}
}  // namespace

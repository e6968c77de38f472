// The flat bubble wrap on a small sheet: a pop's frames every 0.02 s, the refill only once the
// sheet is popped and the primary pointer lifts, the home button at the 72nd pop, and a refill
// that reaches a bubble still playing its pop.
#include <gtest/gtest.h>

#include <algorithm>

#include "EngineFixture.h"
#include "kit/SceneUi.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Renderers.h"
#include "platform/render/Texture2D.h"
#include "platform/render/UI.h"
#include "platform/services/Debug.h"
#include "prefs_audio/SoundManager_bexo.h"
#include "toys/BubbleWraperManager.h"
#include "FidgetRig.h"

namespace {
class BubbleWrapTest : public EngineFixture {
protected:
    static constexpr int kBubbles = 4;
    BubbleWrapTest() {
        Debug::SetQuiet(true);
        driver().SetFrameDelta(0.01f);  // fine enough to see the 0.02 s steps
        for (int i = 0; i < 3; ++i) frames.push_back(FidgetRig::Picture("frame" + std::to_string(i)));
        intact = FidgetRig::Picture("intact");
        LoadTestScene([this] {
            SceneUi::MakeCamera({1, 1, 1, 1});
            auto sounds = GameObject::Create("Sounds");
            sounds->AddComponent<AudioSource>();
            sounds->AddComponent<SoundManager_bexo>()->clips = {{"pop", FidgetRig::Clip("pop")},
                                                                {"refill", FidgetRig::Clip("refill")}};
            auto go = GameObject::Create("Wrap");
            wrap = go->AddComponent<BubbleWraperManager>();
            wrap->bubblePopAnimatedSprites = frames;
            wrap->bubblePopAnimatedHealtySprites = {intact};
            for (int i = 0; i < kBubbles; ++i) {
                auto b = GameObject::Create("Bolla");
                b->transform()->SetPosition({-1.5f + float(i), 0, 0});
                auto r = b->AddComponent<SpriteRenderer>();
                r->sprite = intact;
                b->AddComponent<CircleCollider2D>()->radius = 0.4f;
                wrap->bubbleSprArr.push_back(r);
            }
            wrap->home = GameObject::Create("Home");
            wrap->home->SetActive(false);
        });
    }
    glm::vec2 At(int i) const { return ScreenPointOf(wrap->bubbleSprArr[size_t(i)]->gameObject()); }
    bool Live(int i) const { return wrap->bubbleSprArr[size_t(i)]->GetComponent<Collider2D>()->enabled(); }
    std::string Shown(int i) const { return wrap->bubbleSprArr[size_t(i)]->sprite->name; }
    void PopAll() {
        for (int i = 0; i < kBubbles; ++i) Tap(At(i));
    }

    std::vector<SpriteRef> frames;
    SpriteRef intact;
    Ref<BubbleWraperManager> wrap;
};

TEST_F(BubbleWrapTest, APopShowsEachFrameAfter20msAndCountsAtTheEnd) {
    driver().TouchDown(0, At(1));
    StepFrame();
    EXPECT_FALSE(Live(1));  // cannot be hit again
    EXPECT_EQ(wrap->counterclear, 1);
    EXPECT_EQ(Shown(1), "intact");
    for (int f = 0; f < 3; ++f) {
        StepFrames(2);
        EXPECT_EQ(Shown(1), frames[size_t(f)]->name);
        EXPECT_EQ(wrap->hitcounter, f == 2 ? 1 : 0);
    }
    // Held on the popped bubble, that finger and a second one landing there pop nothing more.
    driver().TouchDown(1, At(1));
    StepFrames(5);
    EXPECT_EQ(wrap->counterclear, 1);
    EXPECT_EQ(PlayCount("pop"), 1);
}

TEST_F(BubbleWrapTest, RefillsBubbleByBubbleOnlyOnceThePrimaryFingerLifts) {
    // The first finger holds bubble 0; a second pops the rest and lifts.
    driver().TouchDown(0, At(0));
    StepFrame();
    for (int i = 1; i < kBubbles; ++i) driver().TapFinger(At(i), 1);
    StepFrames(20);
    EXPECT_EQ(wrap->counterclear, kBubbles);
    for (int i = 0; i < kBubbles; ++i) EXPECT_FALSE(Live(i)) << i;

    driver().TouchUp(0, At(0));
    StepFrame();
    EXPECT_EQ(wrap->counterclear, 0);
    for (int i = 0; i < kBubbles; ++i) {
        StepFrames(2);  // one bubble each 0.02 s, in order
        for (int j = 0; j < kBubbles; ++j) EXPECT_EQ(Live(j), j <= i) << i << " " << j;
    }
    EXPECT_EQ(Shown(kBubbles - 1), "intact");
    EXPECT_GE(PlayCount("refill"), 1);
}

TEST_F(BubbleWrapTest, HomeShowsAtThe72ndPopAndTheCounterGoesOn) {
    wrap->hitcounterText = SceneUi::MakeText(SceneUi::MakeCanvas("C")->transform(), "Count", "0", {0, 0}, {100, 50}, 30,
                                             {0, 0, 0, 1});
    const int sheets = 72 / kBubbles;
    for (int s = 0; s < sheets; ++s) {
        PopAll();
        StepFrames(12);  // the last pops end and the sheet refills
        EXPECT_EQ(wrap->home->activeSelf(), s == sheets - 1) << s;
    }
    EXPECT_EQ(wrap->hitcounter, 72);
    Tap(At(0));
    StepFrames(10);
    EXPECT_EQ(wrap->hitcounterText->text, "73");
    EXPECT_TRUE(wrap->home->activeSelf());
}

TEST_F(BubbleWrapTest, ARefillReachingAPopStillPlayingEndsItIntactAndCountsIt) {
    for (int i = kBubbles - 1; i >= 1; --i) Tap(At(i));
    StepFrames(10);
    // The first bubble in refill order pops last; lifting starts the refill at once, which
    // reaches it 0.02 s later while its frames still play.
    Tap(At(0));
    StepFrames(3);
    EXPECT_TRUE(Live(0));
    StepFrames(10);
    EXPECT_EQ(Shown(0), "intact");
    EXPECT_TRUE(Live(0));
    EXPECT_EQ(wrap->hitcounter, kBubbles);
}
TEST_F(BubbleWrapTest, ASheetWithoutIntactPicturesStillRefillsAndSaysWhy) {
    wrap->bubblePopAnimatedHealtySprites.clear();
    TestDriver::ClearLog();
    PopAll();
    StepFrames(20);
    for (int i = 0; i < kBubbles; ++i) EXPECT_TRUE(Live(i)) << i;
    EXPECT_TRUE(LogContains("BubbleWraperManager: no intact bubble pictures to refill with"));
}
TEST_F(BubbleWrapTest, TwoFingersOnOneBubbleInOneFramePopItOnce) {
    driver().TouchDown(0, At(2));
    driver().TouchDown(1, At(2));
    StepFrame();
    EXPECT_EQ(wrap->counterclear, 1);
    StepFrames(10);
    EXPECT_EQ(wrap->hitcounter, 1);
}
}  // namespace

// What a pop leaves on the board for a moment: the sinking copy and its ring from the touch's own
// frame on, a wrong E-pop pop unlike a right one, and a refilled board rising back.
#include <algorithm>
#include <cmath>

#include "PopitRig.h"
#include "popit2d/PopAfterglow.h"

using namespace popit_rig;

namespace {

class Afterglow : public Rig<AntistressPair> {
protected:
    // Six bubbles with pictures of a real size, one afterglow serving the board.
    void BuildWithAfterglow() {
        Build(6, 1, [this] {
            glowRef = GameObject::Create("PopAfterglow")->AddComponent<PopAfterglow>();
            glowRef->ring = Sized(popit_rig::Sprite("ring"), 128);
            for (int i = 0; i < 6; ++i) Sized(bubble(i)->GetComponent<SpriteRenderer>()->sprite, 80);
            Sized(glow, 80);
            board()->afterglow = glowRef;
        });
    }
    static SpriteRef Sized(SpriteRef s, float px) {
        s->rect = {0, 0, px, px};
        return s;
    }
    // The copy and the ring a pop is shown with (slot k: the k-th pop since the start).
    static Ref<SpriteRenderer> Copy(int k) { return Renderer("PopCopy" + std::to_string(k)); }
    static Ref<SpriteRenderer> Ring(int k) { return Renderer("PopRing" + std::to_string(k)); }
    static Ref<SpriteRenderer> Renderer(const std::string& name) {
        auto go = GameObject::Find(name);
        return go ? go->GetComponent<SpriteRenderer>() : Ref<SpriteRenderer>{};
    }
    // What slot k shows now, as numbers that change when its picture does.
    static std::vector<float> Look(int k) {
        auto c = Copy(k), r = Ring(k);
        const glm::vec3 cs = c->transform()->localScale(), rs = r->transform()->localScale();
        return {c->enabled() ? c->color.a : -1.0f, cs.x, cs.y, r->enabled() ? r->color.a : -1.0f, rs.x};
    }

    Ref<PopAfterglow> glowRef;
};

TEST_F(Afterglow, APopShowsFromTheTouchFrameChangesEachFrameAndIsGoneByFrameTen) {
    BuildWithAfterglow();
    Antistress::Popit2DManager::Epopping = false;
    Play();
    ClearPlayed();
    Haptics::ClearRecorded();
    const long touchFrame = Time::frameCount() + 1;
    InputQueue::Current().FingerDown(0, ScreenOf(Spot(2)));
    StepFrame();

    // The touch's own frame: the bubble is gone, heard and felt, and its copy sits on its dimple.
    EXPECT_FALSE(bubble(2)->activeSelf());
    ASSERT_EQ(Played().size(), 1u);
    EXPECT_EQ(Played()[0].frame, touchFrame) << "the afterglow never holds the sound back";
    EXPECT_EQ(Haptics::Count(HapticKind::RigidImpact), 1u);
    EXPECT_EQ(glowRef->ShowingPops(), 1);
    ASSERT_TRUE(Copy(0)->enabled() && Ring(0)->enabled());
    EXPECT_EQ(Copy(0)->sprite, bubble(2)->GetComponent<SpriteRenderer>()->sprite);
    EXPECT_LT(glm::distance(Copy(0)->transform()->position(), bubble(2)->transform()->position()), 1e-4f);
    EXPECT_LT(Copy(0)->transform()->localScale().y, Copy(0)->transform()->localScale().x) << "squashed flat";

    const auto at0 = Look(0);
    StepFrame();
    const auto at1 = Look(0);
    StepFrames(2);
    const auto at3 = Look(0);
    EXPECT_NE(at0, at1);
    EXPECT_NE(at1, at3);
    EXPECT_LT(at3[0], at0[0]) << "the copy fades as it sinks";
    EXPECT_GT(at3[4], at0[4]) << "the ring spreads";

    StepFrames(7);  // frame +10
    EXPECT_EQ(glowRef->ShowingPops(), 0);
    EXPECT_FALSE(Copy(0)->enabled());
    EXPECT_FALSE(Ring(0)->enabled());
    InputQueue::Current().FingerUp(0, ScreenOf(Spot(2)));
    StepFrame();
}

TEST_F(Afterglow, AWrongEPopPopShakesAndRingsUnlikeARightOne) {
    BuildWithAfterglow();
    Antistress::Popit2DManager::Epopping = true;
    Play();
    const auto targets = board()->epops;
    int plain = -1;
    for (int i = 0; i < 6 && plain < 0; ++i)
        if (std::find(targets.begin(), targets.end(), i) == targets.end()) plain = i;
    ASSERT_GE(plain, 0);
    ASSERT_FALSE(targets.empty());

    Tap({plain});     // slot 0: wrong
    Tap({targets[0]});  // slot 1: right
    EXPECT_EQ(Copy(1)->sprite, glow) << "a target sinks with its glow";
    StepFrame();  // both in flight
    EXPECT_NE(glm::vec3(Ring(0)->color), glm::vec3(Ring(1)->color));
    EXPECT_NE(glm::vec3(Copy(0)->color), glm::vec3(Copy(1)->color));
    EXPECT_GT(std::fabs(Copy(0)->transform()->position().x - Spot(plain).x), 1e-4f) << "the wrong pop shakes";
    EXPECT_LT(glm::distance(Copy(1)->transform()->position(), Spot(targets[0])), 1e-4f) << "the right one does not";
}

TEST_F(Afterglow, ARefilledBoardRisesBackFromTheCentreAndStillPops) {
    BuildWithAfterglow();
    Antistress::Popit2DManager::Epopping = false;
    Play();
    TapEach({0, 1, 2, 3, 4, 5});
    EXPECT_EQ(HiddenBubbles(), 6);
    ASSERT_TRUE(StepUntil([this] { return HiddenBubbles() == 0; }, 0.5));  // the refill
    EXPECT_EQ(glowRef->RisingBubbles(), 6);
    // Bubble 2 is nearer the board's centre than corner bubble 0: it has begun to rise while
    // bubble 0 is still down.
    StepFrames(12);
    const float centre = bubble(2)->GetComponent<SpriteRenderer>()->drawSize.x;
    const float corner = bubble(0)->GetComponent<SpriteRenderer>()->drawSize.x;
    EXPECT_GT(centre, corner);
    EXPECT_GT(corner, 0.0f) << "a bubble not yet risen is drawn sunk flat, not at its own size";

    Tap({0});  // a bubble still rising pops as any other
    EXPECT_FALSE(bubble(0)->activeSelf());
    StepSeconds(0.6);
    EXPECT_EQ(glowRef->RisingBubbles(), 0);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(bubble(i)->GetComponent<SpriteRenderer>()->drawSize, glm::vec2(0.0f)) << "bubble " << i << " at its own size";
}

}  // namespace

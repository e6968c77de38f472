// Tweens: easing curves, end values, delays, completion, the clock they follow, loops, and
// tweens dying with their targets; the scene-configured tween animation.
#include <cmath>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/engine/TweenAnimation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"
#include "platform/render/Renderers.h"

namespace {

// Runs tweens against a live scene by advancing the engine clock and reading transforms, colours
// and handles back, after first checking the easing curves as plain functions. Each scene test
// starts a tween from a factory call, refines it through the chained handle, then steps time and
// compares the value reached. Completion callbacks capture locals by reference, so those counters
// must outlive the stepping. The last test drives the same kind of motion through a component
// configured by its fields.
class EngineTween : public EngineFixture {
protected:
    EngineTween() { LoadTestScene([] {}); }
    Ref<Transform> Box(glm::vec3 at = glm::vec3(0.0f)) {
        auto t = GameObject::Create("Box")->transform();
        t->SetPosition(at);
        return t;
    }
};

TEST(EaseCurves, EndsAndKnownMidpoints) {
    // Walks the enum by integer value, so a curve is covered only if its value lies between Linear
    // and InOutBounce.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        const Ease ease = static_cast<Ease>(e);
        EXPECT_NEAR(EvaluateEase(ease, 0.0f), 0.0f, 1e-3f) << e;
        EXPECT_NEAR(EvaluateEase(ease, 1.0f), 1.0f, 1e-3f) << e;
    }
    struct Case { Ease ease; float t, value; };
    // Worked by hand: OutCubic at 0.5 is 1 - 0.5^3 = 0.875, and InOutQuad at 0.25 is 2 * 0.25^2 =
    // 0.125.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},     {Ease::InQuad, 0.5f, 0.25f},   {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::OutCubic, 0.5f, 0.875f}, {Ease::InSine, 0.5f, 1.0f - std::cos(0.7853982f)},
    };
    for (const auto& c : cases) EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.value, 1e-4f) << static_cast<int>(c.ease);
    EXPECT_GT(EvaluateEase(Ease::OutBack, 0.7f), 1.0f);  // overshoots
    EXPECT_EQ(Tweens::DefaultEase(), Ease::OutQuad);
}

TEST_F(EngineTween, MoveReachesItsEndWithTheDefaultEaseAndCompletesOnce) {
    auto t = Box({1, 0, 0});
    int completed = 0;
    auto h = TweenMove(t, {3, 2, 0}, 1.0f).OnComplete([&] { ++completed; });
    StepSeconds(0.5);
    // OutQuad gives 1 - (1 - 0.5)^2 = 0.75, so x is 2.5 where a linear move would be at 2.
    EXPECT_NEAR(t->position().x, 1.0f + 2.0f * 0.75f, 1e-3f);  // OutQuad at half time
    StepSeconds(0.5);
    EXPECT_NEAR(glm::length(t->position() - glm::vec3(3, 2, 0)), 0.0f, 1e-5f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(h.IsActive());
    h.Restart();  // a finished tween ignores further calls
    StepSeconds(0.2);
    EXPECT_EQ(completed, 1);

    Tweens::SetDefaultEase(Ease::Linear);
    TweenLocalMoveY(t, 4.0f, 1.0f);
    StepSeconds(0.25);
    // From y = 2 a quarter of the way to 4 is 2.5; OutQuad would give 2.875, so this also proves
    // the new default is used.
    EXPECT_NEAR(t->position().y, 2.5f, 1e-3f);
    EXPECT_NEAR(t->position().x, 3.0f, 1e-5f);  // one axis only
}

TEST_F(EngineTween, DelayThenStartValueTakenWhenItBegins) {
    auto t = Box();
    TweenMoveX(t, 10.0f, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
    StepSeconds(0.25);
    t->SetPosition({5, 0, 0});  // moved during the delay: the tween starts from here
    StepSeconds(0.25);
    EXPECT_NEAR(t->position().x, 5.0f, 0.1f);
    StepSeconds(0.5);
    // Halfway from 5 to 10. A start value captured at creation would give 5 here instead.
    EXPECT_NEAR(t->position().x, 7.5f, 0.1f);
}

TEST_F(EngineTween, ScaledTimeStopsUnlessIndependent) {
    auto a = Box();
    auto b = Box();
    TweenScale(a, 2.0f, 0.5f);
    TweenScale(b, 2.0f, 0.5f).SetUpdate(true);
    // Set after both tweens exist, so the scale has to be read while they run, not when they are
    // made.
    Time::SetTimeScale(0.0f);
    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(a->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(b->localScale().x, 2.0f);
}

TEST_F(EngineTween, DiesWithItsTarget) {
    auto t = Box();
    bool completed = false;
    auto h = TweenMove(t, {5, 5, 5}, 1.0f).OnComplete([&] { completed = true; });
    auto fader = GameObject::Create("Fader")->AddComponent<SpriteRenderer>();
    auto f = TweenFade(fader, 0.0f, 1.0f);
    StepSeconds(0.5);
    Destroy(t->gameObject());
    Destroy(fader->gameObject());
    // Checked before any further step: the handle must go inactive as soon as the target is
    // destroyed.
    EXPECT_FALSE(h.IsActive());
    StepSeconds(1.0);
    EXPECT_FALSE(completed);
    // Covers the fade as well, whose target was the destroyed renderer.
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(EngineTween, FadeRotateLoopsKill) {
    auto sr = GameObject::Create("S")->AddComponent<SpriteRenderer>();
    TweenFade(sr, 0.2f, 0.5f);
    StepSeconds(0.5);
    EXPECT_NEAR(sr->color.a, 0.2f, 1e-5f);

    // The shortest way from 0 to 350 degrees is 10 degrees backwards.
    auto r = Box();
    TweenRotate(r, {0, 0, 350}, 1.0f).SetEase(Ease::Linear);
    StepSeconds(0.5);
    // Halfway along the short way is -5, read back as 355; the long way round would read 175.
    EXPECT_NEAR(r->eulerAngles().z, 355.0f, 0.05f);
    StepSeconds(0.5);
    EXPECT_NEAR(r->eulerAngles().z, 350.0f, 0.05f);

    // Two yoyo loops end where they began.
    auto y = Box();
    int done = 0;
    // The duration is per loop, so both take 0.5 s together, and the callback fires once for the
    // whole set.
    TweenLocalMoveX(y, 1.0f, 0.25f).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++done; });
    StepSeconds(0.25);
    EXPECT_NEAR(y->localPosition().x, 1.0f, 1e-3f);
    StepSeconds(0.25);
    EXPECT_NEAR(y->localPosition().x, 0.0f, 1e-3f);
    EXPECT_EQ(done, 1);

    // Kill by target, with and without completing.
    auto k = Box();
    TweenMoveX(k, 4.0f, 1.0f);
    TweenScale(k, 3.0f, 1.0f);
    // Returns how many tweens were ended. Completing puts the end values in place at once, with no
    // step before the checks below.
    EXPECT_EQ(Tweens::Kill(Ref<Object>(k), true), 2);
    EXPECT_FLOAT_EQ(k->position().x, 4.0f);
    EXPECT_FLOAT_EQ(k->localScale().x, 3.0f);
    bool fired = false;
    Tweens::DelayedCall(0.3f, [&] { fired = true; }, Ref<Object>(k));
    StepSeconds(0.3);
    EXPECT_TRUE(fired);
}

TEST_F(EngineTween, TweenAnimationRestartsFromItsBeginning) {
    auto go = GameObject::Create("Spring");
    auto anim = go->AddComponent<TweenAnimation>();
    // The fields are filled in before the first step because the tween is built from them on the
    // component's first frame.
    anim->animationType = TweenAnimation::AnimationType::Scale;
    anim->endValueV3 = glm::vec3(2.0f);
    anim->duration = 0.5f;
    int completed = 0;
    anim->onComplete = [&] { ++completed; };
    StepSeconds(1.0);  // created on its first frame and played (autoPlay)
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 2.0f);
    EXPECT_EQ(completed, 1);

    anim->Restart();
    // Holds without a step, and returns to the scale of 1 from before the first run, not the 2 it
    // finished at.
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1.0f);
    StepSeconds(0.25);
    const float mid = go->transform()->localScale().x;
    EXPECT_GT(mid, 1.0f);
    EXPECT_LT(mid, 2.0f);
    anim->Restart();  // while playing: back to the start too
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1.0f);
    anim->Pause();
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1.0f);
    anim->Play();
    // A full duration is needed because the pause held the tween at its start.
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 2.0f);
    // The run cut short by the second restart did not count as a completion.
    EXPECT_EQ(completed, 2);
}

}  // namespace

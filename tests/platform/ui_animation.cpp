// Animators and legacy animations: curves, end-of-state callback, events, time scale; particle
// effects' play state.
#include <gtest/gtest.h>

#include "WorldTestKit.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Animation.h"
#include "platform/render/Renderers.h"
#include "platform/render/UI.h"

using namespace world_kit;

namespace {

// Builds objects with animation components, steps frames of a known length and reads back the
// pose, the callbacks and the play state. Animator and Animation share the clip made by Slide,
// whose linear values make each expected pose easy to work out. Setting the time scale to zero
// separates the two clocks: animators stand still, while particle effects keep running in real
// time. The mesh test at the end needs no world and checks plain data.
class AnimationTest : public WorldTest {};

// Moves x from 0 to 10 on the object itself, as that curve has no path, and fades the child
// "Panel" from 0 to 1. A quarter of the way through gives x 2.5 and alpha 0.25.
AnimationClipData Slide(float length, bool loop) {
    AnimationClipData clip;
    clip.name = "Slide";
    clip.length = length;
    clip.loop = loop;
    AnimationClipData::Curve move;
    move.property = AnimationClipData::Property::LocalPosition;
    move.keys = {{0.0f, {0, 0, 0, 0}}, {length, {10, 0, 0, 0}}};
    clip.curves.push_back(move);
    AnimationClipData::Curve fade;
    fade.path = "Panel";
    fade.property = AnimationClipData::Property::Alpha;
    fade.keys = {{0.0f, {0, 0, 0, 0}}, {length, {1, 0, 0, 0}}};
    clip.curves.push_back(fade);
    return clip;
}

TEST_F(AnimationTest, AnimatorStepsInScaledTimeFiresEventsAndEndsOnce) {
    auto go = GameObject::Create("Dialog");
    // The name must match the path of the fade curve, or the clip finds no image to fade.
    auto panel = MakeRect("Panel", go->transform(), {0, 0}, {10, 10});
    auto anim = go->AddComponent<Animator>();
    AnimationClipData clip = Slide(1.0f, false);
    int halfway = 0, atEnd = 0;
    clip.events.push_back({0.5f, [&] { ++halfway; }});
    clip.events.push_back({1.0f, [&] { ++atEnd; }});
    anim->states["Open"] = clip;
    std::vector<std::string> ended;
    anim->onStateEnd = [&](const std::string& s) { ended.push_back(s); };
    anim->Play("Open");

    driver().SetFrameDelta(0.25f);
    StepFrame();
    EXPECT_NEAR(go->transform()->localPosition().x, 2.5f, 1e-4);
    EXPECT_NEAR(panel->GetComponent<Image>()->color.a, 0.25f, 1e-4);
    StepFrame();
    // Two frames of 0.25 put the clip exactly at 0.5, the event's own time, which is not yet past
    // it.
    EXPECT_EQ(halfway, 0);  // fires once its time is passed
    StepFrame();
    EXPECT_EQ(halfway, 1);
    Time::SetTimeScale(0.0f);
    StepFrames(3);
    EXPECT_NEAR(go->transform()->localPosition().x, 7.5f, 1e-4);
    Time::SetTimeScale(1.0f);
    // The first of these frames goes from 0.75 to 1.0; the others run beyond the end and must not
    // repeat the callback or the events.
    StepFrames(4);
    EXPECT_EQ(go->transform()->localPosition().x, 10.0f);
    EXPECT_EQ(ended, (std::vector<std::string>{"Open"}));
    EXPECT_EQ(atEnd, 1);
    EXPECT_EQ(halfway, 1);
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 1.0f);
    // Ended: the pose is no longer written, so game code may move the object.
    go->transform()->SetLocalPosition({3, 0, 0});
    StepFrame();
    EXPECT_EQ(go->transform()->localPosition().x, 3.0f);
    // Played again: ends again, once.
    anim->Play("Open");
    StepFrames(5);
    EXPECT_EQ(ended.size(), 2u);

    anim->Play("Missing");
    EXPECT_TRUE(LogContains("no state \"Missing\""));
}

TEST_F(AnimationTest, LoopingStatesFireTheirEventsEveryPassAndNeverEnd) {
    auto go = GameObject::Create("Spinner");
    auto anim = go->AddComponent<Animator>();
    AnimationClipData clip = Slide(0.5f, true);
    int ticks = 0;
    clip.events.push_back({0.0f, [&] { ++ticks; }});
    anim->states["Spin"] = clip;
    anim->defaultState = "Spin";  // starts by itself
    bool ended = false;
    anim->onStateEnd = [&](const std::string&) { ended = true; };
    driver().SetFrameDelta(0.1f);
    StepFrames(12);  // 1.2 s: passes starting at 0, 0.5 and 1.0
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(ended);
    EXPECT_EQ(anim->currentState(), "Spin");
}

TEST_F(AnimationTest, LegacyAnimationPlaysClipsByNameWithEvents) {
    auto go = GameObject::Create("Coin");
    auto anim = go->AddComponent<Animation>();
    AnimationClipData bounce = Slide(0.2f, false);
    int done = 0;
    bounce.events.push_back({0.2f, [&] { ++done; }});
    anim->clips["Bounce"] = bounce;
    EXPECT_FALSE(anim->Play("Nope"));
    EXPECT_TRUE(anim->Play("Bounce"));
    EXPECT_TRUE(anim->isPlaying());
    StepSeconds(0.3);
    // 0.3 s passes the clip's 0.2 s, so it has stopped and its event at the very end has fired.
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(done, 1);
    EXPECT_EQ(go->transform()->localPosition().x, 10.0f);
}

TEST_F(AnimationTest, ParticlesRecordWhenTheyStartedInRealTime) {
    auto fx = GameObject::Create("Confetti")->AddComponent<ParticleSystem>();
    fx->duration = 1.0f;
    StepSeconds(0.5);
    Time::SetTimeScale(0.0f);
    fx->Play();
    EXPECT_NEAR(fx->playStartTime(), Time::unscaledTime(), 1e-9);
    EXPECT_EQ(fx->playCount(), 1u);
    StepSeconds(0.5);
    EXPECT_TRUE(fx->isPlaying());
    // 0.5 + 0.6 = 1.1 s of real time exceeds the duration of 1 s, although scaled time has not
    // moved.
    StepSeconds(0.6);
    EXPECT_FALSE(fx->isPlaying());
    fx->loop = true;
    fx->Play();
    StepSeconds(3);
    EXPECT_TRUE(fx->isPlaying());
    fx->Stop();
    EXPECT_FALSE(fx->isPlaying());
}

TEST(MeshModel, NormalsAndBlendShapes) {
    Mesh m;
    m.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    m.triangles = {0, 1, 2};
    m.RecalculateNormals();
    ASSERT_EQ(m.normals.size(), 3u);
    // The corners run counter-clockwise in the xy plane, so (1,0,0) x (0,1,0) gives +z; the
    // opposite order would give -z.
    EXPECT_EQ(m.normals[2], glm::vec3(0, 0, 1));
    m.blendShapes.push_back({"Press", {}, {}});
    EXPECT_EQ(m.GetBlendShapeIndex("Press"), 0);
    // Names are matched by case, and -1 means not found.
    EXPECT_EQ(m.GetBlendShapeIndex("press"), -1);
}

}  // namespace

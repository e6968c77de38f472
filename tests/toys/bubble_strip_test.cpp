// The 3D bubble wrap on a strip of five: a held sweep pops every bubble it crosses, the last pop
// restores the strip in the same frame (whatever its number of bubbles), and the frame the
// pointer comes up pops nothing.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "FidgetRig.h"
#include "kit/SceneUi.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Physics.h"
#include "platform/render/Renderers.h"
#include "toys/BubleWrap.h"
#include "toys/ToyMeshes.h"

namespace {
// Five bubbles in a row under one sheet, wired to a BubleWrap. Tests move the mouse from bubble to
// bubble and read each one's weight and collider.
class BubbleStripTest : public EngineFixture {
protected:
    static constexpr int kBubbles = 5;
    // The scene is built during this call, so the bubbles and the wrap are in place before a test
    // body starts.
    BubbleStripTest() {
        LoadTestScene([this] {
            SceneUi::MakeCamera({1, 1, 1, 1});
            auto sheet = GameObject::Create("Sheet");
            const MeshRef mesh = MakeBubbleMesh({});
            for (int i = 0; i < kBubbles; ++i) {
                auto b = GameObject::Create("B" + std::to_string(i), sheet->transform());
                b->SetTag("obj");
                b->transform()->SetPosition({-2.0f + float(i), 0, 0});
                b->AddComponent<SkinnedMeshRenderer>()->sharedMesh = mesh;
                // Centres are 1 apart, from x = -2 to 2, and boxes 0.6 wide, which leaves gaps of
                // 0.4: a pointer on one centre touches no neighbour.
                b->AddComponent<BoxCollider>()->size = {0.6f, 0.6f, 0.3f};
                bubbles.push_back(b);
            }
            auto sound = GameObject::Create("Sound");
            // At 1 s the clip far outlasts the five-frame sweep, so a count of five shows that a
            // pop does not wait for the sound to end.
            sound->AddComponent<AudioSource>()->clip = FidgetRig::Clip("wrap", 1.0f);
            wrap = GameObject::Create("Wrap")->AddComponent<BubleWrap>();
            wrap->BubleActivit = sheet;
            wrap->BubleSound = sound;
        });
    }
    // The tests expect 100 for a popped bubble and 0 for an intact one.
    float Weight(int i) const { return bubbles[size_t(i)]->GetComponent<SkinnedMeshRenderer>()->GetBlendShapeWeight(0); }
    bool Live(int i) const { return bubbles[size_t(i)]->GetComponent<BoxCollider>()->enabled(); }
    glm::vec2 At(int i) const { return ScreenPointOf(bubbles[size_t(i)]); }

    std::vector<Ref<GameObject>> bubbles;
    Ref<BubleWrap> wrap;
};

TEST_F(BubbleStripTest, ASweepPopsEachBubbleItCrossesAndTheLastRestoresTheStripAtOnce) {
    driver().MouseDown(At(0));
    StepFrame();
    // Stops one short of the end with the button still held, so four popped bubbles can be checked
    // before the fifth triggers the restore.
    for (int i = 1; i < kBubbles - 1; ++i) {
        driver().MouseMove(At(i));
        StepFrame();
    }
    for (int i = 0; i < kBubbles - 1; ++i) {
        EXPECT_FLOAT_EQ(Weight(i), 100.0f) << i;
        EXPECT_FALSE(Live(i)) << i;
    }
    EXPECT_EQ(wrap->TotalBubles, kBubbles - 1);
    driver().MouseMove(At(kBubbles - 1));
    StepFrame();
    for (int i = 0; i < kBubbles; ++i) {
        EXPECT_FLOAT_EQ(Weight(i), 0.0f) << i;
        EXPECT_TRUE(Live(i)) << i;
    }
    EXPECT_EQ(wrap->TotalBubles, 0);
    EXPECT_EQ(PlayCount("wrap"), kBubbles);  // restarted on every pop, long as the clip is
}

TEST_F(BubbleStripTest, TheFrameThePointerComesUpPopsNothing) {
    driver().MouseDown(At(0));
    StepFrame();
    // Move and release are queued for the same frame, so the pointer is over bubble 1 just as it
    // comes up.
    driver().MouseMove(At(1));
    driver().MouseUp(At(1));
    StepFrame();
    // With the button up, passing over bubble 2 for three frames must not pop it either.
    driver().MouseMove(At(2));
    StepFrames(3);
    EXPECT_FLOAT_EQ(Weight(0), 100.0f);
    EXPECT_FLOAT_EQ(Weight(1), 0.0f);
    EXPECT_FLOAT_EQ(Weight(2), 0.0f);
    EXPECT_FALSE(wrap->bubledown);
}
}  // namespace

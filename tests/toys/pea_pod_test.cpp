// The pea pods on a small scene of two pods of three peas: a pop, the pod's cycle (0.1 s wait,
// 0.5 s out, refilled, 0.5 s back in), the home button once both pods have been emptied, and bad
// indices in the scene's data.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "FidgetRig.h"
#include "kit/SceneUi.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Renderers.h"
#include "platform/services/Debug.h"
#include "platform/services/Haptics.h"
#include "prefs_audio/SoundManagerpeas.h"
#include "toys/Pea.h"
#include "toys/PeaPopManager.h"

namespace {
class PeaPodTest : public EngineFixture {
protected:
    static constexpr int kPeas = 3;
    PeaPodTest() {
        Debug::SetQuiet(true);
        driver().SetFrameDelta(0.01f);
        LoadTestScene([this] {
            SceneUi::MakeCamera({1, 1, 1, 1});
            auto sounds = GameObject::Create("Sounds");
            sounds->AddComponent<AudioSource>();
            sounds->AddComponent<SoundManagerpeas>()->clips = {{"pop", FidgetRig::Clip("pop")}};
            manager = GameObject::Create("Peas")->AddComponent<PeaPopManager>();
            for (int i = 0; i < kPeas; ++i) {
                manager->PeaSpriteArr.push_back(FidgetRig::Picture("popped"));
                manager->PeaPresSpriteArr.push_back(FidgetRig::Picture("intact"));
            }
            manager->PeaBurst = [](Ref<Transform> parent) { return GameObject::Create("Burst", parent); };
            for (int p = 0; p < 2; ++p) {
                auto pod = GameObject::Create("Pod" + std::to_string(p));
                const glm::vec3 mid{0, p == 0 ? 2.0f : -2.0f, 0};
                pod->transform()->SetPosition(mid);
                for (int i = 0; i < kPeas; ++i) {
                    auto pea = GameObject::Create("Pea", pod->transform());
                    pea->SetTag("Pea");
                    pea->transform()->SetLocalPosition({float(i) - 1.0f, 0, 0});
                    pea->AddComponent<SpriteRenderer>()->sprite = manager->PeaPresSpriteArr[0];
                    pea->AddComponent<CircleCollider2D>()->radius = 0.4f;
                    pea->AddComponent<Pea>()->peaIndex = p;
                }
                GameObject::Create("Shell", pod->transform());
                manager->peaData.push_back({pod, p + 1, mid + glm::vec3(-6, 0, 0), mid + glm::vec3(6, 0, 0), mid});
            }
            manager->home = GameObject::Create("Home");
            manager->home->SetActive(false);
        });
    }
    Ref<GameObject> PeaOf(int pod, int i) const {
        return manager->peaData[size_t(pod)].PeaObj->transform()->GetChild(i)->gameObject();
    }
    float PodX(int pod) const { return manager->peaData[size_t(pod)].PeaObj->transform()->position().x; }
    void Empty(int pod) {
        for (int i = 0; i < kPeas; ++i) Tap(ScreenPointOf(PeaOf(pod, i)));
    }
    Ref<PeaPopManager> manager;
};

TEST_F(PeaPodTest, APeaPopsOnceWithItsSoundHapticAndABurstThatGoesAfterASecond) {
    auto pea = PeaOf(0, 1);
    driver().TouchDown(0, ScreenPointOf(pea));
    StepFrames(5);  // held: popped once
    EXPECT_TRUE(pea->GetComponent<Pea>()->PeaPresFound);
    EXPECT_EQ(pea->GetComponent<SpriteRenderer>()->sprite->name, "popped");
    EXPECT_FALSE(pea->GetComponent<Collider2D>()->enabled());
    EXPECT_EQ(PlayCount("pop"), 1);
    EXPECT_EQ(HapticCount(HapticKind::Selection), 1u);
    EXPECT_TRUE(GameObject::Find("Burst"));
    StepSeconds(1.0);
    EXPECT_FALSE(GameObject::Find("Burst"));
}

TEST_F(PeaPodTest, AnEmptiedPodWaitsSlidesOutComesBackRefilledAndSlidesIn) {
    Empty(0);  // the last tap's press frame pops it
    const float start = PodX(0);
    StepSeconds(0.08);
    EXPECT_FLOAT_EQ(PodX(0), start);  // still waiting out its 0.1 s
    StepSeconds(0.3);
    EXPECT_LT(PodX(0), start - 0.5f);  // on its way out
    StepSeconds(0.25);
    // Out after 0.5 s: back at its start place on the other side, already refilled and live.
    EXPECT_GT(PodX(0), 0.5f);
    EXPECT_FALSE(PeaOf(0, 0)->GetComponent<Pea>()->PeaPresFound);
    EXPECT_EQ(PeaOf(0, 0)->GetComponent<SpriteRenderer>()->sprite->name, "intact");
    Tap(ScreenPointOf(PeaOf(0, 2)));  // popped while it slides in
    EXPECT_TRUE(PeaOf(0, 2)->GetComponent<Pea>()->PeaPresFound);
    StepSeconds(0.5);
    EXPECT_NEAR(PodX(0), 0.0f, 1e-4f);
}

TEST_F(PeaPodTest, HomeShowsWhenBothPodsHaveBeenEmptiedNotOnePodTwice) {
    Empty(0);
    StepSeconds(1.3);
    Empty(0);
    StepSeconds(1.3);
    EXPECT_FALSE(manager->home->activeSelf());
    Empty(1);
    StepSeconds(0.08);
    EXPECT_FALSE(manager->home->activeSelf());
    StepSeconds(0.03);  // the second pod starts to slide out
    EXPECT_TRUE(manager->home->activeSelf());
}

TEST_F(PeaPodTest, BadIndicesInTheSceneDataAreLoggedNotFollowed) {
    PeaOf(0, 2)->GetComponent<Pea>()->peaIndex = 7;
    manager->PeaSpriteArr.resize(1);
    TestDriver::ClearLog();
    Empty(0);
    StepSeconds(1.5);
    EXPECT_TRUE(LogContains("PeaPopManager: no popped picture for pea 1"));
    EXPECT_TRUE(PeaOf(0, 1)->GetComponent<Pea>()->PeaPresFound);
    // The last pea names a pod that does not exist: logged, and no pod moves.
    EXPECT_TRUE(LogContains("PeaPopManager: no pod 7 (there are 2)"));
    EXPECT_FLOAT_EQ(PodX(0), 0.0f);
}
}  // namespace

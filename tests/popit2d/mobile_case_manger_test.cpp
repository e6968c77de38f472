// MobileCaseManger: the phone-case coin counter's keys, its one live instance and its label.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "kit/SceneUi.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/UI.h"
#include "platform/services/Preferences.h"
#include "popit2d/MobileCaseManger.h"

namespace {

class CoinCounter : public EngineFixture {
protected:
    // The counters share one label, and `made` keeps them in order of creation, which decides who
    // stays.
    void Build(int counters = 1) {
        LoadTestScene([&] {
            auto label = SceneUi::MakeText(SceneUi::MakeCanvas("Canvas")->transform(), "Coins", "", {0, 0}, {100, 50},
                                           30, {0, 0, 0, 1});
            for (int i = 0; i < counters; ++i) {
                auto c = GameObject::Create("Counter" + std::to_string(i))->AddComponent<MobileCaseManger>();
                c->coinsText = label;
                made.push_back(c);
            }
        });
        StepFrame();
    }
    std::vector<Ref<MobileCaseManger>> made;
};

// A level of -1 stands for the scene's own build position, here 0: Coins0 goes from 7 to 8 and the
// purse from 0 to 1. Level 3 gets its two coins under Coins3 and the purse stays at 1.
TEST_F(CoinCounter, CoinsGoUnderTheLevelOrTheScenesOwnPositionAndShow) {
    Preferences::SetInt("Coins0", 7);  // the test scene sits at build position 0
    Build();
    auto counter = MobileCaseManger::Instance.get();
    ASSERT_TRUE(counter);
    EXPECT_EQ(counter->coinsText->text, "7");
    counter->AddCoin({0, 0, 0}, -1, 1);
    EXPECT_EQ(Preferences::GetInt("Coins0"), 8);
    EXPECT_EQ(Preferences::GetInt("Coins"), 1) << "a toy scene's coin goes into the purse too";
    EXPECT_EQ(counter->coinsText->text, "8");
    counter->ShowCoins(3);
    // Nothing is stored under Coins3 yet, and a missing key reads as 0.
    EXPECT_EQ(counter->coinsText->text, "0");
    counter->AddCoin({0, 0, 0}, 3, 2);
    EXPECT_EQ(Preferences::GetInt("Coins3"), 2);
    EXPECT_EQ(Preferences::GetInt("Coins"), 1) << "a phone-case level's coins stay the level's";
}

// The first counter keeps `Instance` and the second destroys its own object. Once the first is
// destroyed too, `Instance` reads as empty instead of pointing at a dead object.
TEST_F(CoinCounter, ASecondCounterTakesItselfAwayAndAGoneOneCountsAsAbsent) {
    Build(2);
    EXPECT_EQ(MobileCaseManger::Instance.get(), made[0]);
    EXPECT_FALSE(made[1]) << "the newcomer removed its own object";
    Destroy(made[0]->gameObject());
    StepFrame();
    EXPECT_FALSE(MobileCaseManger::Instance.get());
}

}  // namespace

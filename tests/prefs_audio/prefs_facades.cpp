// The preference keys and the two facades: fresh-install values, agreement with direct readers
// and with each other, composite keys, the stored lock state and the first-live-instance rule.
#include "platform/services/Preferences.h"
#include "prefs_audio/GlobalVars.h"
#include "prefs_audio/PrefKeys.h"
#include "prefs_audio/Varnel/GlobalVars.h"
#include "GameFixture.h"

namespace {

// Puts one instance of each facade in the same scene over the same stored preferences, so a test
// can write through one side and read through the other or straight from Preferences.
class Facades : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        RunScene([&] {
            dino = GameObject::Create("GlobalVars")->AddComponent<GlobalVars>();
            varnel = GameObject::Create("VarnelGlobalVars")->AddComponent<Varnel::GlobalVars>();
        });
    }
    Ref<GlobalVars> dino;
    Ref<Varnel::GlobalVars> varnel;
};

// Nothing is written before these reads. A key with no stored value reads as 0, and for the flags
// 0 means on, which is why a fresh install has sound, vibration and even Rated true.
TEST_F(Facades, AFreshInstallReadsEverythingOnAndZero) {
    EXPECT_TRUE(dino->Sound());
    EXPECT_TRUE(dino->Vibration());
    EXPECT_TRUE(dino->Rated());
    EXPECT_EQ(dino->TotalCoins(), 0);
    EXPECT_EQ(dino->RateCount(), 0);
    EXPECT_EQ(dino->GetLevelCoins("Level3"), 0);
    EXPECT_TRUE(varnel->Sound());
    EXPECT_EQ(Preferences::GetFloat(PrefKeys::UserPlayValue), 0.0f);
    EXPECT_EQ(Preferences::GetInt(PrefKeys::PrivacyAccepted), 0);
}

// Each facade flag writes 0 for true and 1 for false, and reads back what a direct reader sees.
struct FlagCase {
    const char* key;
    // The member pointers are typed on the shared base template, because the type of
    // &GlobalVars::SetSound names the class that declares the method. Redeclaring one of these
    // methods in GlobalVars itself would stop the table from compiling.
    void (GlobalVarsFacade<GlobalVars>::*set)(bool);
    bool (GlobalVarsFacade<GlobalVars>::*get)() const;
};

TEST_F(Facades, FlagsStoreZeroForOnAndAgreeWithDirectReaders) {
    const FlagCase cases[] = {
        {"Sound", &GlobalVars::SetSound, &GlobalVars::Sound},
        {"Vibration", &GlobalVars::SetVibration, &GlobalVars::Vibration},
        {"Rated", &GlobalVars::SetRated, &GlobalVars::Rated},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        (dino.get()->*c.set)(false);
        EXPECT_EQ(Preferences::GetInt(c.key), 1);
        EXPECT_FALSE(PrefKeys::IsOn(c.key)) << "a direct reader sees it off";
        EXPECT_FALSE((dino.get()->*c.get)());
        (dino.get()->*c.set)(true);
        EXPECT_EQ(Preferences::GetInt(c.key), 0);
        // A facade that kept its own copy of the flag would pass every check above and fail only
        // after this write.
        Preferences::SetInt(c.key, 1);  // written elsewhere: the facade reads the store
        EXPECT_FALSE((dino.get()->*c.get)());
    }
    Preferences::SetInt("Sound", 5);  // any non-zero value is off
    EXPECT_FALSE(varnel->Sound());
}

TEST_F(Facades, CoinsAddedThroughOneFacadeShowInTheOtherAtOnce) {
    // Traced: 0 + 40 = 40 through one facade, then 40 + 2 = 42 through the other. A cached total
    // in dino would have given 2.
    varnel->SetTotalCoins(varnel->TotalCoins() + 40);
    EXPECT_EQ(dino->TotalCoins(), 40);
    dino->SetTotalCoins(dino->TotalCoins() + 2);
    EXPECT_EQ(varnel->TotalCoins(), 42);
    EXPECT_EQ(Preferences::GetInt("Coins"), 42);
    varnel->SetRateCount(3);
    EXPECT_EQ(dino->RateCount(), 3);
}

TEST_F(Facades, LevelCoinsAreCoinsFollowedByTheLevelWithNoSeparator) {
    dino->SetLevelCoins("7", 15);
    EXPECT_EQ(Preferences::GetInt("Coins7"), 15);
    EXPECT_EQ(Preferences::GetInt(PrefKeys::LevelCoins(7)), 15) << "the phone-case reading of level 7";
    EXPECT_EQ(varnel->GetLevelCoins("7"), 15);
    varnel->SetLevelCoins("DinoBoard", 3);
    EXPECT_EQ(Preferences::GetInt("CoinsDinoBoard"), 3);
    // The minus is the number's own sign, not a separator.
    EXPECT_EQ(PrefKeys::LevelCoins(-2), "Coins-2");
}

TEST_F(Facades, TheFirstLiveFacadeKeepsThePostAndEachCopyHasItsOwn) {
    EXPECT_EQ(GlobalVars::Instance, dino);
    EXPECT_EQ(Varnel::GlobalVars::Instance, varnel);
    auto second = GameObject::Create("Second")->AddComponent<GlobalVars>();
    EXPECT_EQ(GlobalVars::Instance, dino) << "a second live one does not replace the first";
    Destroy(dino->gameObject());
    // The frame lets the destroy finish before the next facade is added. The second one is not
    // promoted when the first goes, so the post is free for the third.
    Frame();
    auto third = GameObject::Create("Third")->AddComponent<GlobalVars>();
    EXPECT_EQ(GlobalVars::Instance, third) << "the first one is gone: the newcomer registers";
    EXPECT_EQ(Varnel::GlobalVars::Instance, varnel);
    (void)second;
}

// A stored "locked" key decides (0 locks, any other value unlocks); without one the scene's own
// setting stands.
TEST_F(Facades, StoredLockStateBeatsTheSceneSetting) {
    struct Case {
        const char* name;
        // The marker works because no case needs to store -100 itself.
        int stored;  // -100: no key
        bool sceneSaysUnlocked;
        bool unlocked;
    };
    const Case cases[] = {
        {"stored 0 locks an item the scene unlocks", 0, true, false},
        {"stored 1 unlocks an item the scene locks", 1, false, true},
        {"any other stored value unlocks too", 7, false, true},
        {"absent: scene says unlocked", -100, true, true},
        {"absent: scene says locked", -100, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case stored. Without this the two absent cases would still find
        // the 7, and the last would read as unlocked instead of following the scene.
        Preferences::DeleteKey("lockedDino4");
        if (c.stored != -100) Preferences::SetInt("lockedDino4", c.stored);
        EXPECT_EQ(PrefKeys::IsUnlocked("Dino", 4, c.sceneSaysUnlocked), c.unlocked);
    }
    // The last case left the key absent, so the 1 read back comes from this call. Despite the word
    // "locked" in the key, 1 means unlocked.
    PrefKeys::SetUnlocked("Dino", 4);
    EXPECT_EQ(Preferences::GetInt("lockedDino4"), 1);
}

TEST_F(Facades, ValuesSurviveARestart) {
    dino->SetTotalCoins(120);
    dino->SetSound(false);
    Preferences::SetFloat(PrefKeys::UserPlayValue, 7.2f);
    Frame();
    // The facades belong to the scene from before the restart, so the checks after it read the
    // store directly.
    StartEngine();
    EXPECT_EQ(Preferences::GetInt("Coins"), 120);
    EXPECT_EQ(Preferences::GetInt("Sound"), 1);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("userPlayValue"), 7.2f);
}

}  // namespace

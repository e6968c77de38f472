// The three banner slots: the id walk on failures, the load guards, showing and hiding.
#include <gtest/gtest.h>

#include "AdsTestScene.h"
#include "platform/ads/BannerView.h"

// Drives the banner slots of the ad manager against a simulated ad network. Each test starts the
// manager, sets which units fill through a settings text, asks for a load and steps the clock,
// since results arrive only as time passes. It then compares the slot's own state (view, ready
// flag, cursor, class-wide status) with the network's list of displayed banners. The two can
// differ: a hidden banner leaves that list and yet stays ready.
TEST_F(AdsGame, SmallBanner1WalksItsIdsOnFailures) {
    struct Case {
        const char* settings;
        int countLines;
        bool loaded;
        std::string finalUnit;
        int cursor;
        int noMore;
    };
    // With a and b failing, the walk logs two retries and ends on live/c with the cursor at 2.
    // With every banner failing it logs three, reports no more ids once and puts the cursor back
    // to 0, while the last view still carries live/c.
    for (const auto& c : {Case{"unit.live/a.fill = fail\nunit.live/b.fill = fail\n", 2, true, "live/c", 2, 0},
                          Case{"banner.fill = fail\n", 3, false, "live/c", 0, 1}}) {
        // Lines are counted per case; without this the second case would count 2 + 3 = 5 retries.
        Debug::Clear();
        StartManager();
        Settings(c.settings);
        manager->LoadAndShow_SmallBanner_1();
        EXPECT_EQ(GMAdsManager::SB1Status, AdLoadingStatus::Loading);
        StepSeconds(2.0);  // each failure tries the next id at once
        EXPECT_EQ(Debug::Count("QK>> ADMOB_IDS.ADMOD_SB_Left__ID.Count3"),
                  static_cast<std::size_t>(c.countLines))
            << c.settings;
        EXPECT_EQ(manager->isReady_SmallBanner_1(), c.loaded);
        EXPECT_EQ(manager->smallBanner1()->unitId(), c.finalUnit);
        EXPECT_EQ(manager->smallBanner1Cursor(), c.cursor);
        EXPECT_EQ(Debug::Count("QK>> No More SB1 IDS"), static_cast<std::size_t>(c.noMore));
        EXPECT_EQ(GMAdsManager::SB1Status, c.loaded ? AdLoadingStatus::Loaded : AdLoadingStatus::NoInventory);
    }
    // After a full walk the next outside call starts again from the first id.
    manager->LoadAndShow_SmallBanner_1();
    // Read before any time passes: banners are still set to fail, so stepping first would let the
    // walk move on to a later id.
    EXPECT_EQ(manager->smallBanner1()->unitId(), "live/a");
}

TEST_F(AdsGame, SmallBannerLoadGuards) {
    StartManager();
    manager->LoadAndShow_SmallBanner_1();
    // Kept to compare identity: a guarded call must leave this very view in place, not make an
    // equal one.
    auto view = manager->smallBanner1();
    manager->LoadAndShow_SmallBanner_1();  // in flight: nothing
    EXPECT_EQ(manager->smallBanner1(), view);
    StepSeconds(0.6);
    EXPECT_TRUE(manager->isReady_SmallBanner_1());
    ASSERT_EQ(net().Banners().size(), 1u) << "a loaded banner is displayed without a show call";
    EXPECT_EQ(net().Banners()[0].position, AdPosition::TopLeft);
    manager->LoadAndShow_SmallBanner_1();  // loaded: nothing
    EXPECT_EQ(manager->smallBanner1(), view);
    manager->Hide_SmallBanner_1();
    EXPECT_TRUE(net().Banners().empty());
    EXPECT_TRUE(manager->isReady_SmallBanner_1());
    // No time is stepped before the check, so the banner must come back from the loaded view and
    // not from a new load.
    manager->Show_SmallBanner_1();
    EXPECT_EQ(net().Banners().size(), 1u);

    StartManager([](GMAdsManager& m) { m.SmallBanner1Position = BannerPosition::None; });
    manager->LoadAndShow_SmallBanner_1();
    StepSeconds(0.6);
    // Position None stops the load before a view exists, so there is nothing to hide or show
    // later.
    EXPECT_FALSE(manager->smallBanner1());
    EXPECT_FALSE(manager->isReady_SmallBanner_1());
}

TEST_F(AdsGame, SmallBanner2AndItsLines) {
    StartManager();
    Settings("unit.live/r1.fill = fail\n");
    manager->LoadAndShow_SmallBanner_2();
    // A single load is done within 0.6 s elsewhere in these tests, so this leaves room for the
    // failure of r1 and the load of the next id.
    StepSeconds(1.2);
    EXPECT_TRUE(Debug::Contains("QK>> Create  Load banner view."));
    EXPECT_TRUE(Debug::Contains("QK>> ADMOB_IDS.ADMOB_SB_RIGHT_ID.Count2"));
    EXPECT_TRUE(Debug::Contains("QK>> SB2LoadAgainAfterFailForID: 1"));
    EXPECT_TRUE(manager->isReady_SmallBanner_2());
    ASSERT_EQ(net().Banners().size(), 1u);
    EXPECT_EQ(net().Banners()[0].position, AdPosition::TopRight);
    manager->Hide_SmallBanner_2();
    EXPECT_TRUE(Debug::Contains("QK>> Hide SB2 view."));
}

TEST_F(AdsGame, MediumBannerStaysHiddenUntilShown) {
    StartManager([](GMAdsManager& m) { m.LoggingEnabled = false; });
    Settings("unit.live/m1.fill = fail\n");
    manager->Load_Medium_Banner();
    StepSeconds(0.6);
    EXPECT_EQ(Debug::Count("QK>> Banner view failed to load an ad with error : ", LogLevel::Error), 1u)
        << "written whatever the logging setting";
    EXPECT_EQ(manager->mediumBannerCursor(), 0);
    Settings("");
    manager->Load_Medium_Banner();
    StepSeconds(0.6);
    EXPECT_TRUE(manager->isReady_Medium_Banner());
    // Ready but not listed: unlike the small banners, this slot waits for its show call.
    EXPECT_TRUE(net().Banners().empty());
    manager->Show_Medium_Banner();
    auto shown = net().Banners();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].size, AdSize::MediumRectangle());
    EXPECT_EQ(shown[0].position, AdPosition::BottomLeft);
}

TEST_F(AdsGame, AnEmptyIdListLoadsNothingAndSaysSo) {
    StartManager([](GMAdsManager& m) { m.ADMOB_ACTUAL_IDS.ADMOB_SB1_IDs.clear(); });
    manager->LoadAndShow_SmallBanner_1();
    StepSeconds(0.6);
    EXPECT_FALSE(manager->smallBanner1());
    // The status stays NotLoaded, not NoInventory, because no id was ever tried.
    EXPECT_EQ(GMAdsManager::SB1Status, AdLoadingStatus::NotLoaded);
    EXPECT_TRUE(Debug::Contains("Small banner 1 has no ad unit id to load"));
}

TEST_F(AdsGame, EachEngineRunStartsWithFreshClassWideState) {
    // What an earlier run of this process left behind.
    GMAdsManager::isSB1Loaded = true;
    GMAdsManager::SB1Status = AdLoadingStatus::Loaded;
    GMAdsManager::isCanShowIADSet = true;
    Firebase_Initializer::IsFirebaseReady = true;
    // Must come after the stale values are set and before the scene is built, as the checks below
    // expect the restart to have cleared them.
    driver().Restart();
    LoadTestScene([&] {
        auto go = GameObject::Create("GMAdsManager");
        go->AddComponent<CustomTimer>();
        manager = go->AddComponent<GMAdsManager>();
        manager->ADMOB_ACTUAL_IDS = Units("live/");
        go->AddComponent<Firebase_Initializer>();
    });
    EXPECT_FALSE(GMAdsManager::isSB1Loaded);
    EXPECT_EQ(GMAdsManager::SB1Status, AdLoadingStatus::NotLoaded);
    EXPECT_FALSE(GMAdsManager::isCanShowIADSet);
    EXPECT_FALSE(Firebase_Initializer::IsFirebaseReady);
    StepSeconds(0.3);
    manager->LoadAndShow_SmallBanner_1();
    StepSeconds(0.6);
    EXPECT_TRUE(manager->isReady_SmallBanner_1());
}

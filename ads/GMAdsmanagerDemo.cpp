/*
 * Passes each button press of the ad test panel on to the live ad manager. Every handler goes
 * through WithManager, which looks the manager up afresh and drops the press when there is none.
 * The panel keeps no ad state; whether a request is carried out is decided by the manager's own
 * checks.
 */
#include "ads/GMAdsmanagerDemo.h"

#include "ads/GMAdsManager.h"

namespace {
// Takes any callable that accepts a GMAdsManager&. The reference is meant for the length of the
// call only, so callers must not store it.
template <class F>
void WithManager(F call) {
    if (auto m = GMAdsManager::Instance()) call(*m);
}
}  // namespace

void GMAdsmanagerDemo::ShowSmallBanner1() {
    WithManager([](GMAdsManager& m) { m.Show_SmallBanner_1(); });
}
void GMAdsmanagerDemo::ShowSmallBanner2() {
    WithManager([](GMAdsManager& m) { m.Show_SmallBanner_2(); });
}
void GMAdsmanagerDemo::ShowMediumeBanner() {
    WithManager([](GMAdsManager& m) { m.Show_Medium_Banner(); });
}
void GMAdsmanagerDemo::ShowInterstitial() {
    WithManager([](GMAdsManager& m) { m.Show_Interstitial(); });
}
void GMAdsmanagerDemo::ShowRewadedVid() {
    // The reward callback can run long after the press, when the panel may be gone, so it holds a
    // Ref and tests it instead of capturing a bare this.
    Ref<GMAdsmanagerDemo> self(this);
    WithManager([self](GMAdsManager& m) {
        m.Show_Rewarded([self] {
            if (self) self->GiveReward();
        });
    });
}
void GMAdsmanagerDemo::ShowInt_RewadedVid() {
    Ref<GMAdsmanagerDemo> self(this);
    WithManager([self](GMAdsManager& m) {
        m.Show_Rewarded_Interstitial([self] {
            if (self) self->GiveReward();
        });
    });
}
void GMAdsmanagerDemo::ShowAppOpen() {
    WithManager([](GMAdsManager& m) { m.Show_App_Open(); });
}
void GMAdsmanagerDemo::LoadSmallBanner1() {
    WithManager([](GMAdsManager& m) { m.LoadAndShow_SmallBanner_1(); });
}
void GMAdsmanagerDemo::LoadSmallBanner2() {
    WithManager([](GMAdsManager& m) { m.LoadAndShow_SmallBanner_2(); });
}
// A banner loaded this way stays hidden until ShowMediumeBanner is pressed, while the small
// banners appear without a separate show.
void GMAdsmanagerDemo::LoadMediumeBanner() {
    WithManager([](GMAdsManager& m) { m.Load_Medium_Banner(); });
}
void GMAdsmanagerDemo::LoadInterstitial() {
    WithManager([](GMAdsManager& m) { m.Load_Interstitial(); });
}
void GMAdsmanagerDemo::LoadRewadedVid() {
    WithManager([](GMAdsManager& m) { m.Load_Rewarded(); });
}
void GMAdsmanagerDemo::LoadInt_RewadedVid() {
    WithManager([](GMAdsManager& m) { m.Load_Rewarded_Interstitial(); });
}
void GMAdsmanagerDemo::LoadAppOpen() {
    WithManager([](GMAdsManager& m) { m.Load_App_Open(); });
}
void GMAdsmanagerDemo::HideSmallBanner1() {
    WithManager([](GMAdsManager& m) { m.Hide_SmallBanner_1(); });
}
void GMAdsmanagerDemo::HideSmallBanner2() {
    WithManager([](GMAdsManager& m) { m.Hide_SmallBanner_2(); });
}
void GMAdsmanagerDemo::HideMediumeBanner() {
    WithManager([](GMAdsManager& m) { m.Hide_Medium_Banner(); });
}

// GMAdsManager's three banner slots: each walks its list of unit ids on failures, one id after
// another, and starts again from the first on the next outside call.
#include "ads/GMAdsManager.h"
#include "platform/ads/BannerView.h"
#include "platform/services/Debug.h"

namespace {
// A slot's id under its cursor; an empty list has none (an error line instead of a bad index).
const std::string* IdAt(const std::vector<std::string>& ids, int cursor, const char* slot) {
    // An empty list fails this test too: with size 0 and cursor 0, 0 < 0 is false, so the slot
    // gets no id. The returned pointer refers into the list itself, so it must be used before the
    // list changes.
    if (cursor >= 0 && cursor < static_cast<int>(ids.size())) return &ids[cursor];
    Debug::LogError(std::string("QK>> ") + slot + " has no ad unit id to load");
    return nullptr;
}
}  // namespace

// --- holding banners back -------------------------------------------------------------------

void GMAdsManager::ApplyBannerHold(const std::shared_ptr<BannerView>& view, bool wanted) const {
    // Outside a hold an unwanted view is left alone, so a banner the game had hidden stays hidden
    // when the hold ends.
    if (!view) return;
    if (bannersHeld_)
        view->Hide();
    else if (wanted)
        view->Show();
}

// Compares the reason with the last one followed by pointer, not by text, so repeated calls do
// nothing until it changes. HoldReason has to return the same pointer for an unchanged reason, or
// the line is logged again.
void GMAdsManager::FollowAdvertHold() {
    const char* reason = HoldReason();
    if (reason == holdReason_) return;
    holdReason_ = reason;
    Log(reason ? std::string("QK>> Adverts held back: ") + reason + "." : std::string("QK>> Adverts may show again."));
    const bool held = reason != nullptr;
    // One reason can give way to another without a gap. That is logged above, but the banners are
    // already hidden, so they are not touched.
    if (held == bannersHeld_) return;
    bannersHeld_ = held;
    ApplyBannerHold(_SB1View, _SB1Wanted);
    ApplyBannerHold(_SB2View, _SB2Wanted);
    ApplyBannerHold(_MB, _MBWanted);
}

// --- small banner 1 -----------------------------------------------------------------------------

void GMAdsManager::LoadAndShow_SmallBanner_1() {
    // A slot in the NoInventory state passes this test, which is what allows another attempt after
    // a failure.
    if (isSB1Loaded || SB1Status == AdLoadingStatus::Loading ||
        SmallBanner1Position == BannerPosition::None || !isAdsManagerInitialized)
        return;
    if (!Reachable()) return;
    Log("QK>> CreateSB1View");
    CreateSB1View();
    if (!_SB1View) return;
    // Set before LoadAd, so a result delivered inside that call is not overwritten with Loading,
    // which would block later loads.
    SB1Status = AdLoadingStatus::Loading;
    _SB1View->LoadAd(AdRequest{});
    Log("QK>> Load SB1.");
}

void GMAdsManager::CreateSB1View() {
    // The old view goes first. When no position or id is found below, _SB1View is therefore empty
    // and the caller stops before marking the slot as Loading.
    if (_SB1View) DestroySB1();
    Log("QK>> CreateSB1ViewFunction");
    auto pos = ConvertEnum(SmallBanner1Position);
    const std::string* id = IdAt(ADMOB_IDS.ADMOB_SB1_IDs, SB1IDNumber, "Small banner 1");
    if (!pos || !id) return;
    _SB1View = std::make_shared<BannerView>(*id, AdSize::Banner(), *pos);
    _SB1Wanted = true;
    // Brings bannersHeld_ up to date. It touches the views only when a hold starts or ends, so
    // during an ongoing hold the new view still needs its own ApplyBannerHold call.
    FollowAdvertHold();
    ApplyBannerHold(_SB1View, _SB1Wanted);
    SB1Events();
}

// Runs before LoadAd, so the handlers are in place for its result. They hold a Ref and test it,
// because a result can arrive after the manager is gone.
void GMAdsManager::SB1Events() {
    Ref<GMAdsManager> self(this);
    _SB1View->OnBannerAdLoaded = [self] {
        if (!self) return;
        auto info = self->_SB1View ? self->_SB1View->GetResponseInfo() : nullptr;
        self->Log("QK>> Banner1 view loaded an ad with response : " +
                  (info ? info->ToString() : std::string()));
        SB1Status = AdLoadingStatus::Loaded;
        isSB1Loaded = true;
    };
    _SB1View->OnBannerAdLoadFailed = [self](LoadAdError error) {
        if (!self) return;
        self->Log("QK>> Left Banner view failed to load an ad with error : " + error.ToString());
        // Status and flag both change before the retry below, as LoadAndShow_SmallBanner_1 returns
        // at once while the slot counts as Loading or loaded.
        SB1Status = AdLoadingStatus::NoInventory;
        isSB1Loaded = false;
        int count = static_cast<int>(self->ADMOB_IDS.ADMOB_SB1_IDs.size());
        self->Log("QK>> ADMOB_IDS.ADMOD_SB_Left__ID.Count" + std::to_string(count));
        // With three ids, the first two failures move the cursor from 0 to 1 to 2 and load again;
        // the third puts it back to 0 and loads nothing, which ends the round. For an empty list
        // the signed count makes count - 1 equal -1, so the same exit is taken.
        if (self->SB1IDNumber < count - 1) {
            self->SB1IDNumber += 1;
            self->LoadAndShow_SmallBanner_1();
            self->Log("QK>> LoadagainAfterFail");
        } else {
            self->SB1IDNumber = 0;
            self->Log("QK>> No More SB1 IDS");
        }
    };
}

void GMAdsManager::DestroySB1() {
    Log("QK>> Destroying banner ad.");
    _SB1View->Destroy();
    _SB1View.reset();
}

void GMAdsManager::Show_SmallBanner_1() {
    if (!isAdsManagerInitialized || !_SB1View) return;
    // Set before FollowAdvertHold, because if the hold has just ended, that call reads it to
    // decide whether to show the view.
    _SB1Wanted = true;
    FollowAdvertHold();
    if (bannersHeld_) return;  // shown once adverts may show again
    _SB1View->Show();
    if (auto pos = ConvertEnum(SmallBanner1Position)) _SB1View->SetPosition(*pos);
}

void GMAdsManager::Hide_SmallBanner_1() {
    if (!_SB1View) return;
    // Without this, the end of a hold would bring the banner back through ApplyBannerHold.
    _SB1Wanted = false;
    _SB1View->Hide();
    Log("QK>> Hide SB1.");
}

// --- small banner 2 -----------------------------------------------------------------------------

void GMAdsManager::LoadAndShow_SmallBanner_2() {
    // Slot 2 has its own status, cursor and wanted flag, so its failures leave slot 1 as it is.
    if (isSB2Loaded || SB2Status == AdLoadingStatus::Loading ||
        SmallBanner2Position == BannerPosition::None || !isAdsManagerInitialized)
        return;
    if (!Reachable()) return;
    SB2View();
    if (!_SB2View) return;
    SB2Status = AdLoadingStatus::Loading;
    _SB2View->LoadAd(AdRequest{});
    Log("QK>> Load SB2 view.");
}

void GMAdsManager::SB2View() {
    if (_SB2View) DestroySB2();
    Log("QK>> Create  Load banner view.");
    auto pos = ConvertEnum(SmallBanner2Position);
    const std::string* id = IdAt(ADMOB_IDS.ADMOB_SB2_IDs, SB2IDNumber, "Small banner 2");
    if (!pos || !id) return;
    _SB2View = std::make_shared<BannerView>(*id, AdSize::Banner(), *pos);
    _SB2Wanted = true;
    FollowAdvertHold();
    ApplyBannerHold(_SB2View, _SB2Wanted);
    SB2Events();
}

void GMAdsManager::SB2Events() {
    Ref<GMAdsManager> self(this);
    _SB2View->OnBannerAdLoaded = [self] {
        if (!self) return;
        auto info = self->_SB2View ? self->_SB2View->GetResponseInfo() : nullptr;
        self->Log("QK>> SB2 view loaded an ad with response : " + (info ? info->ToString() : std::string()));
        SB2Status = AdLoadingStatus::Loaded;
        isSB2Loaded = true;
    };
    _SB2View->OnBannerAdLoadFailed = [self](LoadAdError error) {
        if (!self) return;
        self->Log("QK>> SB2 view failed to load an ad with error : " + error.ToString());
        SB2Status = AdLoadingStatus::NoInventory;
        isSB2Loaded = false;
        int count = static_cast<int>(self->ADMOB_IDS.ADMOB_SB2_IDs.size());
        self->Log("QK>> ADMOB_IDS.ADMOB_SB_RIGHT_ID.Count" + std::to_string(count));
        // The cursor moves before the load call, because SB2View picks the id under it.
        if (self->SB2IDNumber < count - 1) {
            self->SB2IDNumber += 1;
            self->LoadAndShow_SmallBanner_2();
            self->Log("QK>> SB2LoadAgainAfterFailForID: " + std::to_string(self->SB2IDNumber));
        } else {
            self->Log("QK>> SB2LoadAgainAfterFailNoMoreIDS");
            self->SB2IDNumber = 0;
        }
    };
}

void GMAdsManager::DestroySB2() {
    Log("QK>> Destroying banner ad.");
    _SB2View->Destroy();
    _SB2View.reset();
}

void GMAdsManager::Show_SmallBanner_2() {
    if (!isAdsManagerInitialized || !_SB2View) return;
    Log("QK>> Showing  Right banner view.");
    _SB2Wanted = true;
    FollowAdvertHold();
    if (bannersHeld_) return;
    _SB2View->Show();
    if (auto pos = ConvertEnum(SmallBanner2Position)) _SB2View->SetPosition(*pos);
}

void GMAdsManager::Hide_SmallBanner_2() {
    if (!_SB2View) return;
    _SB2Wanted = false;
    _SB2View->Hide();
    Log("QK>> Hide SB2 view.");
}

// --- medium rectangle ---------------------------------------------------------------------------

void GMAdsManager::Load_Medium_Banner() {
    // Unlike the small banners, None is not tested here: ConvertEnum gives no position for it, so
    // CreateMBView makes no view and the load stops at the empty check.
    if (isMBLoaded || MBStatus == AdLoadingStatus::Loading || !isAdsManagerInitialized) return;
    if (!Reachable()) return;
    CreateMBView();
    if (!_MB) return;
    MBStatus = AdLoadingStatus::Loading;
    _MB->LoadAd(AdRequest{});
}

void GMAdsManager::CreateMBView() {
    if (_MB) DestroyMB();
    auto pos = ConvertEnum(MediumBannerPosition);
    const std::string* id = IdAt(ADMOB_IDS.ADMOB_MB_IDs, MBIDNumber, "Medium banner");
    if (!pos || !id) return;
    _MB = std::make_shared<BannerView>(*id, AdSize::MediumRectangle(), *pos);
    _MBWanted = true;
    FollowAdvertHold();
    ApplyBannerHold(_MB, _MBWanted);
    MBEvents();
}

void GMAdsManager::MBEvents() {
    Ref<GMAdsManager> self(this);
    _MB->OnBannerAdLoaded = [self] {
        if (!self) return;
        auto info = self->_MB ? self->_MB->GetResponseInfo() : nullptr;
        self->Log("QK>> Banner view loaded an ad with response : " +
                  (info ? info->ToString() : std::string()));
        MBStatus = AdLoadingStatus::Loaded;
        isMBLoaded = true;
        // Loading only prepares this banner. It is hidden on arrival, and the wanted flag is
        // cleared so that the end of a hold does not show it; Show_Medium_Banner brings it up.
        if (self->_MB) self->_MB->Hide();
        self->_MBWanted = false;
    };
    _MB->OnBannerAdLoadFailed = [self](LoadAdError error) {
        if (!self) return;
        Debug::LogError("QK>> Banner view failed to load an ad with error : " + error.ToString());
        MBStatus = AdLoadingStatus::NoInventory;
        isMBLoaded = false;
        int count = static_cast<int>(self->ADMOB_IDS.ADMOB_MB_IDs.size());
        if (self->MBIDNumber < count - 1) {
            self->MBIDNumber += 1;
            self->Load_Medium_Banner();
        } else {
            self->MBIDNumber = 0;
        }
    };
}

void GMAdsManager::DestroyMB() {
    Log("QK>> Destroying banner ad");
    _MB->Destroy();
    _MB.reset();
}

void GMAdsManager::Show_Medium_Banner() {
    if (!isAdsManagerInitialized || !_MB) return;
    Log("QK>> Showing MB view.");
    // Hidden first, so that the early return during a hold leaves the view out of sight.
    _MB->Hide();
    _MBWanted = true;
    FollowAdvertHold();
    if (bannersHeld_) return;
    _MB->Show();
    if (auto pos = ConvertEnum(MediumBannerPosition)) _MB->SetPosition(*pos);
}

void GMAdsManager::Hide_Medium_Banner() {
    if (!_MB) return;
    _MB->Hide();
    _MBWanted = false;
}

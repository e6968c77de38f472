/*
 * Keeps an app-open ad in stock and shows it on request. A finished load stores the ad with its
 * time and hooks its close and failure events; either event drops the ad and loads the next. A
 * failed load is not retried until LoadAd or ShowAdIfAvailable is called again.
 */
#include "platform/ads/AppOpenAdManager.h"

#include "platform/ads/HouseAdNetwork.h"
#include "platform/engine/Engine.h"
#include "platform/services/Debug.h"

namespace {
struct AppOpenRegistry {
    Ref<AppOpenAdManager> instance;
};
AppOpenRegistry& Registry() { return Engine::Current().Service<AppOpenRegistry>(); }
}  // namespace

Ref<AppOpenAdManager> AppOpenAdManager::Instance() {
    if (!Engine::HasCurrent()) return {};
    return Registry().instance;
}

void AppOpenAdManager::Awake() {
    if (!Registry().instance) Registry().instance = Ref<AppOpenAdManager>(this);
}

void AppOpenAdManager::OnDestroy() { Drop(); }

bool AppOpenAdManager::IsAdAvailable() const {
    return ad_ && ad_->CanShowAd() && HouseAdNetwork::Current().now() - loadedAt_ < kExpirySeconds;
}

// Destroy comes before reset because others may still share the ad; releasing our pointer alone
// would not mark it destroyed.
void AppOpenAdManager::Drop() {
    if (ad_) ad_->Destroy();
    ad_.reset();
}

void AppOpenAdManager::LoadAd() {
    if (loading_ || showing_ || IsAdAvailable()) return;
    // An ad still held at this point is expired or can no longer be shown.
    Drop();
    loading_ = true;
    // The callbacks capture a raw this. The token dies with the component, so an expired one means
    // this must not be touched.
    std::weak_ptr<int> alive = alive_;
    AppOpenAd::Load(AdUnitId, AdRequest{},
                    [this, alive](std::shared_ptr<AppOpenAd> ad, std::shared_ptr<LoadAdError> error) {
                        if (alive.expired()) return;
                        loading_ = false;
                        if (error || !ad) {
                            Debug::Log("App open ad failed to load: " +
                                       (error ? error->GetMessage() : std::string("no ad")));
                            return;
                        }
                        ad_ = ad;
                        loadedAt_ = HouseAdNetwork::Current().now();
                        auto after = [this, alive] {
                            if (alive.expired()) return;
                            // Must be cleared before LoadAd, which returns at once while showing_
                            // is set.
                            showing_ = false;
                            Drop();
                            LoadAd();
                        };
                        ad->OnAdFullScreenContentClosed = after;
                        ad->OnAdFullScreenContentFailed = [after](AdError) { after(); };
                    });
}

void AppOpenAdManager::ShowAdIfAvailable() {
    if (showing_) return;
    if (!IsAdAvailable()) {
        // Nothing fresh to show: an expired ad is replaced, and after a failed load this is the
        // next chance to get one.
        LoadAd();
        return;
    }
    showing_ = true;
    ad_->Show();
}

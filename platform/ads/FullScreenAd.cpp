/*
 * Connects the ad classes to the house network. Each Load names its kind and goes through
 * LoadKind, which turns a fill into a new ad object or passes on the error; Show goes through
 * ShowWith, which hands the ad to the network.
 */
#include "platform/ads/FullScreenAd.h"

#include "platform/ads/HouseAdNetwork.h"

void FullScreenAd::Destroy() { destroyed_ = true; }

void FullScreenAd::ShowWith(std::function<void(Reward)> onReward) {
    // The ad must be owned by a shared_ptr, as those made by LoadKind are, or shared_from_this
    // throws.
    HouseAdNetwork::Current().BeginShow(shared_from_this(), std::move(onReward));
}

template <class T>
void FullScreenAd::LoadKind(AdKind kind, const std::string& unitId,
                            std::function<void(std::shared_ptr<T>, std::shared_ptr<LoadAdError>)> callback) {
    auto& net = HouseAdNetwork::Current();
    net.RequestFill(
        kind, unitId,
        [&net, unitId, callback = std::move(callback)](int creative, std::shared_ptr<LoadAdError> error) {
            // Without a callback nobody could receive the ad, so none is built and no response id
            // is used up.
            if (!callback) return;
            if (error) {
                callback(nullptr, std::move(error));
                return;
            }
            auto info = std::make_shared<ResponseInfo>(net.NextResponseId(), "HouseAdNetwork", unitId);
            // The callback receives either an ad or an error, and the other pointer is null.
            callback(std::make_shared<T>(unitId, creative, std::move(info)), nullptr);
        });
}

void InterstitialAd::Load(const std::string& unitId, const AdRequest&, LoadCallback callback) {
    LoadKind<InterstitialAd>(AdKind::Interstitial, unitId, std::move(callback));
}
void RewardedAd::Load(const std::string& unitId, const AdRequest&, LoadCallback callback) {
    LoadKind<RewardedAd>(AdKind::Rewarded, unitId, std::move(callback));
}
void RewardedInterstitialAd::Load(const std::string& unitId, const AdRequest&, LoadCallback callback) {
    LoadKind<RewardedInterstitialAd>(AdKind::RewardedInterstitial, unitId, std::move(callback));
}
void AppOpenAd::Load(const std::string& unitId, const AdRequest&, LoadCallback callback) {
    LoadKind<AppOpenAd>(AdKind::AppOpen, unitId, std::move(callback));
}

// The full-screen ad kinds of the ads SDK stand-in: InterstitialAd, RewardedAd,
// RewardedInterstitialAd and AppOpenAd. The game holds loaded ads by shared_ptr; every
// completion and event arrives on the main thread from the house network's frame hook.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ads/AdTypes.h"

// Common state and events of the full-screen kinds. A derived class adds only its fixed kind, a
// typed Load and a Show with or without a reward.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
   public:
    virtual ~FullScreenAd() = default;

    // Handlers can be attached once Load has delivered the ad, before Show. One left unset is an
    // empty std::function, which throws when called, so test it first.
    std::function<void(AdValue)> OnAdPaid;
    std::function<void()> OnAdImpressionRecorded;
    std::function<void()> OnAdClicked;
    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdFullScreenContentClosed;
    // After this event AppOpenAdManager does the same as after a close: it drops the ad and loads
    // another.
    std::function<void(AdError)> OnAdFullScreenContentFailed;

    // Loaded, not shown yet and not destroyed.
    bool CanShowAd() const { return !shown_ && !destroyed_; }
    // Releases the ad: no further events reach the game.
    void Destroy();
    bool destroyed() const { return destroyed_; }
    // Empty when the ad was destroyed.
    std::shared_ptr<ResponseInfo> GetResponseInfo() const { return destroyed_ ? nullptr : response_; }

    AdKind kind() const { return kind_; }
    const std::string& unitId() const { return unitId_; }
    int creative() const { return creative_; }

   protected:
    // Protected, so an ad is created through a derived class, which supplies the matching kind.
    FullScreenAd(AdKind kind, std::string unitId, int creative, std::shared_ptr<ResponseInfo> response)
        : kind_(kind), unitId_(std::move(unitId)), creative_(creative), response_(std::move(response)) {}
    // An empty onReward stands for a kind that pays no reward.
    void ShowWith(std::function<void(Reward)> onReward);
    // The body is in the .cpp file, so the Load of a new kind has to be defined there as well for
    // the template to be instantiated.
    template <class T>
    static void LoadKind(AdKind kind, const std::string& unitId,
                         std::function<void(std::shared_ptr<T>, std::shared_ptr<LoadAdError>)> callback);

   private:
    // shown_ has no setter, so the network needs this access to change it.
    friend class HouseAdNetwork;
    AdKind kind_;
    std::string unitId_;
    int creative_;
    std::shared_ptr<ResponseInfo> response_;
    // No method of this class clears shown_ or destroyed_; showing again takes a newly loaded ad.
    bool shown_ = false;
    bool destroyed_ = false;
};

class InterstitialAd : public FullScreenAd {
   public:
    using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd>, std::shared_ptr<LoadAdError>)>;
    // The callback gets the ad and a null error, or a null ad and the error. The request's
    // contents are not used.
    static void Load(const std::string& unitId, const AdRequest& request, LoadCallback callback);
    void Show() { ShowWith({}); }
    // Public because std::make_shared in LoadKind calls it. Every kind needs this same parameter
    // order: unit id, creative, response.
    InterstitialAd(std::string unitId, int creative, std::shared_ptr<ResponseInfo> r)
        : FullScreenAd(AdKind::Interstitial, std::move(unitId), creative, std::move(r)) {}
};

class RewardedAd : public FullScreenAd {
   public:
    using LoadCallback = std::function<void(std::shared_ptr<RewardedAd>, std::shared_ptr<LoadAdError>)>;
    // Reports its result as InterstitialAd::Load does, with this class as the ad type.
    static void Load(const std::string& unitId, const AdRequest& request, LoadCallback callback);
    // `userEarnedReward` runs when the countdown completes; an early close earns nothing.
    void Show(std::function<void(Reward)> userEarnedReward) { ShowWith(std::move(userEarnedReward)); }
    RewardedAd(std::string unitId, int creative, std::shared_ptr<ResponseInfo> r)
        : FullScreenAd(AdKind::Rewarded, std::move(unitId), creative, std::move(r)) {}
};

// Differs from RewardedAd in its kind, which selects separate settings rules, and in its callback
// type.
class RewardedInterstitialAd : public FullScreenAd {
   public:
    using LoadCallback =
        std::function<void(std::shared_ptr<RewardedInterstitialAd>, std::shared_ptr<LoadAdError>)>;
    static void Load(const std::string& unitId, const AdRequest& request, LoadCallback callback);
    // The reward callback is moved along to the network, as in RewardedAd.
    void Show(std::function<void(Reward)> userEarnedReward) { ShowWith(std::move(userEarnedReward)); }
    RewardedInterstitialAd(std::string unitId, int creative, std::shared_ptr<ResponseInfo> r)
        : FullScreenAd(AdKind::RewardedInterstitial, std::move(unitId), creative, std::move(r)) {}
};

// Shown without a reward, like an interstitial, but under its own kind: by default it has no
// countdown and can be closed at once.
class AppOpenAd : public FullScreenAd {
   public:
    using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd>, std::shared_ptr<LoadAdError>)>;
    static void Load(const std::string& unitId, const AdRequest& request, LoadCallback callback);
    void Show() { ShowWith({}); }
    AppOpenAd(std::string unitId, int creative, std::shared_ptr<ResponseInfo> r)
        : FullScreenAd(AdKind::AppOpen, std::move(unitId), creative, std::move(r)) {}
};

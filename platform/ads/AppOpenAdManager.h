// AppOpenAdManager: the app-open ad component. It holds at most one loaded ad, shows only an ad
// it holds, loads the next one by itself after a close or a failure to open, and lets a held ad
// expire 4 hours (real time) after it loaded.
#pragma once

#include <memory>
#include <string>

#include "platform/ads/FullScreenAd.h"
#include "platform/engine/Component.h"

class AppOpenAdManager : public ScriptBehaviour {
   public:
    static constexpr double kExpirySeconds = 4 * 60 * 60;

    std::string AdUnitId;  // scene-set

    // The single live instance (the first one created), or empty.
    static Ref<AppOpenAdManager> Instance();

    void Awake() override;
    void OnDestroy() override;

    // Loads an ad unless one is held and fresh or a load is under way.
    void LoadAd();
    // Shows the held ad when it is fresh; otherwise (none, or expired) loads one for next time.
    void ShowAdIfAvailable();
    bool IsAdAvailable() const;
    bool isShowingAd() const { return showing_; }
    bool isLoading() const { return loading_; }

   private:
    void Drop();
    std::shared_ptr<AppOpenAd> ad_;
    double loadedAt_ = 0.0;
    bool loading_ = false;
    bool showing_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // completions check this is still here
};

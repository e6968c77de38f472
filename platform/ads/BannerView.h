// BannerView: a banner of the ads SDK stand-in. A loaded banner is displayed at once unless it
// was hidden; the house network lists displayed banners for the runtime to draw.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/AdTypes.h"

class BannerView : public std::enable_shared_from_this<BannerView> {
   public:
    BannerView(std::string unitId, AdSize size, AdPosition position);
    BannerView(std::string unitId, AdSize size, int x, int y);  // top-left corner in dp

    std::function<void()> OnBannerAdLoaded;
    std::function<void(LoadAdError)> OnBannerAdLoadFailed;
    std::function<void(AdValue)> OnAdPaid;
    std::function<void()> OnAdImpressionRecorded;
    std::function<void()> OnAdClicked;

    // Hold the view by shared_ptr (std::make_shared) before loading it.
    void LoadAd(const AdRequest& request);
    void Show() { visible_ = true; }
    void Hide() { visible_ = false; }
    void SetPosition(AdPosition position) { position_ = position; }
    void SetPosition(int x, int y);
    void Destroy() { destroyed_ = true; }
    std::shared_ptr<ResponseInfo> GetResponseInfo() const { return response_; }
    float GetHeightInPixels() const { return static_cast<float>(size_.Height); }
    float GetWidthInPixels() const { return static_cast<float>(size_.Width); }

    const std::string& unitId() const { return unitId_; }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    int x() const { return x_; }
    int y() const { return y_; }
    bool visible() const { return visible_; }
    bool loaded() const { return loaded_; }
    bool destroyed() const { return destroyed_; }
    int creative() const { return creative_; }
    std::uint64_t id() const { return id_; }

   private:
    std::string unitId_;
    AdSize size_;
    AdPosition position_;
    int x_ = 0, y_ = 0;
    bool visible_ = true;
    bool loaded_ = false;
    bool destroyed_ = false;
    bool impressed_ = false;
    int creative_ = 0;
    std::uint64_t loadSerial_ = 0;
    std::uint64_t id_;
    std::shared_ptr<ResponseInfo> response_;
};

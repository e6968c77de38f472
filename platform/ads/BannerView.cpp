/*
 * Loads a banner through the house network and reports the result through the view's callbacks. A
 * successful load stores the creative and response first, then raises the loaded event and, once
 * per view, the impression and paid events.
 */
#include "platform/ads/BannerView.h"

#include <atomic>

#include "platform/ads/HouseAdNetwork.h"

namespace {
std::uint64_t NextBannerId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}
}  // namespace

BannerView::BannerView(std::string unitId, AdSize size, AdPosition position)
    : unitId_(std::move(unitId)), size_(size), position_(position), id_(NextBannerId()) {}

BannerView::BannerView(std::string unitId, AdSize size, int x, int y)
    : unitId_(std::move(unitId)),
      size_(size),
      position_(AdPosition::Custom),
      x_(x),
      y_(y),
      id_(NextBannerId()) {}

void BannerView::SetPosition(int x, int y) {
    position_ = AdPosition::Custom;
    x_ = x;
    y_ = y;
}

void BannerView::LoadAd(const AdRequest&) {
    if (destroyed_) return;
    auto& net = HouseAdNetwork::Current();
    // shared_from_this throws std::bad_weak_ptr if no shared_ptr owns the view.
    net.RegisterBanner(shared_from_this());
    // After two quick loads loadSerial_ is 2, so the completion carrying serial 1 is ignored.
    std::uint64_t serial = ++loadSerial_;
    // A weak pointer keeps the pending request from prolonging the view's life.
    std::weak_ptr<BannerView> weak = weak_from_this();
    net.RequestFill(
        AdKind::Banner, unitId_, [&net, weak, serial](int creative, std::shared_ptr<LoadAdError> error) {
            auto self = weak.lock();
            // A newer load, a destroy or a released view makes this completion moot.
            if (!self || self->destroyed_ || serial != self->loadSerial_) return;
            if (error) {
                self->loaded_ = false;
                if (self->OnBannerAdLoadFailed) {
                    // Calling a copy lets the handler replace or clear the member while it runs.
                    auto cb = self->OnBannerAdLoadFailed;
                    cb(*error);
                }
                return;
            }
            self->loaded_ = true;
            self->creative_ = creative;
            self->response_ =
                std::make_shared<ResponseInfo>(net.NextResponseId(), "HouseAdNetwork", self->unitId_);
            if (self->OnBannerAdLoaded) {
                auto cb = self->OnBannerAdLoaded;
                cb();
            }
            // visible_ and destroyed_ are read after the loaded handler, which may have hidden or
            // destroyed the view. A banner hidden now can still record its impression on a later
            // load.
            if (!self->impressed_ && self->visible_ && !self->destroyed_) {
                self->impressed_ = true;
                if (self->OnAdImpressionRecorded) {
                    auto cb = self->OnAdImpressionRecorded;
                    cb();
                }
                if (self->OnAdPaid) {
                    auto cb = self->OnAdPaid;
                    // 1200 micros are 0.0012 USD.
                    cb(AdValue{1200, "USD", AdValue::PrecisionType::Estimated});
                }
            }
        });
}

/*
 * Decides the outcome of ad loads, runs one full-screen overlay at a time and keeps track of
 * banners. Load results and ad events go through Post onto one frame-counted queue, so callers
 * hear back after their own call has returned. BeginShow fills the overlay state, Advance ages it
 * frame by frame, and CloseOverlay, called directly or through TapOverlay, ends it. Queued ad
 * events hold the ad by shared pointer and check destroyed() on delivery, so an ad destroyed in
 * between stays silent.
 */
#include "platform/ads/HouseAdNetwork.h"

#include <algorithm>

#include "platform/ads/BannerView.h"
#include "platform/ads/FullScreenAd.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/services/Application.h"
#include "platform/services/Debug.h"

HouseAdNetwork::HouseAdNetwork() {
    // Without an engine there is no hook, so the queue and the overlay countdown stand still until
    // someone calls Advance.
    if (!Engine::HasCurrent()) return;
    ReloadSettings();
    frameHook_ = Engine::Current().AddFrameHook(FramePhase::Input, [this] { Advance(Time::unscaledDeltaTime()); });
}

HouseAdNetwork::~HouseAdNetwork() = default;

HouseAdNetwork& HouseAdNetwork::Current() { return Engine::Current().Service<HouseAdNetwork>(); }

void HouseAdNetwork::ReloadSettings() {
    settings_ = Engine::HasCurrent() ? AdsSettings::Load(Application::persistentDataPath()) : AdsSettings{};
}

bool HouseAdNetwork::reachable() const {
    // An injected check replaces the device's answer entirely; the two are not combined.
    if (reachable_) return reachable_();
    return Application::internetReachability() != NetworkReachability::NotReachable;
}

void HouseAdNetwork::Post(double delay, std::function<void()> fn) {
    queue_.Post(FrameQueue::FramesFor(delay), std::move(fn));
}

void HouseAdNetwork::Advance(double realSeconds) {
    // The clock moves first, so the overlay flags below and the callbacks run at the end belong to
    // the same frame.
    queue_.Tick(FrameQueue::FramesIn(realSeconds));

    if (overlay_.showing) {
        // Whole frames decide: the countdown ends and the close button works at a definite frame.
        const long elapsed = queue_.frame() - overlayOpenedAt_;
        const bool countedDown = elapsed >= FrameQueue::FramesFor(overlay_.duration);
        // With a 5 s duration, 120 frames after opening leave 3 s. The end is forced to exactly 0,
        // so no fraction from rounding up to whole frames remains.
        overlay_.remaining =
            countedDown ? 0.0
                        : std::max(0.0, overlay_.duration - static_cast<double>(elapsed) / FrameQueue::kFramesPerSecond);
        overlay_.canClose = elapsed >= FrameQueue::FramesFor(overlay_.closeAfter);
        overlay_.takesTaps = elapsed >= FrameQueue::FramesFor(kTapGuardSeconds);
        // The flag is set before anything is queued, so later frames can't grant the reward again.
        // Closing the overlay before the countdown ends skips this block, and the reward is lost.
        if (overlay_.rewarded && !overlay_.rewardGranted && countedDown) {
            overlay_.rewardGranted = true;
            if (onReward_) {
                auto ad = overlayAd_;
                // The callback is copied because CloseOverlay clears onReward_, possibly before
                // this entry runs.
                Post(0, [ad, cb = onReward_, reward = overlay_.reward] {
                    if (!ad->destroyed()) cb(reward);
                });
            }
        }
    }

    // Deliver what is due, oldest first; what those callbacks post waits for a later frame.
    queue_.RunDue();
}

// Checks run in order: empty id, reachability, then the unit's settings. The first two failures
// skip the latency and arrive on the next frame. Fill and latency are read now, so a settings
// change doesn't affect a load already queued.
void HouseAdNetwork::RequestFill(AdKind kind, const std::string& unitId,
                                 std::function<void(int, std::shared_ptr<LoadAdError>)> done) {
    if (unitId.empty()) {
        Post(0, [done] {
            done(0, std::make_shared<LoadAdError>(AdErrorCode::InvalidRequest,
                                                  "Invalid request: empty ad unit id."));
        });
        return;
    }
    if (!reachable()) {
        Post(0, [done] {
            done(0, std::make_shared<LoadAdError>(AdErrorCode::NetworkError,
                                                  "Network error: the device has no connection."));
        });
        return;
    }
    AdUnitBehaviour b = settings_.For(kind, unitId);
    // Round robin: with four creatives, successive loads get 0, 1, 2, 3, 0. A load that ends in no
    // fill uses up its turn too, while the early failures above do not.
    int creative = static_cast<int>(requests_++ % Creatives().size());  // each load its own house ad
    if (b.fill) {
        Post(b.latency, [done, creative] { done(creative, nullptr); });
    } else {
        Post(b.latency, [done] { done(0, std::make_shared<LoadAdError>(AdErrorCode::NoFill, "No fill.")); });
    }
}

std::string HouseAdNetwork::NextResponseId() { return "house-" + std::to_string(++responses_); }

void HouseAdNetwork::BeginShow(const std::shared_ptr<FullScreenAd>& ad,
                               std::function<void(Reward)> onReward) {
    // Runs while BeginShow is on the stack, so it may capture by reference; the lambda it posts
    // outlives the call and owns its ad and error.
    auto fail = [&](int code, const char* message) {
        Post(0, [ad, error = AdError(code, message)] {
            if (!ad->destroyed() && ad->OnAdFullScreenContentFailed) {
                // The handler is called through a copy, so it can clear or replace the ad's event
                // while it is running.
                auto cb = ad->OnAdFullScreenContentFailed;
                cb(error);
            }
        });
    };
    if (ad->destroyed_ || ad->shown_)
        return fail(AdErrorCode::AdAlreadyUsed, "The ad has already been shown.");
    // Refused before shown_ is set, so the same ad can still be shown once the current overlay is
    // gone.
    if (overlay_.showing)
        return fail(AdErrorCode::AnotherAdShowing, "Another full-screen ad is already showing.");
    // Marked before the failOpen check: an ad that fails to open is used up, and a second attempt
    // reports AdAlreadyUsed.
    ad->shown_ = true;
    if (settings_.For(ad->kind(), ad->unitId()).failOpen)
        return fail(AdErrorCode::InternalError, "The house ad failed to open.");

    // A full reset, so rewardGranted and takesTaps from the previous overlay can't carry over.
    overlay_ = {};
    overlay_.showing = true;
    overlay_.kind = ad->kind();
    overlay_.unitId = ad->unitId();
    overlay_.creative = ad->creative();
    overlay_.duration = settings_.Duration(ad->kind());
    overlay_.remaining = overlay_.duration;
    overlay_.closeAfter = settings_.CloseAfter(ad->kind());
    // Covers a closeAfter of 0, which can be closed at once through CloseOverlay without waiting
    // for the next Advance. Taps still wait for takesTaps.
    overlay_.canClose = FrameQueue::FramesFor(overlay_.closeAfter) == 0;
    overlay_.rewarded = ad->kind() == AdKind::Rewarded || ad->kind() == AdKind::RewardedInterstitial;
    overlay_.reward = {10.0, "coins"};
    overlayOpenedAt_ = queue_.frame();
    // Keeps the ad alive while it is on screen, even if the game drops its own reference.
    overlayAd_ = ad;
    onReward_ = std::move(onReward);
    // A plain line per shown ad, so scripts and logs can tell what the player saw.
    Debug::Log(std::string("House ad shown: ") + AdKindName(ad->kind()) + " " + ad->unitId());

    // Takes a pointer to the event member and reads it on delivery, so a handler attached after
    // the show call but before the next frame is still called.
    auto fire = [ad](std::function<void()> FullScreenAd::*ev) {
        if (!ad->destroyed() && ad.get()->*ev) {
            auto cb = ad.get()->*ev;
            cb();
        }
    };
    // Opened, impression and paid fall due on the same frame and are delivered in the order they
    // are posted here.
    Post(0, [fire] { fire(&FullScreenAd::OnAdFullScreenContentOpened); });
    Post(0, [fire] { fire(&FullScreenAd::OnAdImpressionRecorded); });
    Post(0, [ad] {
        if (!ad->destroyed() && ad->OnAdPaid) {
            auto cb = ad->OnAdPaid;
            cb(AdValue{ad->kind() == AdKind::Interstitial ? 4500 : 9000, "USD",
                       AdValue::PrecisionType::Estimated});
        }
    });
}

bool HouseAdNetwork::CloseOverlay() {
    if (!overlay_.showing || !overlay_.canClose) return false;
    overlay_.showing = false;
    auto ad = std::move(overlayAd_);
    overlayAd_.reset();
    // Drops a reward not yet earned. One already queued has its own copy of the callback and still
    // arrives, ahead of the closed event queued below.
    onReward_ = {};
    Post(0, [ad] {
        if (!ad->destroyed() && ad->OnAdFullScreenContentClosed) {
            auto cb = ad->OnAdFullScreenContentClosed;
            cb();
        }
    });
    return true;
}

// Leaves the overlay open, so repeated clicks queue repeated events.
void HouseAdNetwork::ClickOverlay() {
    if (!overlay_.showing || !overlayAd_) return;
    auto ad = overlayAd_;
    Post(0, [ad] {
        if (!ad->destroyed() && ad->OnAdClicked) {
            auto cb = ad->OnAdClicked;
            cb();
        }
    });
}

bool HouseAdNetwork::TapOverlay(float nx, float ny) {
    if (!overlay_.showing) return false;
    if (!overlay_.takesTaps) return true;
    // A tap at (0.9, 0.05) hits the close button, one at (0.5, 0.78) the call to action. While
    // canClose is false, a tap on the close button does nothing and does not count as a click.
    if (CloseButtonRect().Contains(nx, ny))
        CloseOverlay();
    else if (CallToActionRect().Contains(nx, ny))
        ClickOverlay();
    return true;
}

// Must not be empty: RequestFill takes a remainder by its size.
const std::vector<HouseCreative>& HouseAdNetwork::Creatives() {
    static const std::vector<HouseCreative> creatives{
        {"Kelvaro Pop-it", "Pop every bubble on thirty glossy boards", "Play now"},
        {"Dice Pop Race", "Race a friend or the robot across the tray", "Roll the dice"},
        {"Fidget Box", "Press, switch and spin the 3D fidget toys", "Try it"},
        {"Memory Tiles", "Flip the tiles and find every pair", "Play free"},
    };
    return creatives;
}

// Holds banners weakly, so registering doesn't keep one alive. Expired entries are swept out here,
// and registering the same banner twice has no effect.
void HouseAdNetwork::RegisterBanner(const std::shared_ptr<BannerView>& banner) {
    std::erase_if(banners_, [](const std::weak_ptr<BannerView>& w) { return w.expired(); });
    for (auto& w : banners_)
        if (w.lock() == banner) return;
    banners_.push_back(banner);
}

std::vector<BannerState> HouseAdNetwork::Banners() const {
    std::vector<BannerState> out;
    for (auto& w : banners_) {
        auto b = w.lock();
        if (!b || b->destroyed() || !b->loaded() || !b->visible()) continue;
        out.push_back({b->id(), b->unitId(), b->size(), b->position(), b->x(), b->y(), b->creative()});
    }
    return out;
}

// On a 720 by 1280 canvas one dp is 2 pixels, so a 320 by 50 banner becomes 640 by 100. At Bottom
// it lands at x = (720 - 640) * 0.5 = 40 and y = 1280 - 100 = 1180.
BannerRect HouseAdNetwork::Place(const BannerState& b, float canvasW, float canvasH) {
    float dp = canvasW / 360.0f;
    BannerRect r{0, 0, b.size.Width * dp, b.size.Height * dp};
    if (b.position == AdPosition::Custom) {
        r.x = b.x * dp;
        r.y = b.y * dp;
    } else {
        // Each named position as fractions of the free space across and down.
        float across = 0.5f, down = 0.0f;
        switch (b.position) {
            case AdPosition::Top: across = 0.5f, down = 0.0f; break;
            case AdPosition::Bottom: across = 0.5f, down = 1.0f; break;
            case AdPosition::TopLeft: across = 0.0f, down = 0.0f; break;
            case AdPosition::TopRight: across = 1.0f, down = 0.0f; break;
            case AdPosition::BottomLeft: across = 0.0f, down = 1.0f; break;
            case AdPosition::BottomRight: across = 1.0f, down = 1.0f; break;
            case AdPosition::Center: across = 0.5f, down = 0.5f; break;
            case AdPosition::Custom: break;
        }
        r.x = (canvasW - r.w) * across;
        r.y = (canvasH - r.h) * down;
    }
    return r;
}

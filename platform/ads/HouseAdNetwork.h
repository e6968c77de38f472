// HouseAdNetwork: the local ad network behind the ads SDK stand-in, one per engine.
//
// Loads fill after a latency or fail with an error, as AdsSettings ("ads.cfg" in the data folder)
// says; with no network reachability every load fails. Every completion, ad event and reward is
// queued and delivered from an engine frame hook (the Input phase, so on the main thread and
// before the frame's Update) at a definite frame: the clock counts frames of real time (a
// FrameQueue), so ads load and count down while the game's time scale is 0, and a latency of
// 0.5 s is always 30 frames.
//
// A shown full-screen ad is the overlay model below; the desktop runtime draws it and routes
// taps to TapOverlay first. Headless scripts close it with CloseOverlay().
//
// A full-screen ad only hears touches that begin while it shows: a finger already down when it
// appears stays the game's to its release. Its buttons take no tap in its first half second, so
// a player still tapping at the game when it appears does not click or close it by accident.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdTypes.h"
#include "platform/ads/AdsSettings.h"
#include "platform/engine/FrameQueue.h"
#include "platform/engine/Signal.h"

class FullScreenAd;
class BannerView;

// A house ad's content (Kelvaro advertising its own modes).
struct HouseCreative {
    std::string headline;
    std::string body;
    std::string callToAction;
};

// The full-screen ad on screen, as the runtime draws it.
struct AdOverlayState {
    bool showing = false;
    AdKind kind = AdKind::Interstitial;
    std::string unitId;
    int creative = 0;         // index into HouseAdNetwork::Creatives()
    double duration = 0.0;    // countdown length, seconds of real time
    double remaining = 0.0;   // seconds left of the countdown (0 once it completed)
    double closeAfter = 0.0;  // seconds from opening until the close button works
    bool canClose = false;    // the close button is shown and works
    bool takesTaps = false;   // its first half second is over: its buttons answer taps
    bool rewarded = false;    // a rewarded kind: the reward comes when the countdown completes
    bool rewardGranted = false;
    Reward reward;  // what a rewarded ad grants
};

// A rectangle in canvas fractions (0..1 across and down, origin top left).
struct OverlayRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool Contains(float nx, float ny) const { return nx >= x && nx <= x + w && ny >= y && ny <= y + h; }
};

// A banner as the runtime draws it: only loaded, visible, not destroyed banners are listed.
struct BannerState {
    std::uint64_t id = 0;
    std::string unitId;
    AdSize size;
    AdPosition position = AdPosition::Top;
    int x = 0, y = 0;  // density-independent pixels, for AdPosition::Custom
    int creative = 0;
};

struct BannerRect {
    float x = 0, y = 0, w = 0, h = 0;  // canvas pixels
};

class HouseAdNetwork {
   public:
    // Reads the settings of the current engine's data folder and hooks into its frames when an
    // engine is current; otherwise defaults, and the owner calls Advance itself.
    HouseAdNetwork();
    ~HouseAdNetwork();
    HouseAdNetwork(const HouseAdNetwork&) = delete;
    HouseAdNetwork& operator=(const HouseAdNetwork&) = delete;

    // The network of the current engine.
    static HouseAdNetwork& Current();

    const AdsSettings& settings() const { return settings_; }
    void SetSettings(AdsSettings s) { settings_ = std::move(s); }
    void ReloadSettings();  // from the data folder
    // Network reachability (default: the device's, through Application).
    void SetReachability(std::function<bool()> reachable) { reachable_ = std::move(reachable); }
    bool reachable() const;

    // Moves the real-time clock on (by whole frames, see FrameQueue::FramesIn): counts the overlay
    // down and delivers what is due.
    void Advance(double realSeconds);
    // Seconds of real time so far, in whole frames.
    double now() const { return static_cast<double>(queue_.frame()) / FrameQueue::kFramesPerSecond; }
    // Queues `fn` to run `delay` real seconds from now rounded up to whole frames, in a later
    // Advance (never inside this call; a delay of 0 is the next frame).
    void Post(double delay, std::function<void()> fn);
    std::size_t pending() const { return queue_.pending(); }

    // --- the full-screen overlay -------------------------------------------------------------
    const AdOverlayState& overlay() const { return overlay_; }
    // Closes the overlay when its close button works; true when it closed.
    bool CloseOverlay();
    // A tap on the ad itself (its call to action): the ad's clicked event.
    void ClickOverlay();
    // Routes a touch that begins at canvas fractions while the overlay shows: the close button
    // closes (when it works), the call to action clicks, neither before takesTaps. True whenever
    // an overlay is showing: it covers the whole game.
    bool TapOverlay(float nx, float ny);
    static constexpr double kTapGuardSeconds = 0.5;
    static OverlayRect CloseButtonRect() { return {0.86f, 0.03f, 0.11f, 0.065f}; }
    static OverlayRect CallToActionRect() { return {0.2f, 0.74f, 0.6f, 0.08f}; }
    static const std::vector<HouseCreative>& Creatives();

    // --- banners ------------------------------------------------------------------------------
    std::vector<BannerState> Banners() const;
    // Where a banner sits on a canvas; density-independent pixels scale with a 360 dp wide screen.
    static BannerRect Place(const BannerState& b, float canvasW, float canvasH);

    // --- used by the SDK classes ---------------------------------------------------------------
    // Starts a load: `done(creative, error)` is posted after the unit's latency; error is empty
    // on a fill.
    void RequestFill(AdKind kind, const std::string& unitId,
                     std::function<void(int creative, std::shared_ptr<LoadAdError> error)> done);
    // Shows `ad` as the overlay, or posts its failed-to-open event.
    void BeginShow(const std::shared_ptr<FullScreenAd>& ad, std::function<void(Reward)> onReward);
    void RegisterBanner(const std::shared_ptr<BannerView>& banner);
    std::string NextResponseId();

   private:
    AdsSettings settings_;
    std::function<bool()> reachable_;
    std::uint64_t responses_ = 0;
    std::uint64_t requests_ = 0;
    FrameQueue queue_;
    AdOverlayState overlay_;
    long overlayOpenedAt_ = 0;  // the frame the overlay opened
    std::shared_ptr<FullScreenAd> overlayAd_;
    std::function<void(Reward)> onReward_;
    std::vector<std::weak_ptr<BannerView>> banners_;
    Subscription frameHook_;  // last: the hook goes before the state it advances
};

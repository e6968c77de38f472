/*
 * Keeps the ad options and the initialized flag in a service of the current engine, and starts up
 * through the house network's queue. Initialize returns at once; the flag turns true when the
 * queued entry runs, just before the callback.
 */
#include "platform/ads/MobileAds.h"

#include "platform/ads/HouseAdNetwork.h"
#include "platform/engine/Engine.h"

namespace {
struct MobileAdsState {
    bool mainThread = false;
    bool pauseOnBackground = false;
    bool initialized = false;
    RequestConfiguration config;
};
// Global options live with the network of the current engine, so every test starts fresh.
MobileAdsState& State() {
    struct Holder {
        MobileAdsState s;
    };
    return Engine::Current().Service<Holder>().s;
}
}  // namespace

void MobileAds::Initialize(std::function<void(InitializationStatus)> onComplete) {
    auto& net = HouseAdNetwork::Current();
    // The latency is read now, the adapter map on delivery. Capturing the network by reference
    // works because its own queue holds this entry.
    net.Post(net.settings().initLatency, [&net, cb = std::move(onComplete)] {
        State().initialized = true;
        if (cb) cb(InitializationStatus(net.settings().adapters));
    });
}

void MobileAds::SetRaiseAdEventsOnMainThread(bool onMainThread) { State().mainThread = onMainThread; }
bool MobileAds::RaiseAdEventsOnMainThread() { return State().mainThread; }
void MobileAds::SetiOSAppPauseOnBackground(bool pause) { State().pauseOnBackground = pause; }
void MobileAds::SetRequestConfiguration(RequestConfiguration config) { State().config = std::move(config); }
// The engine check must come first, since State() needs a current engine.
bool MobileAds::IsInitialized() { return Engine::HasCurrent() && State().initialized; }

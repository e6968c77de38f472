// MobileAds: start-up and global options of the ads SDK stand-in.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ads/AdTypes.h"

struct RequestConfiguration {
    std::vector<std::string> TestDeviceIds;
};

class MobileAds {
   public:
    // Starts the SDK; `onComplete` receives every adapter's status after the settings' init
    // latency, on the main thread. Later calls complete again with the same map.
    static void Initialize(std::function<void(InitializationStatus)> onComplete);
    // Whether ad events are raised on the game's main thread. The house network always delivers
    // from the engine's frame hook, which is the main thread; the option is kept for the record.
    static void SetRaiseAdEventsOnMainThread(bool onMainThread);
    static bool RaiseAdEventsOnMainThread();
    static void SetiOSAppPauseOnBackground(bool pause);
    static void SetRequestConfiguration(RequestConfiguration config);
    static bool IsInitialized();
};

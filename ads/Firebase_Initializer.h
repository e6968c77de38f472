// Firebase_Initializer: brings up the remote-configuration and analytics service, publishes its
// readiness (the ad manager's analytics events wait for it), fetches the remote ad switch and,
// when asked, keeps listening for configuration updates.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "platform/engine/Component.h"

struct ConfigUpdateEventArgs;

class Firebase_Initializer : public ScriptBehaviour {
   public:
    bool UseRealtimeFetching = false;  // scene-set
    std::string AdsRemoteString;       // scene-set: the remote parameter carrying the ad switch

    // Written by the dependency check's worker thread and read on the main thread, so atomic.
    static inline std::atomic<bool> IsFirebaseReady{false};
    static inline bool isAdsOn = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

   private:
    static void FetchDataAsync(const std::string& remoteName);
    static void OnConfigUpdated(const std::string& remoteName, const ConfigUpdateEventArgs& args);
    std::shared_ptr<std::atomic<int>> listener_ = std::make_shared<std::atomic<int>>(0);
};

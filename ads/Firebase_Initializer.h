// Firebase_Initializer: brings up the remote-configuration and analytics service, publishes its
// readiness (the ad manager's analytics events wait for it), fetches the remote ad switch and,
// when asked, keeps listening for configuration updates.
//
// The switch gates adverts: once an activation carries the parameter as false, the ad manager
// shows no full-screen advert and hides its banners, until an activation carries it as true (or
// no longer carries it). Before any activation adverts are on.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/RunScoped.h"

struct ConfigUpdateEventArgs;

class Firebase_Initializer : public ScriptBehaviour {
   public:
    bool UseRealtimeFetching = false;  // scene-set
    std::string AdsRemoteString;       // scene-set: the remote parameter carrying the ad switch

    // Class-wide: the service is usable; the last value of the remote ad switch.
    static inline RunScoped<bool> IsFirebaseReady{false};
    static inline RunScoped<bool> isAdsOn{false};
    // The last activation carried the parameter (isAdsOn is its value, not a default).
    static inline RunScoped<bool> isAdsSwitchSet{false};
    // The remote switch holds adverts back.
    static bool AdsSwitchedOff() { return isAdsSwitchSet && !isAdsOn; }

    void Start() override;
    void OnDestroy() override;

   private:
    static void FetchDataAsync(const std::string& remoteName);
    static void OnConfigUpdated(const std::string& remoteName, const ConfigUpdateEventArgs& args);
    static void ReadAdSwitch(const std::string& remoteName);
    int listener_ = 0;  // the update listener's id, 0 for none
};

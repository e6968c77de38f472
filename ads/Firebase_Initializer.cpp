/*
 * Brings the remote ad switch into three class-wide flags that other code polls. Start checks the
 * dependencies, then fetches, activates and reads the switch; a configuration update joins the
 * same path at the activation step. The steps after the check are static and carry the parameter
 * name by value, so they can finish after the component is gone.
 */
#include "ads/Firebase_Initializer.h"

#include <utility>

#include "platform/remote/RemoteConfig.h"
#include "platform/services/Debug.h"

void Firebase_Initializer::Start() {
    // The check's result reaches the main thread at a fixed frame; the component may be gone by
    // then, so the continuation holds copies of the settings and a reference that reads empty.
    std::string remoteName = AdsRemoteString;
    bool realtime = UseRealtimeFetching;
    FirebaseApp::CheckAndFixDependenciesAsync(
        [self = Ref<Firebase_Initializer>(this), remoteName, realtime](DependencyStatus status) {
            if (status != DependencyStatus::Available) {
                IsFirebaseReady = false;
                Debug::LogError(std::string("Could not resolve all Firebase dependencies: ") +
                                DependencyStatusName(status));
            } else {
                FirebaseApp::DefaultInstance();
                IsFirebaseReady = true;
                if (remoteName.empty())
                    Debug::Log("Ads aren't set on remote config");
                else
                    FetchDataAsync(remoteName);
            }
            // A listener nobody could remove any more is not added for a component already gone.
            if (realtime && self) {
                // The id is kept so that OnDestroy can remove the listener.
                self->listener_ = FirebaseRemoteConfig::DefaultInstance().AddOnConfigUpdateListener(
                    [remoteName](ConfigUpdateEventArgs args) { OnConfigUpdated(remoteName, args); });
            }
        });
}

void Firebase_Initializer::OnDestroy() {
    if (!UseRealtimeFetching) return;
    // The exchange leaves 0 behind, so a repeated call removes nothing.
    if (int id = std::exchange(listener_, 0)) FirebaseRemoteConfig::DefaultInstance().RemoveOnConfigUpdateListener(id);
}

void Firebase_Initializer::FetchDataAsync(const std::string& remoteName) {
    Debug::Log("Fetching data...");
    // A cache expiration of zero asks for fresh values instead of accepting ones fetched earlier.
    FirebaseRemoteConfig::DefaultInstance().FetchAsync(0.0, [remoteName](FetchTask task) {
        if (!task.IsCompleted) {
            Debug::LogError("Retrieval hasn't finished.");
            return;
        }
        auto& config = FirebaseRemoteConfig::DefaultInstance();
        ConfigInfo info = config.Info();
        // A completed task can still have failed. Returning here leaves the flags as they were, so
        // a failed first fetch does not switch adverts off.
        if (info.LastFetchStatus != LastFetchStatus::Success) {
            Debug::LogError(std::string("FetchComplete was unsuccessful\nLastFetchStatus: ") +
                            LastFetchStatusName(info.LastFetchStatus));
            return;
        }
        // Fetched values can be read only after activation, so the switch is read in the
        // continuation.
        config.ActivateAsync([remoteName, info](bool) {
            ReadAdSwitch(remoteName);
            Debug::Log("Remote data loaded and ready for use. Last fetch time " + info.FetchTimeText() + ".");
        });
    });
}

void Firebase_Initializer::OnConfigUpdated(const std::string& remoteName, const ConfigUpdateEventArgs& args) {
    if (args.Error != RemoteConfigError::None) {
        Debug::Log(std::string("Error occurred while listening: ") + RemoteConfigErrorName(args.Error));
        return;
    }
    std::string keys;
    for (std::size_t i = 0; i < args.UpdatedKeys.size(); ++i) keys += (i ? ", " : "") + args.UpdatedKeys[i];
    Debug::Log("Updated keys: " + keys);
    FirebaseRemoteConfig::DefaultInstance().ActivateAsync([remoteName](bool) { ReadAdSwitch(remoteName); });
}

void Firebase_Initializer::ReadAdSwitch(const std::string& remoteName) {
    const ConfigValue value = FirebaseRemoteConfig::DefaultInstance().GetValue(remoteName);
    isAdsOn = value.BooleanValue();
    // Tells a real false from a missing parameter: a remote false gives isAdsOn false and this
    // flag true, which holds adverts back; without the parameter this flag is false and
    // AdsSwitchedOff returns false whatever isAdsOn holds.
    isAdsSwitchSet = value.Source == ValueSource::RemoteValue;
}

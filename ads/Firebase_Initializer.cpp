#include "ads/Firebase_Initializer.h"

#include "platform/engine/Engine.h"
#include "platform/remote/RemoteConfig.h"
#include "platform/services/Debug.h"

namespace {
// The class-wide flags belong to one run: a process that runs several engines one after another
// starts each with them cleared.
struct FirebaseClassWideMark {
    bool started = false;
};
}  // namespace

void Firebase_Initializer::Awake() {
    if (auto& mark = Engine::Current().Service<FirebaseClassWideMark>(); !mark.started) {
        mark.started = true;
        IsFirebaseReady = false;
        isAdsOn = false;
    }
}

void Firebase_Initializer::Start() {
    // The worker thread must not touch this component: it gets copies of the settings and a
    // shared slot for the listener id.
    std::string remoteName = AdsRemoteString;
    bool realtime = UseRealtimeFetching;
    auto listenerSlot = listener_;
    FirebaseApp::CheckAndFixDependenciesAsync([remoteName, realtime, listenerSlot](DependencyStatus status) {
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
        if (realtime) {
            *listenerSlot = FirebaseRemoteConfig::DefaultInstance().AddOnConfigUpdateListener(
                [remoteName](ConfigUpdateEventArgs args) { OnConfigUpdated(remoteName, args); });
        }
    });
}

void Firebase_Initializer::OnDestroy() {
    if (!UseRealtimeFetching) return;
    if (int id = listener_->exchange(0))
        FirebaseRemoteConfig::DefaultInstance().RemoveOnConfigUpdateListener(id);
}

void Firebase_Initializer::FetchDataAsync(const std::string& remoteName) {
    Debug::Log("Fetching data...");
    FirebaseRemoteConfig::DefaultInstance().FetchAsync(0.0, [remoteName](FetchTask task) {
        if (!task.IsCompleted) {
            Debug::LogError("Retrieval hasn't finished.");
            return;
        }
        auto& config = FirebaseRemoteConfig::DefaultInstance();
        ConfigInfo info = config.Info();
        if (info.LastFetchStatus != LastFetchStatus::Success) {
            Debug::LogError(std::string("FetchComplete was unsuccessful\nLastFetchStatus: ") +
                            LastFetchStatusName(info.LastFetchStatus));
            return;
        }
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
    isAdsSwitchSet = value.Source == ValueSource::RemoteValue;
}

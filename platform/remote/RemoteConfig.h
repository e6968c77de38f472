// The remote-configuration and analytics service stand-in.
//
// FirebaseApp::CheckAndFixDependenciesAsync runs the check beside the frames (the status comes
// from "remote.dependencies" in the ads settings file, Available by default). Fetches read
// <dataDir>/remote_config.json, a JSON object of scalars: an absent file, a malformed one or no
// network is a failed fetch (malformed: with an error line naming the problem). While update
// listeners are registered, the file is polled (every 30 frames, 0.5 s of real time) and changed
// keys reach the listeners. FirebaseAnalytics::LogEvent appends one line per event to
// <dataDir>/analytics.log.
//
// Every continuation runs on the main thread at a definite frame (a FrameQueue pumped from the
// Input phase), so a script sees the service ready at the same frame in every build: the
// dependency check's status kDependencyCheckFrames frames after the request (the main thread
// waits there for the worker if it has not finished), a fetch's and an activation's result in
// the next frame.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <future>
#include <vector>

#include "platform/engine/FrameQueue.h"
#include "platform/engine/Signal.h"

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavilableMissing,  // the service's own spelling
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};
const char* DependencyStatusName(DependencyStatus s);
std::optional<DependencyStatus> ParseDependencyStatus(const std::string& name);

enum class LastFetchStatus { Success, Failure, Pending };
const char* LastFetchStatusName(LastFetchStatus s);

struct ConfigInfo {
    ::LastFetchStatus LastFetchStatus = ::LastFetchStatus::Pending;
    std::chrono::system_clock::time_point FetchTime{};
    // "12/23/2026 18:04:05" (UTC), the fetch time as the game logs it.
    std::string FetchTimeText() const;
};

enum class ValueSource { StaticValue, DefaultValue, RemoteValue };

struct ConfigValue {
    std::string StringValue;
    ValueSource Source = ValueSource::StaticValue;
    // "true", "1", "yes", "on" (any case) are true; everything else is false.
    bool BooleanValue() const;
    double DoubleValue() const;
};

// A completed fetch task (fetch continuations only run once the task has ended).
struct FetchTask {
    bool IsCompleted = true;
    bool IsFaulted = false;
};

enum class RemoteConfigError {
    None,
    Unknown,
    ConfigUpdateStreamError,
    ConfigUpdateMessageInvalid,
    ConfigUpdateNotFetched,
    ConfigUpdateUnavailable
};
const char* RemoteConfigErrorName(RemoteConfigError e);

struct ConfigUpdateEventArgs {
    std::vector<std::string> UpdatedKeys;  // sorted
    RemoteConfigError Error = RemoteConfigError::None;
};

class FirebaseApp {
   public:
    // Frames from the request until the status reaches the main thread (0.1 s).
    static constexpr long kDependencyCheckFrames = 6;
    // Runs the check beside the frames (BesideWork); its status reaches `onMainThread` on the main thread,
    // kDependencyCheckFrames frames after this call.
    static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onMainThread);
    static FirebaseApp& DefaultInstance();
};

class RemoteConfigService;

// Main thread only, as every continuation is.
class FirebaseRemoteConfig {
   public:
    static FirebaseRemoteConfig& DefaultInstance();

    // Fetches (a cache age of zero always reads the file); `onMainThread` runs in the next frame.
    void FetchAsync(double cacheExpirationSeconds, std::function<void(FetchTask)> onMainThread);
    // Makes the fetched values active; `onMainThread(changed)` runs in the next frame.
    void ActivateAsync(std::function<void(bool)> onMainThread);
    ConfigValue GetValue(const std::string& key) const;
    ConfigInfo Info() const;
    int AddOnConfigUpdateListener(std::function<void(ConfigUpdateEventArgs)> listener);
    void RemoveOnConfigUpdateListener(int id);

   private:
    friend class RemoteConfigService;
    explicit FirebaseRemoteConfig(RemoteConfigService& s) : svc_(s) {}
    RemoteConfigService& svc_;
};

class FirebaseAnalytics {
   public:
    // Appends "<UTC time>\t<name>" to <dataDir>/analytics.log (control characters in the name
    // become spaces, so every event stays one line).
    static void LogEvent(const std::string& name);
    static std::vector<std::string> LoggedEvents();  // this engine's events, for tests
};

// The per-engine state behind the classes above.
class RemoteConfigService {
   public:
    RemoteConfigService();
    ~RemoteConfigService();
    RemoteConfigService(const RemoteConfigService&) = delete;
    RemoteConfigService& operator=(const RemoteConfigService&) = delete;

    // The current engine's service (made on first use).
    static RemoteConfigService& Current();

    // Runs from the frame hook: due continuations, then the file poll every 30 frames.
    void Pump(double realSeconds);
    // Runs `fn` on the main thread `frames` frames from now (0: the next frame).
    void PostToMain(std::function<void()> fn, long frames = 0);
    const std::string& configPath() const { return configPath_; }

   private:
    friend class FirebaseApp;
    friend class FirebaseRemoteConfig;
    friend class FirebaseAnalytics;
    std::optional<std::map<std::string, std::string>> ReadFile(std::string* error, bool* absent) const;
    void Poll();
    bool NoteFile();
    void JoinWorkers();

    FirebaseRemoteConfig api_{*this};
    std::string folder_;
    std::string configPath_;
    std::string dependencies_ = "Available";

    FrameQueue queue_;
    std::map<int, std::function<void(ConfigUpdateEventArgs)>> listeners_;
    int nextListener_ = 1;
    std::vector<std::future<void>> workers_;  // the dependency checks, waited for when their status is due

    std::map<std::string, std::string> fetched_, active_;
    ConfigInfo info_;
    long lastPoll_ = 0;  // the frame of the last poll
    std::optional<std::filesystem::file_time_type> seenTime_;
    std::uintmax_t seenSize_ = 0;
    bool seenAbsent_ = true;
    std::vector<std::string> events_;
    Subscription frameHook_;  // last: the hook goes before the state it pumps
};

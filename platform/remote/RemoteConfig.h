// The remote-configuration and analytics service stand-in.
//
// FirebaseApp::CheckAndFixDependenciesAsync completes on a worker thread (the status comes from
// "remote.dependencies" in the ads settings file, Available by default). Fetches read
// <dataDir>/remote_config.json, a JSON object of scalars: an absent file, a malformed one or no
// network is a failed fetch (malformed: with an error line naming the problem). Fetch and
// activation continuations run on the main thread. While update listeners are registered, the
// file is polled (every 0.5 s of real time) and changed keys reach the listeners on the main
// thread. FirebaseAnalytics::LogEvent appends one line per event to <dataDir>/analytics.log.
#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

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
    // Runs the check on a worker thread; its status reaches `onMainThread` on the main thread.
    static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onMainThread);
    static FirebaseApp& DefaultInstance();
};

class RemoteConfigService;

class FirebaseRemoteConfig {
   public:
    // Safe to call from the worker thread of the dependency check once it has started.
    static FirebaseRemoteConfig& DefaultInstance();

    // Fetches (a cache age of zero always reads the file); `onMainThread` runs on the main thread.
    void FetchAsync(double cacheExpirationSeconds, std::function<void(FetchTask)> onMainThread);
    // Makes the fetched values active; `onMainThread(changed)`.
    void ActivateAsync(std::function<void(bool)> onMainThread);
    ConfigValue GetValue(const std::string& key) const;  // main thread
    ConfigInfo Info() const;                             // main thread
    // Listeners are called on the main thread. Thread-safe.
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

    // On the main thread: the current engine's service (made on first use). On a worker thread
    // the service already made (the dependency check makes it first).
    static RemoteConfigService& Current();

    // Runs on the main thread from the frame hook: queued continuations, then the file poll.
    void Pump(double realSeconds);
    void PostToMain(std::function<void()> fn);
    // Waits for the dependency-check workers (tests).
    void JoinWorkers();
    const std::string& configPath() const { return configPath_; }

   private:
    friend class FirebaseApp;
    friend class FirebaseRemoteConfig;
    friend class FirebaseAnalytics;
    std::optional<std::map<std::string, std::string>> ReadFile(std::string* error, bool* absent) const;
    void Poll();
    bool NoteFile();  // with mutex_ held

    FirebaseRemoteConfig api_{*this};
    std::string folder_;
    std::string configPath_;
    std::string dependencies_ = "Available";

    std::mutex mutex_;  // guards posted_, listeners_, nextListener_, workers_ and the seen* notes
    std::vector<std::function<void()>> posted_;
    std::map<int, std::function<void(ConfigUpdateEventArgs)>> listeners_;
    int nextListener_ = 1;
    std::vector<std::thread> workers_;

    std::map<std::string, std::string> fetched_, active_;
    ConfigInfo info_;
    double sincePoll_ = 0.0;
    std::optional<std::filesystem::file_time_type> seenTime_;
    std::uintmax_t seenSize_ = 0;
    bool seenAbsent_ = true;
    std::vector<std::string> events_;
    Subscription frameHook_;  // last: the hook goes before the state it pumps
};

/*
 * Serves configuration values from a local JSON file through separate fetch and activate steps,
 * and appends named events to a log. A fetch or a detected file change replaces fetched_, while
 * lookups read active_, which takes over those values only on activation. Requests are posted to a
 * frame queue that Pump advances from a hook in the engine's input phase, and the same pump checks
 * the file periodically for update listeners. The dependency check alone uses a worker, and its
 * queued callback waits for that worker before reading the result.
 */
#include "platform/remote/RemoteConfig.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/ads/HouseAdNetwork.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/remote/FlatJson.h"
#include "platform/services/Application.h"
#include "platform/services/BesideWork.h"
#include "platform/services/Debug.h"

namespace {
// Set by the constructor and cleared by the destructor, so Current can find a service that was
// made without going through the engine.
std::atomic<RemoteConfigService*> g_service{nullptr};
constexpr long kPollFrames = 30;  // 0.5 s

// Uses gmtime_r, which fills a local struct instead of the buffer shared by gmtime. The format's
// result must fit in 64 bytes with its terminator; the formats used here need about 20.
std::string UtcText(std::chrono::system_clock::time_point t, const char* format) {
    std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm tm{};
    gmtime_r(&tt, &tm);
    char buf[64];
    std::strftime(buf, sizeof buf, format, &tm);
    return buf;
}
}  // namespace

// These strings are also the vocabulary of ParseDependencyStatus, so changing one changes which
// settings text is recognised.
const char* DependencyStatusName(DependencyStatus s) {
    switch (s) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavilableMissing:
            return "UnavilableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdaterequired:
            return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    return "UnavailableOther";
}

// Tries each enumerator's name in turn, matching case exactly. This relies on the values running
// from 0 without gaps and on UnavailableOther staying last; an enumerator added after it would
// never be found.
std::optional<DependencyStatus> ParseDependencyStatus(const std::string& name) {
    for (int i = 0; i <= static_cast<int>(DependencyStatus::UnavailableOther); ++i) {
        auto s = static_cast<DependencyStatus>(i);
        if (name == DependencyStatusName(s)) return s;
    }
    return std::nullopt;
}

const char* LastFetchStatusName(LastFetchStatus s) {
    switch (s) {
        case LastFetchStatus::Success:
            return "Success";
        case LastFetchStatus::Failure:
            return "Failure";
        case LastFetchStatus::Pending:
            return "Pending";
    }
    return "?";
}

const char* RemoteConfigErrorName(RemoteConfigError e) {
    switch (e) {
        case RemoteConfigError::None:
            return "None";
        case RemoteConfigError::Unknown:
            return "Unknown";
        case RemoteConfigError::ConfigUpdateStreamError:
            return "ConfigUpdateStreamError";
        case RemoteConfigError::ConfigUpdateMessageInvalid:
            return "ConfigUpdateMessageInvalid";
        case RemoteConfigError::ConfigUpdateNotFetched:
            return "ConfigUpdateNotFetched";
        case RemoteConfigError::ConfigUpdateUnavailable:
            return "ConfigUpdateUnavailable";
    }
    return "Unknown";
}

std::string ConfigInfo::FetchTimeText() const { return UtcText(FetchTime, "%m/%d/%Y %H:%M:%S"); }

// Ignores case, so `Yes` and `ON` are true. Text other than the four accepted words, including `
// true` with a leading space, is false.
bool ConfigValue::BooleanValue() const {
    std::string v;
    for (char c : StringValue) v += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return v == "true" || v == "1" || v == "yes" || v == "on";
}

// Reads like std::stod (leading number, rest ignored) without throwing: the browser build has no
// exception catching, and a malformed remote value must read as 0 there too.
double ConfigValue::DoubleValue() const {
    const char* begin = StringValue.c_str();
    char* end = nullptr;
    // strtod sets errno on a range error but does not reset it on success, so a stale ERANGE would
    // otherwise turn a good value into 0.
    errno = 0;
    const double value = std::strtod(begin, &end);
    // No leading number leaves `end` at `begin`. `12abc` gives 12, while `abc` and the overflowing
    // `1e999` give 0.
    if (end == begin || errno == ERANGE) return 0.0;
    return value;
}

// ---------------------------------------------------------------------------------------------

RemoteConfigService::RemoteConfigService() {
    g_service.store(this);
    // Without an engine there is no data folder and no frame hook: paths stay unset and nothing
    // here pumps the queue.
    if (!Engine::HasCurrent()) return;
    folder_ = Application::persistentDataPath();
    configPath_ = folder_ + "/remote_config.json";
    frameHook_ = Engine::Current().AddFrameHook(FramePhase::Input, [this] { Pump(Time::unscaledDeltaTime()); });
}

// Waits for workers before the members go away. The exchange clears the global pointer only if it
// still names this object, so destroying an old service does not unregister a newer one.
RemoteConfigService::~RemoteConfigService() {
    JoinWorkers();
    RemoteConfigService* self = this;
    g_service.compare_exchange_strong(self, nullptr);
}

RemoteConfigService& RemoteConfigService::Current() {
    if (auto* s = g_service.load()) return *s;
    return Engine::Current().Service<RemoteConfigService>();
}

// Queued dependency callbacks hold indexes into workers_, so empty it only when they can no longer
// run, as during destruction.
void RemoteConfigService::JoinWorkers() {
    for (auto& w : workers_)
        if (w.valid()) w.wait();
    workers_.clear();
}

void RemoteConfigService::PostToMain(std::function<void()> fn, long frames) {
    queue_.Post(frames, std::move(fn));
}

// Converts real time to frames and advances the queue before the poll check. After a long stall
// there is a single poll, not one for each interval missed, because lastPoll_ jumps to the current
// frame.
void RemoteConfigService::Pump(double realSeconds) {
    queue_.Advance(FrameQueue::FramesIn(realSeconds));
    if (queue_.frame() - lastPoll_ >= kPollFrames) {
        lastPoll_ = queue_.frame();
        Poll();
    }
}

// Has three outcomes: the values; nothing with *error set; or nothing with *absent set and *error
// untouched. Both pointers must be non-null.
std::optional<std::map<std::string, std::string>> RemoteConfigService::ReadFile(std::string* error,
                                                                                bool* absent) const {
    *absent = false;
    std::error_code ec;
    // Tested before opening, because on some platforms a folder opens as a stream and only fails
    // when read.
    if (std::filesystem::is_directory(configPath_, ec)) {
        *error = "is a folder, not a file";
        return std::nullopt;
    }
    std::ifstream in(configPath_, std::ios::binary);
    // A file that exists but cannot be opened is reported as absent too.
    if (!in) {
        *absent = true;
        return std::nullopt;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    std::string why;
    auto values = FlatJson::Parse(ss.str(), &why);
    if (!values) *error = "is not valid JSON (" + Debug::Printable(why) + ")";
    return values;
}

// Notes where the file stands (time, size); true when that differs from the last note.
bool RemoteConfigService::NoteFile() {
    std::error_code ec;
    bool exists = std::filesystem::exists(configPath_, ec);
    std::filesystem::file_time_type time{};
    std::uintmax_t size = 0;
    if (exists) {
        time = std::filesystem::last_write_time(configPath_, ec);
        if (!ec) size = std::filesystem::file_size(configPath_, ec);
        // The file can vanish between these calls; it then counts as absent, and a half-read note
        // is not stored.
        if (ec) exists = false;
    }
    // A disappearance is not a change, but a return is: a file deleted and restored with the same
    // time and size still counts, thanks to seenAbsent_. The first sighting counts as well.
    bool changed = exists && (seenAbsent_ || !seenTime_ || *seenTime_ != time || seenSize_ != size);
    seenAbsent_ = !exists;
    if (exists) {
        seenTime_ = time;
        seenSize_ = size;
    }
    return changed;
}

void RemoteConfigService::Poll() {
    // The listener test comes first, so the file is not noted while nobody listens. NoteFile has
    // already stored the new state when reading starts, so a malformed file is reported once and
    // not again until it changes.
    if (listeners_.empty() || !NoteFile()) return;
    ConfigUpdateEventArgs args;
    std::string error;
    bool absent = false;
    auto values = ReadFile(&error, &absent);
    if (!values) {
        if (absent) return;
        Debug::LogError("Remote config: " + configPath_ + " " + error + "; update ignored");
        // Listeners get the error with no keys, and fetched_ keeps its last good values.
        args.Error = RemoteConfigError::ConfigUpdateMessageInvalid;
    } else {
        // Compares against fetched_, not active_, so changes the program already fetched are not
        // announced again. With a=1, b=2 fetched and a=1, c=4 in the file, this pass finds c and
        // the next finds the removed b.
        for (auto& [k, v] : *values) {
            auto it = fetched_.find(k);
            if (it == fetched_.end() || it->second != v) args.UpdatedKeys.push_back(k);
        }
        for (auto& [k, v] : fetched_)
            if (!values->contains(k)) args.UpdatedKeys.push_back(k);
        // Removed keys were appended after the new ones, so sorting is needed for one stable
        // order: b, c in that example.
        std::sort(args.UpdatedKeys.begin(), args.UpdatedKeys.end());
        // A file rewritten with the same contents ends here without a call.
        if (args.UpdatedKeys.empty()) return;
        fetched_ = std::move(*values);
    }
    std::vector<std::function<void(ConfigUpdateEventArgs)>> call;  // a listener may remove listeners
    // Works on copies, so a listener removed during this round is still called in it, and one
    // added meanwhile waits for the next update.
    for (auto& [id, fn] : listeners_) call.push_back(fn);
    for (auto& fn : call) fn(args);
}

// ---------------------------------------------------------------------------------------------

void FirebaseApp::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onMainThread) {
    auto& svc = RemoteConfigService::Current();  // made here, on the main thread
    if (Engine::HasCurrent()) svc.dependencies_ = HouseAdNetwork::Current().settings().remoteDependencies;
    // The worker settles the check (it reads the configured status); the main thread takes the
    // result at a fixed frame, waiting for the worker there if need be, so that frame never
    // depends on how fast the machine or the build is.
    auto settled = std::make_shared<std::optional<DependencyStatus>>();
    // The callback remembers a position because later checks may append more workers. Positions
    // hold since entries are not removed before JoinWorkers.
    const std::size_t slot = svc.workers_.size();
    // Copied so the worker does not read dependencies_ while a later check on the main thread
    // assigns it.
    const std::string wanted = svc.dependencies_;
    svc.workers_.push_back(BesideWork::Start<void>([settled, wanted] { *settled = ParseDependencyStatus(wanted); }));
    svc.PostToMain(
        [&svc, slot, settled, wanted, cb = std::move(onMainThread)] {
            // This wait is also the synchronisation: `settled` has no lock, so it must not be read
            // before the worker is done.
            if (svc.workers_[slot].valid()) svc.workers_[slot].wait();
            DependencyStatus status = DependencyStatus::UnavailableOther;
            if (*settled)
                status = **settled;
            else
                Debug::LogError("Remote config: unknown dependency status '" + Debug::Printable(wanted) +
                                "' in the ads settings; reporting UnavailableOther");
            if (cb) cb(status);
        },
        kDependencyCheckFrames);
}

FirebaseApp& FirebaseApp::DefaultInstance() {
    static FirebaseApp app;
    return app;
}

FirebaseRemoteConfig& FirebaseRemoteConfig::DefaultInstance() { return RemoteConfigService::Current().api_; }

// The duration argument is ignored, so each call that finds the network reachable reads the file.
// New values land in fetched_ and stay invisible to GetValue until ActivateAsync; a failed fetch
// leaves both fetched_ and FetchTime as they were.
void FirebaseRemoteConfig::FetchAsync(double, std::function<void(FetchTask)> onMainThread) {
    RemoteConfigService& svc = svc_;
    svc.PostToMain([&svc, cb = std::move(onMainThread)] {
        FetchTask task;
        if (Application::internetReachability() == NetworkReachability::NotReachable) {
            Debug::Log("Remote config: no network; the fetch failed");
            svc.info_.LastFetchStatus = LastFetchStatus::Failure;
            task.IsFaulted = true;
        } else {
            std::string error;
            bool absent = false;
            auto values = svc.ReadFile(&error, &absent);
            if (values) {
                svc.fetched_ = std::move(*values);
                svc.info_.LastFetchStatus = LastFetchStatus::Success;
                svc.info_.FetchTime = std::chrono::system_clock::now();
            } else {
                if (absent)
                    Debug::Log("Remote config: no file at " + svc.configPath_ + "; the fetch failed");
                else
                    Debug::LogError("Remote config: " + svc.configPath_ + " " + error + "; the fetch failed");
                svc.info_.LastFetchStatus = LastFetchStatus::Failure;
                task.IsFaulted = true;
            }
        }
        if (cb) cb(task);
    });
}

void FirebaseRemoteConfig::ActivateAsync(std::function<void(bool)> onMainThread) {
    RemoteConfigService& svc = svc_;
    svc.PostToMain([&svc, cb = std::move(onMainThread)] {
        // Compared when the callback runs rather than when activation was requested, so values
        // fetched in between are included. Activating twice with nothing new reports false the
        // second time.
        bool changed = svc.active_ != svc.fetched_;
        // Copied, not moved, because Poll still needs fetched_ as its baseline.
        svc.active_ = svc.fetched_;
        if (cb) cb(changed);
    });
}

ConfigValue FirebaseRemoteConfig::GetValue(const std::string& key) const {
    auto it = svc_.active_.find(key);
    // An unknown key gives a default ConfigValue, so callers can tell it from a remote value by
    // its source.
    if (it == svc_.active_.end()) return {};
    return {it->second, ValueSource::RemoteValue};
}

ConfigInfo FirebaseRemoteConfig::Info() const { return svc_.info_; }

int FirebaseRemoteConfig::AddOnConfigUpdateListener(std::function<void(ConfigUpdateEventArgs)> listener) {
    // Only changes made from now on are news to the listeners.
    if (svc_.listeners_.empty()) svc_.NoteFile();
    // Ids come from a counter and are not reused on removal, so a stale id cannot remove someone
    // else's listener.
    int id = svc_.nextListener_++;
    svc_.listeners_[id] = std::move(listener);
    return id;
}

void FirebaseRemoteConfig::RemoveOnConfigUpdateListener(int id) {
    svc_.listeners_.erase(id);
}

void FirebaseAnalytics::LogEvent(const std::string& name) {
    auto& svc = RemoteConfigService::Current();
    std::string clean = name;
    for (char& c : clean)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
    svc.events_.push_back(clean);
    // With no data folder the event is kept in memory only.
    if (svc.folder_.empty()) return;
    // Opened for appending on each call and closed on return, so earlier entries are preserved and
    // each line is handed to the system straight away.
    std::ofstream out(svc.folder_ + "/analytics.log", std::ios::app);
    if (!out) {
        Debug::LogError("Analytics: cannot write " + svc.folder_ + "/analytics.log");
        return;
    }
    out << UtcText(std::chrono::system_clock::now(), "%Y-%m-%dT%H:%M:%SZ") << '\t' << clean << '\n';
}

// Returns a copy of the cleaned names in logging order, including events whose file write failed.
std::vector<std::string> FirebaseAnalytics::LoggedEvents() { return RemoteConfigService::Current().events_; }

/*
 * One process-wide AppState holds what these static functions share: recorded addresses, overrides
 * and visibility. OpenURL filters an address through IsOpenableUrl, logs and records it, and only
 * then may hand it to SystemHooks. Reachability and the folder paths consult an override or the
 * engine's config before asking the machine. WriteAllBytes uses none of that state and works on
 * the file system alone. ResetForNewEngine restores the starting values of AppState field by
 * field, so a new field needs a line there too.
 */
#include "platform/services/Application.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "platform/engine/Engine.h"
#include "platform/services/DataFolder.h"
#include "platform/services/Debug.h"
#include "platform/services/SystemHooks.h"

#ifndef KELVARO_APP_ID
#define KELVARO_APP_ID "com.kelvaro.antistress"
#endif

namespace {

// Inclusive: 8192 bytes still pass, 8193 are refused.
constexpr std::size_t kMaxUrlLength = 8192;
constexpr std::size_t kMaxRecordedUrls = 1000;

struct AppState {
    std::vector<std::string> openedUrls;
    UrlOpener opener = UrlOpener::Automatic;
    // Empty means no override, and identifier() falls back to KELVARO_APP_ID.
    std::string identifier;
    std::optional<NetworkReachability> forcedReachability;
    bool hidden = false;
    std::uint64_t hiddenCount = 0;
};

AppState& State() {
    static AppState state;
    return state;
}

// DataFolder reads an empty result as "nothing configured" and picks the per-user folder.
std::string ConfiguredDataDir() { return Engine::HasCurrent() ? Engine::Current().config().dataDir : std::string(); }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The casts matter: tolower is undefined for negative values, which bytes above 0x7f
        // become where char is signed.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

}  // namespace

void Application::Quit() {
    if (Engine::HasCurrent()) Engine::Current().RequestQuit();
}

bool Application::IsOpenableUrl(std::string_view url) {
    if (url.empty() || url.size() > kMaxUrlLength) return false;
    for (char c : url) {
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;  // spaces and control characters must be escaped
    }
    std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    std::string_view scheme = url.substr(0, colon);
    if (!std::isalpha(static_cast<unsigned char>(scheme[0]))) return false;
    bool web = EqualsIgnoreCase(scheme, "http") || EqualsIgnoreCase(scheme, "https");
    bool store = EqualsIgnoreCase(scheme, "market");
    if (!web && !store) return false;
    std::string_view rest = url.substr(colon + 1);
    if (rest.substr(0, 2) != "//" || rest.size() == 2) return false;
    // A web address needs a host.
    if (web && (rest[2] == '/' || rest[2] == '?' || rest[2] == '#')) return false;
    return true;
}

void Application::OpenURL(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        // Shown with its control characters masked, so an address cannot forge log lines.
        Debug::LogError("Application.OpenURL: refused \"" + Debug::Printable(url, 200) +
                        "\": only http, https and market addresses are opened");
        return;
    }
    AppState& s = State();
    std::string address(url);
    // One plain line per opened address, so a script or a tester can see what was opened.
    Debug::Log("Opening URL: " + address);
    // The oldest record makes room, so the list keeps the latest 1000 addresses in the order they
    // were opened.
    if (s.openedUrls.size() >= kMaxRecordedUrls) s.openedUrls.erase(s.openedUrls.begin());
    s.openedUrls.push_back(address);
    // RecordOnly fails both halves. HasCurrent must come before Current in the Automatic case, as
    // there may be no engine.
    bool system = s.opener == UrlOpener::System ||
                  (s.opener == UrlOpener::Automatic && Engine::HasCurrent() && !Engine::Current().config().headless);
    if (system) SystemHooks::OpenAddress(address);
}

std::vector<std::string> Application::OpenedUrls() { return State().openedUrls; }
void Application::ClearOpenedUrls() { State().openedUrls.clear(); }
void Application::SetUrlOpener(UrlOpener opener) { State().opener = opener; }

std::string Application::identifier() {
    const std::string& id = State().identifier;
    return id.empty() ? std::string(KELVARO_APP_ID) : id;
}

void Application::SetIdentifier(std::string id) { State().identifier = std::move(id); }

NetworkReachability Application::internetReachability() {
    // A forced value is checked first, so it wins even over an engine configured offline.
    if (auto forced = State().forcedReachability) return *forced;
    if (Engine::HasCurrent() && Engine::Current().config().offline) return NetworkReachability::NotReachable;
    return DetectReachability();
}

void Application::ForceReachability(std::optional<NetworkReachability> reachability) {
    State().forcedReachability = reachability;
}

NetworkReachability Application::DetectReachability() {
    // Detection cannot tell a carrier network apart; that value can only come from
    // ForceReachability.
    return SystemHooks::NetworkUp() ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

std::string Application::persistentDataPath() {
    std::string folder = DataFolder::Resolve(ConfiguredDataDir());
    DataFolder::Ensure(folder);
    return folder;
}

std::string Application::temporaryCachePath() {
    std::string folder = DataFolder::ResolveCache(ConfiguredDataDir());
    // The path is returned even on failure, so the log line is the only sign of it.
    if (!DataFolder::Ensure(folder)) Debug::LogError("Application: could not create the cache folder " + folder);
    return folder;
}

// All failures go through `fail`, which logs, removes the temporary file and returns false. The
// target changes only at the final rename, so until then its old content stays readable.
bool Application::WriteAllBytes(const std::string& path, std::span<const std::uint8_t> bytes) {
    static std::atomic<unsigned> counter{0};
    // The process id and counter give each write its own name, such as "save.tmp-4321-0" and then
    // "save.tmp-4321-1". Staying beside the target keeps both on one file system, which rename
    // requires.
    std::string temp = path + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(counter.fetch_add(1));
    auto fail = [&](const char* step, int err) {
        Debug::LogError("Application.WriteAllBytes: could not " + std::string(step) + " " + path + ": " +
                        std::strerror(err));
        unlink(temp.c_str());
        return false;
    };
    int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return fail("create", errno);
    std::size_t done = 0;
    while (done < bytes.size()) {
        // A write may take only part of the data. With 10 bytes and a first write of 4, the next
        // call starts at offset 4 and asks for 6.
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A return of 0 sets no errno, so EIO stands in for it. The errno is saved before
            // close, which may overwrite it.
            int err = n < 0 ? errno : EIO;
            close(fd);
            return fail("write", err);
        }
        done += static_cast<std::size_t>(n);
    }
    // The content must be on disk before the rename, or a power loss could leave the final name on
    // an incomplete file.
    if (fsync(fd) != 0) {
        int err = errno;
        close(fd);
        return fail("flush", err);
    }
    if (close(fd) != 0) return fail("close", errno);
    if (rename(temp.c_str(), path.c_str()) != 0) return fail("replace", errno);
    return true;
}

bool Application::WriteAllBytes(const std::string& path, std::string_view bytes) {
    return WriteAllBytes(path, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

void Application::ResetForNewEngine() {
    AppState& s = State();
    s.openedUrls.clear();
    s.opener = UrlOpener::Automatic;
    s.identifier.clear();
    s.forcedReachability.reset();
    s.hidden = false;
    s.hiddenCount = 0;
}

bool Application::isHidden() { return State().hidden; }
std::uint64_t Application::hiddenCount() { return State().hiddenCount; }
void Application::SetHidden(bool hidden) {
    AppState& s = State();
    // Only a change from in sight to hidden counts: true, true, false, true adds 2.
    if (hidden && !s.hidden) ++s.hiddenCount;
    s.hidden = hidden;
}

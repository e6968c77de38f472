// Application: quitting, opening web addresses and store links, the app's identifier, network
// reachability, the data and cache folders and writing files.
//
// Facades over the current engine where one exists (quit, its data folder and its offline
// setting); everything else works without an engine. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// How OpenURL hands an accepted address on. Every accepted address is also recorded.
enum class UrlOpener {
    Automatic,   // the system opener when a windowed engine runs, else record only
    RecordOnly,  // tests and headless runs
    System,      // always start xdg-open
};

class Application {
public:
    // Asks the current engine to stop after this frame (no engine: nothing happens).
    static void Quit();

    // Opens an http, https or market address. Anything else is refused with an error line.
    // The desktop starts xdg-open with the address as its one argument (no shell in between).
    static void OpenURL(std::string_view url);
    static bool IsOpenableUrl(std::string_view url);
    static std::vector<std::string> OpenedUrls();
    static void ClearOpenedUrls();
    static void SetUrlOpener(UrlOpener opener);

    // The app's package identifier (the KELVARO_APP_ID build setting unless overridden; an empty
    // override restores it).
    static std::string identifier();
    static void SetIdentifier(std::string id);

    // None when the engine is configured offline or the reachability is forced; otherwise the
    // machine's interfaces decide (see DetectReachability).
    static NetworkReachability internetReachability();
    static void ForceReachability(std::optional<NetworkReachability> reachability);
    // A non-loopback interface that is up and has an address counts as a local network.
    static NetworkReachability DetectReachability();

    // The data folder of the current engine (per-user convention without one), created.
    static std::string persistentDataPath();
    // The cache folder, created: under a configured data folder, else the per-user cache.
    static std::string temporaryCachePath();

    // Writes the whole file or nothing: a temporary file beside it is renamed over it.
    static bool WriteAllBytes(const std::string& path, std::span<const std::uint8_t> bytes);
    static bool WriteAllBytes(const std::string& path, std::string_view bytes);

    // Whether the game is out of sight: minimised, hidden or sent to the background, as the
    // runtime reports it. A window that only lost focus is still in sight. hiddenCount() counts
    // the times it went out of sight, so a return can tell whether it was away meanwhile.
    static bool isHidden();
    static std::uint64_t hiddenCount();
    static void SetHidden(bool hidden);

    // A new engine starts with no recorded addresses, the automatic opener, the build's
    // identifier, no forced reachability and the game in sight.
    static void ResetForNewEngine();
};

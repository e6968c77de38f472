// DataFolder: where the game keeps its files on this machine.
// Follows SDL's per-user pref-path convention without linking SDL:
// $XDG_DATA_HOME/Kelvaro/Kelvaro, else ~/.local/share/Kelvaro/Kelvaro. A configured folder
// (EngineConfig::dataDir) wins over both.
#pragma once

#include <string>
#include <string_view>

class DataFolder {
public:
    static constexpr const char* kOrganisation = "Kelvaro";
    static constexpr const char* kApplication = "Kelvaro";

    // The data folder for a configured folder (empty: the per-user convention). Creates nothing.
    static std::string Resolve(std::string_view configured);
    // The cache folder: <configured>/cache when a folder is configured, else
    // $XDG_CACHE_HOME/Kelvaro/Kelvaro or ~/.cache/Kelvaro/Kelvaro. Creates nothing.
    static std::string ResolveCache(std::string_view configured);
    // Creates the folder and its parents; false (no throw) when that is not possible.
    static bool Ensure(const std::string& folder);

private:
    static std::string Home();
};

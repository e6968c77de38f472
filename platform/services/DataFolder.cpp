/*
 * Works out folder paths from the configured folder, then an XDG variable, then the home
 * directory, and lastly the working directory. Ensure is the one step that creates anything.
 */
#include "platform/services/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace {

// An XDG variable counts only when it holds an absolute path, as the XDG rules say.
std::string XdgDir(const char* variable) {
    const char* v = std::getenv(variable);
    if (v && v[0] == '/') return v;
    return {};
}

std::string Join(std::string base, std::string_view tail) {
    // The tail must be relative: with an absolute tail, operator/ would drop the base.
    return (std::filesystem::path(std::move(base)) / tail).string();
}

std::string AppSubfolder(const std::string& base) {
    return Join(Join(base, DataFolder::kOrganisation), DataFolder::kApplication);
}

}  // namespace

std::string DataFolder::Home() {
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return home;
    // Without an absolute HOME, the user's password database entry decides.
    if (passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/') return pw->pw_dir;
    return {};
}

std::string DataFolder::Resolve(std::string_view configured) {
    if (!configured.empty()) return std::string(configured);
    std::string base = XdgDir("XDG_DATA_HOME");
    if (base.empty()) {
        std::string home = Home();
        base = home.empty() ? std::string(".") : Join(home, ".local/share");
    }
    return AppSubfolder(base);
}

std::string DataFolder::ResolveCache(std::string_view configured) {
    // A configured folder gets no organisation or application subfolder: "/tmp/k" gives
    // "/tmp/k/cache".
    if (!configured.empty()) return Join(std::string(configured), "cache");
    std::string base = XdgDir("XDG_CACHE_HOME");
    if (base.empty()) {
        std::string home = Home();
        base = home.empty() ? std::string(".") : Join(home, ".cache");
    }
    return AppSubfolder(base);
}

bool DataFolder::Ensure(const std::string& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // create_directories returns false for a folder that already exists, so the error code and
    // this check decide instead.
    return !ec && std::filesystem::is_directory(folder, ec);
}

// Where the game keeps its files: a configured folder, else the per-user XDG folders.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "platform/services/DataFolder.h"

namespace {

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = getenv(name)) old_ = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataFolder, FollowsTheConfiguredFolderThenTheXdgConvention) {
    struct Case {
        const char* configured;
        const char* xdgData;
        const char* xdgCache;
        const char* data;
        const char* cache;
    } cases[] = {
        {"/srv/game", "/xdg/data", "/xdg/cache", "/srv/game", "/srv/game/cache"},
        {"", "/xdg/data", "/xdg/cache", "/xdg/data/Kelvaro/Kelvaro", "/xdg/cache/Kelvaro/Kelvaro"},
        {"", nullptr, nullptr, "/home/pat/.local/share/Kelvaro/Kelvaro", "/home/pat/.cache/Kelvaro/Kelvaro"},
        // Relative XDG paths are not valid and fall back to the home folder.
        {"", "rel/data", "rel/cache", "/home/pat/.local/share/Kelvaro/Kelvaro", "/home/pat/.cache/Kelvaro/Kelvaro"},
    };
    ScopedEnv home("HOME", "/home/pat");
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "configured '" << c.configured << "', XDG_DATA_HOME "
                                        << (c.xdgData ? c.xdgData : "(unset)"));
        ScopedEnv data("XDG_DATA_HOME", c.xdgData);
        ScopedEnv cache("XDG_CACHE_HOME", c.xdgCache);
        EXPECT_EQ(DataFolder::Resolve(c.configured), c.data);
        EXPECT_EQ(DataFolder::ResolveCache(c.configured), c.cache);
    }
}

}  // namespace

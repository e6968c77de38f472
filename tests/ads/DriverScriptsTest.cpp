// Plays the rewarded-unlock driver scripts through the kelvaro executable, online and offline.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// Plays each driver script in a child process running the built program, and takes its exit code
// as the verdict. The test finds the program and the scripts through two environment variables and
// skips when either is unset or the program is not built.
extern char** environ;

namespace {

// The arguments are taken by value because argv points into these strings, which must live until
// the spawn. A failed spawn or a child ended by a signal gives -1, so neither can pass for exit
// code 0.
int RunProgram(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Script {
    const char* file;
    bool offline;
};

}  // namespace

TEST(DriverScripts, RewardedUnlockPlaysEndToEnd) {
    const char* bin = std::getenv("KELVARO_BINARY_DIR");
    const char* src = std::getenv("KELVARO_SOURCE_DIR");
    if (!bin || !src) GTEST_SKIP() << "run through ctest";
    std::string exe = std::string(bin) + "/app/kelvaro";
    if (!std::filesystem::exists(exe)) GTEST_SKIP() << "kelvaro is not built";
    for (auto s : {Script{"rewarded_unlock.kvs", false}, Script{"rewarded_unlock_offline.kvs", true}}) {
        // The process id and script name keep parallel runs and the two scripts from sharing data.
        auto dir = std::filesystem::temp_directory_path() /
                   ("kelvaro-ads-script-" + std::to_string(::getpid()) + s.file);
        std::filesystem::create_directories(dir);
        std::vector<std::string> args{
            exe,          "--headless", "--scene",  "GMAdsmanagerDemo",
            "--data-dir", dir.string(), "--script", std::string(src) + "/tests/ads/scripts/" + s.file};
        if (s.offline) args.push_back("--offline");
        EXPECT_EQ(RunProgram(args), 0) << s.file;
        std::filesystem::remove_all(dir);
    }
}

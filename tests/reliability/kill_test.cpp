// The kill test: the game plays a script that writes preferences and is killed with SIGKILL at
// random moments, over and over on one data folder. After every kill the store must pass SQLite's
// integrity check, nothing may have been moved aside, the next start must read it without a
// complaint, and no value that only grows may have gone backwards.
//
//   kelvaro_kill_test --kelvaro PATH --script FILE --data DIR [--kills N] [--seed S] [--scene NAME]
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Options {
    std::string kelvaro, script, data, scene = "Popit";
    int kills = 50;
    unsigned seed = 1;
};

// Settings the script switches on and off; every other stored number only grows.
const std::set<std::string> kToggled = {"Sound", "Vibration", "SoundVolume", "HapticEnabled"};

pid_t Start(const Options& o, unsigned runSeed) {
    std::fflush(nullptr);  // a child must not repeat what is still buffered
    pid_t pid = fork();
    if (pid != 0) return pid;
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    const std::string seed = std::to_string(runSeed);
    execl(o.kelvaro.c_str(), o.kelvaro.c_str(), "--headless", "--data-dir", o.data.c_str(), "--scene", o.scene.c_str(),
          "--seed", seed.c_str(), "--script", o.script.c_str(), static_cast<char*>(nullptr));
    _exit(127);
}

// What the store holds, or an error text when it cannot be read or fails its check.
bool ReadStore(const std::string& path, std::map<std::string, double>& values, std::string& error) {
    values.clear();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        error = std::string("cannot open: ") + sqlite3_errmsg(db);
        sqlite3_close(db);
        return false;
    }
    bool ok = true;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) != SQLITE_OK ||
        sqlite3_step(stmt) != SQLITE_ROW ||
        std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))) != "ok") {
        error = std::string("integrity check: ") + sqlite3_errmsg(db);
        ok = false;
    }
    sqlite3_finalize(stmt);
    if (ok && sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            std::string key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            const int kind = sqlite3_column_int(stmt, 1);
            const auto raw = static_cast<std::uint32_t>(sqlite3_column_int64(stmt, 2));
            float f;
            std::memcpy(&f, &raw, sizeof f);
            values[key] = kind == 1 ? static_cast<double>(f) : static_cast<double>(static_cast<std::int32_t>(raw));
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return ok;
}

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i], v = argv[i + 1];
        if (a == "--kelvaro") o.kelvaro = v;
        else if (a == "--script") o.script = v;
        else if (a == "--data") o.data = v;
        else if (a == "--scene") o.scene = v;
        else if (a == "--kills") o.kills = std::atoi(v.c_str());
        else if (a == "--seed") o.seed = static_cast<unsigned>(std::strtoul(v.c_str(), nullptr, 10));
        else return false;
    }
    return !o.kelvaro.empty() && !o.script.empty() && !o.data.empty() && o.kills > 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!Parse(argc, argv, o)) {
        std::fprintf(stderr, "usage: %s --kelvaro PATH --script FILE --data DIR [--kills N] [--seed S] [--scene NAME]\n",
                     argv[0]);
        return 2;
    }
    fs::remove_all(o.data);
    fs::create_directories(o.data);
    const std::string store = (fs::path(o.data) / "prefs.db").string();

    // One whole run first: how long a play takes, so the kills land all over it.
    auto t0 = std::chrono::steady_clock::now();
    pid_t pid = Start(o, o.seed);
    int status = 0;
    waitpid(pid, &status, 0);
    const auto playUs =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "kill test: the script does not play through by itself (status %d)\n", status);
        return 1;
    }

    std::mt19937 rng(o.seed);
    std::uniform_int_distribution<long long> when(playUs / 50, playUs);
    std::map<std::string, double> last, now;
    std::string error;
    if (!ReadStore(store, last, error)) {
        std::fprintf(stderr, "kill test: the store after a clean run is unreadable: %s\n", error.c_str());
        return 1;
    }
    int killed = 0, finished = 0, unreadable = 0, lost = 0, crashed = 0;
    for (int round = 0; round < o.kills; ++round) {
        pid = Start(o, o.seed + static_cast<unsigned>(round) + 1);
        std::this_thread::sleep_for(std::chrono::microseconds(when(rng)));
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) {
            ++killed;
        } else if (WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 1)) {
            ++finished;  // it played to the end (or to a failed expectation) before the kill
        } else {
            ++crashed;
            std::fprintf(stderr, "round %d: the game ended with status %d\n", round, status);
        }
        if (!ReadStore(store, now, error)) {
            ++unreadable;
            std::fprintf(stderr, "round %d: the store is unreadable: %s\n", round, error.c_str());
            continue;
        }
        for (const auto& [key, value] : last) {
            if (kToggled.contains(key)) continue;
            auto it = now.find(key);
            if (it == now.end() || it->second < value) {
                ++lost;
                std::fprintf(stderr, "round %d: %s went from %g to %s\n", round, key.c_str(), value,
                             it == now.end() ? "nothing" : std::to_string(it->second).c_str());
            }
        }
        last = now;
    }
    int movedAside = 0;
    for (const auto& e : fs::directory_iterator(o.data))
        movedAside += e.path().filename().string().find(".corrupt-") != std::string::npos ? 1 : 0;
    std::ifstream log(fs::path(o.data) / "kelvaro.log");
    int complaints = 0;
    for (std::string line; std::getline(log, line);)
        complaints += line.find("Preferences:") != std::string::npos && line.find("[error]") != std::string::npos;

    std::printf("kills tried %d (killed %d, finished first %d), unreadable stores %d, values lost %d, "
                "files moved aside %d, store complaints at start %d, crashes %d\n",
                o.kills, killed, finished, unreadable, lost, movedAside, complaints, crashed);
    return (unreadable || lost || movedAside || complaints || crashed || killed == 0) ? 1 : 0;
}

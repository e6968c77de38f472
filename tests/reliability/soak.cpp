// The soak: random multi-touch with several fingers, taps, keys, pause and resume, played into
// every scene the game lists (`kelvaro --list-scenes`). Any run that ends other than normally is
// a failure (under the sanitizers, that is every report they make). With --minutes it keeps going
// round the scenes for that long and samples each run's resident memory, reporting its growth.
//
//   kelvaro_soak --kelvaro PATH --data DIR [--events N] [--seed S] [--minutes M]
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// With minutes left at 0 the soak makes one pass over the scenes. Above 0 it repeats rounds,
// lengthens the scripts and samples memory less often.
struct Options {
    std::string kelvaro, data;
    int events = 400;
    unsigned seed = 1;
    double minutes = 0;
};

// One line of the scene list, split at whitespace. The position goes into file and folder names,
// the name is passed to --scene, and the kind appears only in failure messages.
struct SceneRow {
    std::string position, name, kind;
};

// Returns an empty list both when the command cannot be started and when it ends badly, so main
// has a single failure to test for.
std::vector<SceneRow> ListScenes(const std::string& kelvaro) {
    std::vector<SceneRow> rows;
    // The command goes through a shell, and the quotes keep a path with spaces in one piece.
    const std::string command = "'" + kelvaro + "' --list-scenes";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return rows;
    char line[512];
    while (std::fgets(line, sizeof line, pipe)) {
        std::istringstream in(line);
        SceneRow row;
        // A line with fewer than three words is skipped, and words after the third are ignored.
        if (in >> row.position >> row.name >> row.kind) rows.push_back(row);
    }
    // Rows already read are dropped when the program exits with an error, since the list may be
    // cut short.
    if (pclose(pipe) != 0) rows.clear();
    return rows;
}

// A random script: up to five fingers down, moving and lifting, taps, keys, pause and resume.
std::string RandomScript(std::mt19937& rng, int events) {
    // Both ends of these ranges are included, so finger gives 0 to 4 and fits the five entries of
    // down.
    std::uniform_int_distribution<int> x(0, 539), y(0, 959), kind(0, 99), finger(0, 4), frames(0, 6);
    const char* keys[] = {"Escape", "Space", "Return", "Backspace", "Left", "Right", "Up", "Down", "P", "R"};
    std::uniform_int_distribution<int> key(0, static_cast<int>(std::size(keys)) - 1);
    // Which fingers the script has put down so far. It decides between "down" and "move", and
    // keeps a finger from being lifted twice.
    bool down[5] = {};
    std::ostringstream s;
    s << "frames 2\n";
    for (int i = 0; i < events; ++i) {
        const int k = kind(rng);
        const int f = finger(rng);
        // Of the 100 equally likely values, 45 touch or move, 25 lift, 18 tap, 5 press a key, 3
        // pause and 4 wait.
        if (k < 45) {
            s << "touch " << f << (down[f] ? " move " : " down ") << x(rng) << ' ' << y(rng) << '\n';
            down[f] = true;
        } else if (k < 70) {
            // Lifting a finger that is not down writes no touch line; the event then adds only its
            // frames line.
            if (down[f]) s << "touch " << f << " up " << x(rng) << ' ' << y(rng) << '\n';
            down[f] = false;
        } else if (k < 88) {
            s << "tap " << x(rng) << ' ' << y(rng) << '\n';
        } else if (k < 93) {
            s << "key " << keys[key(rng)] << '\n';
        } else if (k < 96) {
            // The resume is written together with the pause, so no script can end paused.
            s << "pause\nframes " << frames(rng) << "\nresume\n";
        } else {
            // The draw becomes the tenths digit: 3 gives "wait 0.3" and 0 gives "wait 0.0".
            s << "wait 0." << frames(rng) << '\n';
        }
        s << "frames " << frames(rng) << '\n';
    }
    // Fingers still down are lifted, so that every touch the script began also ends.
    for (int f = 0; f < 5; ++f)
        if (down[f]) s << "touch " << f << " up 10 10\n";
    s << "frames 30\n";
    return s.str();
}

// Gives 0 when there is no reading, for example once the process has ended and its status has no
// VmRSS line. Play takes 0 as "no sample".
long ResidentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

// The status is the raw value from waitpid and has to be read with the W macros. Both sizes stay 0
// if the run ended before a sample was taken.
struct RunResult {
    int status = 0;
    long firstKb = 0, lastKb = 0;
    bool settled = false;
};

// Runs one script in a child process and polls until it ends, sampling its memory in between. The
// data folder depends only on the scene's position, so later rounds of a scene use the same folder
// again. Only stdout is silenced; what the child writes to stderr still shows.
RunResult Play(const Options& o, const SceneRow& scene, const std::string& scriptPath, unsigned seed) {
    const std::string data = (fs::path(o.data) / ("scene-" + scene.position)).string();
    const std::string seedText = std::to_string(seed);
    std::fflush(nullptr);  // a child must not repeat what is still buffered
    pid_t pid = fork();
    if (pid == 0) {
        std::freopen("/dev/null", "w", stdout);
        execl(o.kelvaro.c_str(), o.kelvaro.c_str(), "--headless", "--data-dir", data.c_str(), "--scene",
              scene.name.c_str(), "--seed", seedText.c_str(), "--script", scriptPath.c_str(),
              static_cast<char*>(nullptr));
        // Reached only if execl fails. _exit leaves without running the parent's exit handlers in
        // the child, and main counts the 127 as a failed run.
        _exit(127);
    }
    RunResult r;
    const auto started = std::chrono::steady_clock::now();
    for (;;) {
        int status = 0;
        // WNOHANG makes waitpid return 0 at once while the child still runs, which leaves time to
        // sample.
        if (waitpid(pid, &status, WNOHANG) == pid) {
            r.status = status;
            return r;
        }
        const long kb = ResidentKb(pid);
        // The first sample once the scene is up, not while the program is still loading.
        const bool settled = std::chrono::steady_clock::now() - started > std::chrono::seconds(3);
        // The first reading is kept provisionally for runs shorter than three seconds, and the
        // first one after three seconds replaces it. With 40000 kB at the start, 90000 just after
        // 3 s and 95000 at the end, firstKb is 90000 and the growth is 5000.
        if (kb > 0 && (settled || r.firstKb == 0)) {
            if (r.firstKb == 0 || (settled && !r.settled)) r.firstKb = kb;
            r.settled = r.settled || settled;
            r.lastKb = kb;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(o.minutes > 0 ? 1000 : 50));
    }
}

// Options come in pairs of name and value. A count that is not a number becomes 0 through atoi,
// and the last check then refuses it.
bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i], v = argv[i + 1];
        if (a == "--kelvaro") o.kelvaro = v;
        else if (a == "--data") o.data = v;
        else if (a == "--events") o.events = std::atoi(v.c_str());
        else if (a == "--seed") o.seed = static_cast<unsigned>(std::strtoul(v.c_str(), nullptr, 10));
        else if (a == "--minutes") o.minutes = std::atof(v.c_str());
        else return false;
    }
    return !o.kelvaro.empty() && !o.data.empty() && o.events > 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!Parse(argc, argv, o)) {
        std::fprintf(stderr, "usage: %s --kelvaro PATH --data DIR [--events N] [--seed S] [--minutes M]\n", argv[0]);
        return 2;
    }
    // Listing comes before the data folder is wiped, so a wrong program path costs no files.
    const auto scenes = ListScenes(o.kelvaro);
    if (scenes.empty()) {
        std::fprintf(stderr, "soak: %s --list-scenes listed no scene\n", o.kelvaro.c_str());
        return 1;
    }
    // The whole folder given with --data is deleted, so it must hold nothing worth keeping.
    fs::remove_all(o.data);
    fs::create_directories(o.data);
    // One generator feeds all scripts and run seeds in order, so the same --seed, event count and
    // scene list give the same sequence of runs.
    std::mt19937 rng(o.seed);
    const auto start = std::chrono::steady_clock::now();
    auto minutesSoFar = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / 60.0;
    };
    // A long run plays long scripts, so each process lives long enough for its memory to tell.
    const int events = o.minutes > 0 ? std::max(o.events, 20000) : o.events;
    int runs = 0, failures = 0;
    long worstGrowthKb = 0, firstKb = 0, lastKb = 0;
    // The clock is checked only between rounds: every scene is played at least once, and a timed
    // soak runs past its limit to finish the round.
    do {
        for (const auto& scene : scenes) {
            const std::string scriptPath = (fs::path(o.data) / ("soak-" + scene.position + ".kvs")).string();
            // The unnamed stream is destroyed at the end of this statement, which flushes and
            // closes the script before the child opens it.
            std::ofstream(scriptPath) << RandomScript(rng, events);
            const unsigned seed = static_cast<unsigned>(rng());
            RunResult r = Play(o, scene, scriptPath, seed);
            ++runs;
            const bool normal = WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0;
            if (!normal) {
                ++failures;
                std::fprintf(stderr, "soak: %s (%s) with --seed %u ended with status %d; its script is %s\n",
                             scene.name.c_str(), scene.kind.c_str(), seed, r.status, scriptPath.c_str());
            }
            // These two span the whole soak and may come from different scenes, so growth is
            // judged within single runs. It starts at 0, and a run that shrinks does not lower it.
            if (firstKb == 0) firstKb = r.firstKb;
            lastKb = r.lastKb;
            worstGrowthKb = std::max(worstGrowthKb, r.lastKb - r.firstKb);
            if (o.minutes > 0)
                std::printf("%6.1f min  %-22s rss %ld -> %ld kB\n", minutesSoFar(), scene.name.c_str(), r.firstKb,
                            r.lastKb);
        }
    } while (o.minutes > 0 && minutesSoFar() < o.minutes);
    std::printf("soak: %d scenes, %d runs of %d events, %.1f minutes, %d failures; resident memory first %ld kB, "
                "last %ld kB, largest growth within a run %ld kB\n",
                static_cast<int>(scenes.size()), runs, events, minutesSoFar(), failures, firstKb, lastKb,
                worstGrowthKb);
    // Memory growth is only printed; the exit code depends on the failed runs alone.
    return failures == 0 ? 0 : 1;
}

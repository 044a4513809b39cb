// SPDX-License-Identifier: GPL-3.0-or-later
// Times the trainer's harness against the toolkit's baselines, side by side in one run:
// whole processes from exec to exit, steps inside running programs, peak memory, and
// (under callgrind) instructions; and, watched from outside by bench-first-frame, the
// trainer's own program from exec to its first frame on the X server, with and without a
// session bus and after the page cache is dropped. Rounds are paired and interleaved,
// trainer and baseline taking turns to go first, so that drift on a shared machine touches
// both alike. Prints a table of medians, spreads and ratios; it judges nothing.
//
//   bench-run [--rounds N] [--in-process-rounds N] [--callgrind-rounds N]
//             [--outside-rounds N] [--cold-rounds N] [--platforms offscreen,xcb]
// The harnesses are looked for beside the runner. xcb and the outside figures need
// DISPLAY, an X server on which nothing else makes windows; the outside figures come with
// xcb. The session bus is dbus-run-session's, a new one for each round; without it there is
// none in the environment (libdbus then starts one of its own for the display, once). The
// cold rounds run with a session bus, need root, and are skipped with a word why when the
// page cache cannot be dropped.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Outcome
{
    double seconds = 0;
    double peakMiB = 0;
    std::string output; // standard output
    std::string errors; // standard error
};

std::string binDir;

std::string slurp(const char *path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs a program to its end with QT_QPA_PLATFORM set, and says how long it took, how much
// memory it held at its peak and what it printed.
Outcome run(std::vector<std::string> command, const std::string &platform)
{
    char outPath[] = "/tmp/bench-run-out-XXXXXX";
    char errPath[] = "/tmp/bench-run-err-XXXXXX";
    const int out = mkstemp(outPath);
    const int err = mkstemp(errPath);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        std::vector<char *> argv;
        argv.reserve(command.size() + 1);
        for (std::string &word : command)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        std::perror(argv[0]);
        _exit(127);
    }
    int status = 0;
    rusage usage {};
    wait4(child, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    close(out);
    close(err);
    Outcome outcome;
    outcome.seconds = std::chrono::duration<double>(end - start).count();
    outcome.peakMiB = double(usage.ru_maxrss) / 1024.0;
    outcome.output = slurp(outPath);
    outcome.errors = slurp(errPath);
    unlink(outPath);
    unlink(errPath);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s %s failed:\n%s", command[0].c_str(),
                     command.size() > 1 ? command[1].c_str() : "", outcome.errors.c_str());
        std::exit(1);
    }
    return outcome;
}

std::vector<std::string> harness(const char *name, const char *mode)
{
    return {binDir + "/" + name, mode};
}

struct Summary
{
    double median = 0;
    double spread = 0; // interquartile range as a fraction of the median
};

Summary summarise(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    const auto at = [&](double q) {
        return samples[std::size_t(std::lround(q * double(samples.size() - 1)))];
    };
    const double median = at(0.5);
    return {median, median > 0 ? (at(0.75) - at(0.25)) / median : 0};
}

struct Pair
{
    std::vector<double> trainer, baseline;
};

// Runs both `rounds` times, taking turns to go first, and collects what `measure` reads off
// each outcome.
template<typename Measure>
std::map<std::string, Pair> interleave(int rounds, const std::vector<std::string> &trainer,
                                       const std::vector<std::string> &baseline,
                                       const std::string &platform, Measure measure)
{
    std::map<std::string, Pair> figures;
    for (int round = 0; round < rounds; ++round) {
        for (int turn = 0; turn < 2; ++turn) {
            const bool trainerTurn = (round + turn) % 2 == 0;
            const Outcome outcome = run(trainerTurn ? trainer : baseline, platform);
            for (const auto &[name, value] : measure(outcome)) {
                Pair &pair = figures[name];
                (trainerTurn ? pair.trainer : pair.baseline).push_back(value);
            }
        }
    }
    return figures;
}

void printHeader()
{
    std::printf("%-44s %-9s %12s %12s %8s %7s %7s %7s\n", "figure", "platform", "trainer",
                "baseline", "ratio", "goal", "spr T", "spr B");
}

void printRatio(const char *figure, const std::string &platform, const Pair &pair, double scale,
                const char *unit, double goal)
{
    const Summary t = summarise(pair.trainer);
    const Summary b = summarise(pair.baseline);
    char trainer[32], baseline[32];
    std::snprintf(trainer, sizeof trainer, "%.3f %s", t.median * scale, unit);
    std::snprintf(baseline, sizeof baseline, "%.3f %s", b.median * scale, unit);
    std::printf("%-44s %-9s %12s %12s %8.3f %6.2fx %6.1f%% %6.1f%%\n", figure, platform.c_str(),
                trainer, baseline, t.median / b.median, goal, 100 * t.spread, 100 * b.spread);
}

void printExcess(const char *figure, const std::string &platform, const Pair &pair, double goalMiB)
{
    const Summary t = summarise(pair.trainer);
    const Summary b = summarise(pair.baseline);
    char trainer[32], baseline[32], excess[32];
    std::snprintf(trainer, sizeof trainer, "%.2f MiB", t.median);
    std::snprintf(baseline, sizeof baseline, "%.2f MiB", b.median);
    std::snprintf(excess, sizeof excess, "+%.2f", t.median - b.median);
    std::printf("%-44s %-9s %12s %12s %8s +%.1fMiB\n", figure, platform.c_str(), trainer, baseline,
                excess, goalMiB);
}

std::map<std::string, double> parseFigures(const std::string &output)
{
    std::map<std::string, double> figures;
    std::istringstream lines(output);
    std::string name;
    double nanoseconds = 0;
    while (lines >> name >> nanoseconds)
        figures[name] = nanoseconds;
    return figures;
}

// The trainer's program and the floor's window that stays on screen, each watched from
// outside and clicked on its button: the trainer on the set button that is first in focus
// order, the floor on its only button; then back to the menu by the return button of the
// window it opened (the floor's last button), and on the same button again.
struct Outside
{
    std::vector<std::string> trainer, baseline;
};

Outside outsideCommands(bool sessionBus, bool cold)
{
    const auto watched = [&](std::vector<std::string> command, const char *click,
                             const char *back) {
        std::vector<std::string> watcher = {binDir + "/bench-first-frame", "--click", click,
                                            "--back", back};
        if (cold)
            watcher.insert(watcher.begin() + 1, "--drop-caches");
        if (sessionBus)
            watcher.insert(watcher.begin(), {"dbus-run-session", "--"});
        watcher.insert(watcher.end(), command.begin(), command.end());
        return watcher;
    };
    return {watched({binDir + "/learn-english"}, "0.49,0.32", "0.818,0.969"),
            watched(harness("bench-baseline", "stay"), "0.74,0.89", "0.725,0.963")};
}

// Why the page cache cannot be dropped here, or nothing when it can.
std::string whyNotCold()
{
    if (geteuid() != 0)
        return "not root";
    std::FILE *control = std::fopen("/proc/sys/vm/drop_caches", "w");
    if (!control || std::fputs("1\n", control) < 0 || std::fclose(control) != 0)
        return std::strerror(errno);
    return {};
}

// Runs a harness's "count" mode under callgrind and reads the instructions of each step it
// marked, by name, from callgrind's dumps.
std::map<std::string, double> countedSteps(std::vector<std::string> command,
                                           const std::string &platform)
{
    char folder[] = "/tmp/bench-run-callgrind-XXXXXX";
    if (!mkdtemp(folder)) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    command.insert(command.begin(),
                   {"valgrind", "--tool=callgrind",
                    std::string("--callgrind-out-file=") + folder + "/out.%p"});
    command.insert(command.end(), {"count", "showing-again"});
    run(command, platform);
    std::map<std::string, double> steps;
    for (const auto &dump : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(dump.path());
        std::string step;
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("desc: Trigger: Client Request: ", 0) == 0)
                step = line.substr(31);
            else if (line.rfind("summary: ", 0) == 0 && !step.empty())
                steps[step] = std::atof(line.c_str() + 9);
        }
    }
    std::filesystem::remove_all(folder);
    return steps;
}

std::string loadAverage()
{
    std::string text = slurp("/proc/loadavg");
    return text.substr(0, text.find(' ', text.find(' ', text.find(' ') + 1) + 1));
}

} // namespace

int main(int argc, char *argv[])
{
    int rounds = 20, inProcessRounds = 6, callgrindRounds = 2, outsideRounds = 20, coldRounds = 6;
    std::vector<std::string> platforms = {"offscreen"};
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--rounds")
            rounds = std::atoi(argv[i + 1]);
        else if (option == "--in-process-rounds")
            inProcessRounds = std::atoi(argv[i + 1]);
        else if (option == "--callgrind-rounds")
            callgrindRounds = std::atoi(argv[i + 1]);
        else if (option == "--outside-rounds")
            outsideRounds = std::atoi(argv[i + 1]);
        else if (option == "--cold-rounds")
            coldRounds = std::atoi(argv[i + 1]);
        else if (option == "--platforms") {
            platforms.clear();
            std::istringstream list(argv[i + 1]);
            for (std::string platform; std::getline(list, platform, ',');)
                platforms.push_back(platform);
        } else {
            std::fprintf(stderr, "unknown option %s\n", option.c_str());
            return 2;
        }
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // Without a session bus unless dbus-run-session gives one.
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    const std::string self = argv[0];
    binDir = self.find('/') == std::string::npos ? "." : self.substr(0, self.rfind('/'));

    const auto wallAndPeak = [](const Outcome &o) {
        return std::map<std::string, double> {{"wall", o.seconds}, {"peak", o.peakMiB}};
    };
    const auto peakOnly = [](const Outcome &o) {
        return std::map<std::string, double> {{"peak", o.peakMiB}};
    };

    std::printf("load average at the start: %s\n", loadAverage().c_str());
    printHeader();
    // Instructions first: under callgrind they hardly move between runs, where the wall
    // clock of a shared machine does.
    for (const std::string &platform :
         callgrindRounds > 0 ? platforms : std::vector<std::string> {}) {
        std::map<std::string, Pair> counts;
        for (int round = 0; round < callgrindRounds; ++round) {
            for (const auto &[step, count] : countedSteps({binDir + "/bench-trainer"}, platform))
                counts[step].trainer.push_back(count);
            for (const auto &[step, count] : countedSteps({binDir + "/bench-baseline"}, platform))
                counts[step].baseline.push_back(count);
        }
        if (counts.size() < 4) {
            std::printf("%-44s %-9s no counts: is valgrind/callgrind.h installed?\n",
                        "instructions", platform.c_str());
            continue;
        }
        printRatio("menu's first frame, from exec (instr.)", platform, counts["menu-first-frame"],
                   1e-6, "M", 1.05);
        printRatio("a set's first frame after the click (instr.)", platform,
                   counts["set-first-frame"], 1e-6, "M", 1.10);
        printRatio("showing a hidden set again (instr.)", platform, counts["showing-again"], 1e-6,
                   "M", 1.10);
        // What the trainer does ahead, between its first frame and the pupil's click: the
        // icon, the sound's opening and the sets' letters.
        std::printf("%-44s %-9s %10.3f M %12s\n", "the trainer's work after its frame (instr.)",
                    platform.c_str(), summarise(counts["letters-ahead"].trainer).median * 1e-6,
                    "-");
    }
    for (const std::string &platform : platforms) {
        auto startup = interleave(rounds, harness("bench-trainer", "startup"),
                                  harness("bench-baseline", "menu"), platform, wallAndPeak);
        printRatio("exec to exit, after the menu's first paint", platform, startup["wall"], 1e3,
                   "ms", 1.10);
        auto openSet = interleave(rounds, harness("bench-trainer", "open-set"),
                                  harness("bench-baseline", "open-plain"), platform, wallAndPeak);
        printRatio("exec to exit, after a set's first paint", platform, openSet["wall"], 1e3, "ms",
                   1.15);

        auto inProcess = interleave(inProcessRounds, harness("bench-trainer", "in-process"),
                                    harness("bench-baseline", "in-process"), platform,
                                    [](const Outcome &o) { return parseFigures(o.output); });
        printRatio("first opening of a set (make, show, paint)", platform,
                   inProcess["first-opening"], 1e-3, "us", 1.15);
        printRatio("showing a hidden set again", platform, inProcess["showing-again"], 1e-3, "us",
                   1.10);
        printRatio("a click on a tile to its repaint", platform, inProcess["tile-click"], 1e-3,
                   "us", 1.20);

        // Once the work that follows the first frame is done, the sound's opening with it.
        auto settled = interleave(std::max(1, rounds / 4), harness("bench-trainer", "settled"),
                                  harness("bench-baseline", "menu"), platform, peakOnly);
        printExcess("peak memory after start-up", platform, settled["peak"], 1.5);
        auto allSets = interleave(std::max(1, rounds / 4), harness("bench-trainer", "all-sets"),
                                  harness("bench-baseline", "menu"), platform, peakOnly);
        printExcess("peak memory with all four sets opened", platform, allSets["peak"], 8);

        if (platform != "xcb" || outsideRounds <= 0)
            continue;
        for (const bool sessionBus : {false, true}) {
            const std::string where = sessionBus ? "xcb, bus" : "xcb";
            const Outside commands = outsideCommands(sessionBus, false);
            auto outside = interleave(outsideRounds, commands.trainer, commands.baseline, platform,
                                      [](const Outcome &o) { return parseFigures(o.output); });
            printRatio("first frame, seen from outside", where, outside["first-frame"], 1e3, "ms",
                       1.05);
            printRatio("its processor time, all threads", where, outside["first-frame-cpu"], 1e3,
                       "ms", 1.05);
            printExcess("peak memory at the first frame", where, outside["peak-mib"], 0.5);
            printRatio("a set's first frame after the click", where, outside["click-frame"], 1e3,
                       "ms", 1.10);
            printRatio("showing the hidden set again", where, outside["again-frame"], 1e3, "ms",
                       1.10);
        }
        // The noise of these figures: the floor against itself, in the same paired rounds.
        const Outside floor = outsideCommands(false, false);
        auto noise = interleave(outsideRounds, floor.baseline, floor.baseline, platform,
                                [](const Outcome &o) { return parseFigures(o.output); });
        printRatio("noise: first frame, floor against itself", "xcb", noise["first-frame"], 1e3,
                   "ms", 1.05);
        printRatio("noise: set's frame, floor against itself", "xcb", noise["click-frame"], 1e3,
                   "ms", 1.10);
        printRatio("noise: shown again, floor against itself", "xcb", noise["again-frame"], 1e3,
                   "ms", 1.10);
        if (coldRounds <= 0)
            continue;
        if (const std::string why = whyNotCold(); !why.empty()) {
            std::printf("%-44s %-9s skipped: the page cache cannot be dropped (%s)\n",
                        "first frame after the page cache is dropped", "xcb, cold", why.c_str());
            continue;
        }
        const Outside commands = outsideCommands(true, true);
        auto cold = interleave(coldRounds, commands.trainer, commands.baseline, platform,
                               [](const Outcome &o) { return parseFigures(o.output); });
        printRatio("first frame after the page cache is dropped", "xcb, cold", cold["first-frame"],
                   1e3, "ms", 1.05);
        printRatio("a set's first frame after the click", "xcb, cold", cold["click-frame"], 1e3,
                   "ms", 1.10);
    }

    std::printf("load average at the end: %s\n", loadAverage().c_str());
    return 0;
}

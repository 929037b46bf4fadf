#pragma once

// Measuring a command of the program beside its anchor, a standard tool doing the same
// work on the same bytes: the two take turns, so that a slow phase of the machine hits
// both, and the medians of wall and CPU time are printed with their ratio.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace bench {

struct TTimes {
    double wallMs = 0;
    double cpuMs = 0;  // user and system time
};

inline double Ms(const timeval& t) {
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
}

inline double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Work done in this process (the program's code on its own threads).
inline TTimes TimeHere(const std::function<void()>& work) {
    const double cpu = ProcessCpuMs();
    const auto start = std::chrono::steady_clock::now();
    work();
    TTimes times;
    times.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    times.cpuMs = ProcessCpuMs() - cpu;
    return times;
}

// Runs a program to its end with LC_ALL=C and the rest of our environment; its own wall
// and CPU time (from its resource usage). A program that fails ends the benchmark.
inline TTimes RunProgram(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = {"LC_ALL=C"};
    for (char** e = environ; *e; ++e) {
        if (!std::string_view(*e).starts_with("LC_ALL=")) env.emplace_back(*e);
    }
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) {
        std::fprintf(stderr, "cannot start %s\n", argv[0]);
        std::exit(2);
    }
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    TTimes times;
    times.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    times.cpuMs = Ms(usage.ru_utime) + Ms(usage.ru_stime);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed\n", argv[0]);
        std::exit(2);
    }
    return times;
}

inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// One comparison: prepare (untimed) comes before each turn of either side.
struct TComparison {
    std::string title;
    std::string ours;
    std::string anchor;
    std::function<void()> prepare;
    std::function<TTimes()> runOurs;
    std::function<TTimes()> runAnchor;
};

// Runs the turns and prints the medians and the ratios (ours / anchor).
inline void Compare(const TComparison& c, int turns) {
    std::vector<double> oursWall, oursCpu, anchorWall, anchorCpu;
    for (int i = 0; i < turns; ++i) {
        if (c.prepare) c.prepare();
        const TTimes ours = c.runOurs();
        if (c.prepare) c.prepare();
        const TTimes anchor = c.runAnchor();
        oursWall.push_back(ours.wallMs);
        oursCpu.push_back(ours.cpuMs);
        anchorWall.push_back(anchor.wallMs);
        anchorCpu.push_back(anchor.cpuMs);
    }
    const double ow = Median(oursWall), oc = Median(oursCpu), aw = Median(anchorWall), ac = Median(anchorCpu);
    std::printf("%s (%d turns, medians)\n", c.title.c_str(), turns);
    std::printf("  %-28s %10s %10s\n", "", "wall ms", "cpu ms");
    std::printf("  %-28s %10.2f %10.2f\n", c.ours.c_str(), ow, oc);
    std::printf("  %-28s %10.2f %10.2f\n", c.anchor.c_str(), aw, ac);
    std::printf("  %-28s %10.2f %10.2f\n\n", "ratio", ow / aw, oc / ac);
    std::fflush(stdout);
}

// The number of turns: -n N on the command line, else fallback.
inline int Turns(int argc, char** argv, int fallback) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string_view(argv[i]) == "-n") return std::max(1, std::atoi(argv[i + 1]));
    }
    return fallback;
}

}  // namespace bench

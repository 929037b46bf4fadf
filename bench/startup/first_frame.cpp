// Start-up cost: the time from exec to the first full frame and the bytes of that frame, for
// Lexomat and for the boxed-screen anchor built as C and as C++, with ratios against both
// anchors of the same run.
//
// Each program starts under a pseudo terminal of 80 x 25 (TERM=xterm-256color, a UTF-8
// locale, an empty settings and data directory). The frame is complete when the program has
// written nothing for the quiet time while it waits for a key; its time is that of the last
// byte before. The programs take turns so that a slow phase of the machine hits all of them.
//
//   build/bench/startup/first_frame_bench [-n RUNS] [-q QUIET_MS] [-t TERM] [-s COLSxROWS] [-d DUMP_PREFIX]
//                                         [-l LEXOMAT]
//
// -t and -s choose another terminal type and size (Lexomat centres its screen in a larger one).
// -d writes each program's first frame to DUMP_PREFIX.NAME (to read what it sends); -l measures
// another build of Lexomat (to compare before and after a change).
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct TProgram {
    const char* name;
    const char* tag;  // the dump file's suffix
    const char* path;
    std::vector<double> wallMs, cpuMs;
    std::string frame;  // of the last start
};

struct TRun {
    double wallMs = 0;
    double cpuMs = 0;  // user and system time of the program up to its end (it idles after the frame)
    std::string frame;
};

struct TTerminal {
    std::string term = "xterm-256color";
    unsigned short cols = 80, rows = 25;
};

[[noreturn]] void StartChild(const char* path, const std::string& dir, const TTerminal& terminal) {
    setenv("TERM", terminal.term.c_str(), 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    setenv("LEXOMAT_HOME", dir.c_str(), 1);
    unsetenv("NO_COLOR");
    if (chdir(dir.c_str()) != 0) _exit(126);
    execl(path, path, static_cast<char*>(nullptr));
    _exit(127);
}

double Ms(const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; }

// One start: everything the program writes until it has been quiet for quietMs.
TRun StartOnce(const char* path, const TTerminal& terminal, int quietMs) {
    std::string pattern = (std::filesystem::temp_directory_path() / "lexomat-start-XXXXXX").string();
    const std::string dir = mkdtemp(pattern.data());
    winsize size{};
    size.ws_row = terminal.rows;
    size.ws_col = terminal.cols;
    int master = -1;
    const Clock::time_point start = Clock::now();
    const pid_t child = forkpty(&master, nullptr, nullptr, &size);
    if (child < 0) {
        std::perror("forkpty");
        std::exit(2);
    }
    if (child == 0) StartChild(path, dir, terminal);
    TRun run;
    Clock::time_point last = start;
    char bytes[65536];
    for (;;) {
        pollfd fd{master, POLLIN, 0};
        if (poll(&fd, 1, quietMs) <= 0) break;
        const ssize_t n = read(master, bytes, sizeof bytes);
        if (n <= 0) break;  // the program ended
        last = Clock::now();
        run.frame.append(bytes, static_cast<size_t>(n));
    }
    run.wallMs = std::chrono::duration<double, std::milli>(last - start).count();
    kill(child, SIGKILL);
    rusage usage{};
    wait4(child, nullptr, 0, &usage);
    run.cpuMs = Ms(usage.ru_utime) + Ms(usage.ru_stime);
    close(master);
    std::filesystem::remove_all(dir);
    return run;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double Minimum(const std::vector<double>& values) { return *std::min_element(values.begin(), values.end()); }

// The figures of one program; the columns are value and ratio against the anchor's.
struct TSummary {
    double wallMedian, wallMin, cpuMedian, bytes;
    explicit TSummary(const TProgram& p)
        : wallMedian(Median(p.wallMs)),
          wallMin(Minimum(p.wallMs)),
          cpuMedian(Median(p.cpuMs)),
          bytes(static_cast<double>(p.frame.size())) {}
};

}  // namespace

int main(int argc, char** argv) {
    int runs = 21;
    int quietMs = 250;
    std::string dumpPrefix;
    TTerminal terminal;
    const char* lexomat = LEXOMAT_PATH;
    for (int opt; (opt = getopt(argc, argv, "n:q:d:t:s:l:")) != -1;) {
        if (opt == 'n') runs = std::max(1, std::atoi(optarg));
        else if (opt == 'q') quietMs = std::max(10, std::atoi(optarg));
        else if (opt == 'd') dumpPrefix = optarg;
        else if (opt == 'l') lexomat = optarg;
        else if (opt == 't') terminal.term = optarg;
        else if (opt == 's' && std::sscanf(optarg, "%hux%hu", &terminal.cols, &terminal.rows) == 2) continue;
        else {
            std::fprintf(stderr,
                         "usage: %s [-n RUNS] [-q QUIET_MS] [-t TERM] [-s COLSxROWS] [-d DUMP_PREFIX] [-l LEXOMAT]\n",
                         argv[0]);
            return 2;
        }
    }
    std::vector<TProgram> programs = {
        {"lexomat", "lexomat", lexomat, {}, {}, {}},
        {"boxed screen (C)", "boxed_c", BOXED_C_PATH, {}, {}, {}},
        {"boxed screen (C++)", "boxed_cxx", BOXED_CXX_PATH, {}, {}, {}},
    };
    for (int i = 0; i < runs; ++i)
        for (TProgram& p : programs) {
            TRun run = StartOnce(p.path, terminal, quietMs);
            p.wallMs.push_back(run.wallMs);
            p.cpuMs.push_back(run.cpuMs);
            p.frame = std::move(run.frame);
        }
    const TSummary cAnchor(programs[1]);
    const TSummary cxxAnchor(programs[2]);
    std::printf("first full frame on %s, %dx%d, %d starts each; ratios against the C anchor and the C++ anchor\n",
                terminal.term.c_str(), terminal.cols, terminal.rows, runs);
    std::printf("%-20s %22s %22s %22s %20s\n", "program", "wall ms median  xC xC++", "wall ms min  xC xC++",
                "cpu ms median  xC xC++", "bytes  xC xC++");
    for (const TProgram& p : programs) {
        const TSummary s(p);
        std::printf("%-20s %9.2f %5.2f %5.2f %9.2f %5.2f %5.2f %9.2f %5.2f %5.2f %7.0f %5.2f %5.2f\n", p.name,
                    s.wallMedian, s.wallMedian / cAnchor.wallMedian, s.wallMedian / cxxAnchor.wallMedian, s.wallMin,
                    s.wallMin / cAnchor.wallMin, s.wallMin / cxxAnchor.wallMin, s.cpuMedian,
                    s.cpuMedian / cAnchor.cpuMedian, s.cpuMedian / cxxAnchor.cpuMedian, s.bytes,
                    s.bytes / cAnchor.bytes, s.bytes / cxxAnchor.bytes);
        if (!dumpPrefix.empty()) std::ofstream(dumpPrefix + "." + p.tag, std::ios::binary) << p.frame;
    }
    return 0;
}

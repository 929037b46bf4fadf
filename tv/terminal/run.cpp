#include "tv/terminal/run.h"

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

#include "tv/backend.h"
#include "tv/terminal/terminal.h"

namespace tv {

namespace {

// Takes the terminal back end out again when the body ends, however it ends, which gives
// the terminal back before an exception reaches the caller.
struct TInstalledTerminal {
    explicit TInstalledTerminal(std::unique_ptr<TTerminalBackend> backend) { SetBackend(std::move(backend)); }
    ~TInstalledTerminal() { ReleaseBackend(); }
    TInstalledTerminal(const TInstalledTerminal&) = delete;
    TInstalledTerminal& operator=(const TInstalledTerminal&) = delete;
};

}  // namespace

int RunInTerminal(const std::function<int()>& body) {
    // Printed to the shell, so in UTF-8.
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        std::fputs("Lexomat braucht ein Terminal: Ein- und Ausgabe d\u00fcrfen nicht umgeleitet sein.\n", stderr);
        return 2;
    }
    std::unique_ptr<TTerminalBackend> backend;
    try {
        backend = std::make_unique<TTerminalBackend>();
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
    try {
        TInstalledTerminal installed(std::move(backend));
        return body();
    } catch (const TShutdown& shutdown) {
        return shutdown.exitCode;
    }
}

}  // namespace tv

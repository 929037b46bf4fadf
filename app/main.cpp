// The program entry: the command line, the start-up checks, then the application in the
// terminal. A fatal run-time error ends it after the terminal has been restored.
#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "app/startup.h"
#include "app/trainer.h"
#include "platform/random.h"
#include "platform/run_error.h"
#include "tv/cp437.h"
#include "tv/terminal/run.h"

using tv::operator""_cp;

namespace {

constexpr std::string_view kUsage =
    "Aufruf: lexomat [NAME] [/E]\n"
    "        lexomat --help | --version\n"
    "\n"
    "Lexomat, der Vokabeltrainer.\n"
    "\n"
    "  NAME       öffnet beim Start die Vokabeldatei NAME (ohne Endung) im Datenpfad\n"
    "  /E         zeigt einen Text der Abfrage in einer anderen Farbe\n"
    "  --help     zeigt diese Hilfe\n"
    "  --version  zeigt die Version\n"
    "\n"
    "Einstellungen liegen in $LEXOMAT_HOME, sonst in $XDG_CONFIG_HOME/lexomat,\n"
    "sonst in ~/.config/lexomat.\n"_cp;

constexpr const char* kVersion = "Lexomat Version 6.2  Release 2\n";

// Writes code page 437 lines to a stream of the terminal, which shows UTF-8.
void Print(std::FILE* stream, std::string_view cp437) {
    for (size_t start = 0; start < cp437.size();) {
        const size_t end = std::min(cp437.find('\n', start), cp437.size());
        const std::string line = tv::Cp437ToUtf8(cp437.substr(start, end - start));
        std::fwrite(line.data(), 1, line.size(), stream);
        if (end < cp437.size()) std::fputc('\n', stream);
        start = end + 1;
    }
}

// The refusals are written in place of the screen and end the program normally.
bool RefusedToStart() {
    if (auto box = app::FileHandleRefusal(app::AvailableFileHandles(), false)) {
        if (isatty(STDOUT_FILENO)) std::fputs("\x1B[H\x1B[2J", stdout);
        Print(stdout, *box);
        return true;
    }
    if (auto message = app::MemoryRefusal(app::AvailableMemory())) {
        Print(stdout, *message);
        return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args.front() == "--help") {
        Print(stdout, kUsage);
        return 0;
    }
    if (!args.empty() && args.front() == "--version") {
        Print(stdout, kVersion);
        return 0;
    }
    if (RefusedToStart()) return 0;
    platform::SeedRandom();
    try {
        return tv::RunInTerminal([&] {
            app::TTrainerApp application(args);
            application.Run();
            return 0;
        });
    } catch (const platform::TRunError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}

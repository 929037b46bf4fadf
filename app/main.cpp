// The program entry: the command line, the start-up checks, then the application in the
// terminal. A fatal run-time error ends it after the terminal has been restored.
#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/command_line.h"
#include "app/startup.h"
#include "app/trainer.h"
#include "platform/random.h"
#include "platform/run_error.h"
#include "tv/terminal/run.h"

namespace {

// The refusals are written in place of the screen and end the program normally.
bool RefusedToStart() {
    if (auto box = app::FileHandleRefusal(app::AvailableFileHandles(), false)) {
        if (isatty(STDOUT_FILENO)) std::fputs("\x1B[H\x1B[2J", stdout);
        app::Print(stdout, *box);
        return true;
    }
    if (auto message = app::MemoryRefusal(app::AvailableMemory())) {
        app::Print(stdout, *message);
        return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const app::TStart start = app::RunCommandLine(argc, argv);
    if (start.ExitCode) return *start.ExitCode;
    const std::vector<std::string>& args = start.ScreenArgs;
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

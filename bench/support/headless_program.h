#pragma once

// The program on the headless screen for a benchmark of a command: the application object
// running its event loop, the settings at their defaults with the sound off.
#include "editor/editor_state.h"
#include "screen/shell.h"
#include "settings/profile.h"
#include "tv/headless/driver.h"
#include "tv/program.h"

namespace bench {

class THeadlessProgram {
    // Set before the program starts.
    struct TDefaults {
        TDefaults() {
            settings::State = settings::TSettings();
            settings::State.SoundOn = false;
            editor::Editor = editor::TEditorState();
            screen::Shell = screen::TShellState{};
        }
    } defaults_;

public:
    tv::TTestDriver driver{[] {
        tv::TApplication app;
        app.Run();
    }};
};

}  // namespace bench

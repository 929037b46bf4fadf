#pragma once

#include <string>

#include "tv/event.h"

namespace app {

// F1 anywhere: the help window at the topic of the focused view. Clears the event when
// the help window was shown; with no help file the warning shows and the event stays.
void ShowHelp(tv::TEvent& event);

// Where the help file is found: the settings directory, the installed data directory,
// then beside the program (so a build tree runs as it is). Empty when none holds it.
std::string HelpFilePath();

// The about box; its first closing completes the screen with the file status window
// and, with the start-menu setting, opens the "Datei" menu.
void ShowAbout();

}  // namespace app

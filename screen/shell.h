#pragma once

#include <string>

namespace tv {
class TView;
class TWindow;
}  // namespace tv

namespace screen {

// The application shell's state, shared with the features it starts.
struct TShellState {
    tv::TWindow* InfoWindow = nullptr;
    tv::TView* FileStatusWindow = nullptr;  // from the first closing of the about box
    bool InHelp = false;
    bool FirstAbout = true;
    // Read by the query-order dialog: which run it starts.
    bool QuickQuery = false;
    bool MultipleChoice = false;
    // "/E" on the command line: the alternative colour of one text of the query window.
    bool AltColour = false;
    // Set while the printing probes the printer: its device error then fails at once.
    bool PrinterProbe = false;
    // The letters of the drives that exist; Linux has none.
    std::string DriveList;
};

extern TShellState Shell;

// The info window gives way to every feature and comes back afterwards when the
// info-window setting is on.
void HideInfoWindow();
void ShowInfoWindow();
// Every change of the open file, its record count or the free space redraws the panel.
void RedrawFileStatus();

}  // namespace screen

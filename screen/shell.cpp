/*
 * Holds the shell's shared state and hides, shows or redraws its windows, each call doing nothing
 * while the window's pointer is null.
 */
#include "screen/shell.h"

#include "settings/profile.h"
#include "tv/window.h"

namespace screen {

TShellState Shell;

void HideInfoWindow() {
    if (Shell.InfoWindow != nullptr) Shell.InfoWindow->Hide();
}

void ShowInfoWindow() {
    if (Shell.InfoWindow != nullptr && (settings::State.Profile.Environment & settings::envInfoWindow))
        Shell.InfoWindow->Show();
}

void RedrawFileStatus() {
    if (Shell.FileStatusWindow != nullptr) Shell.FileStatusWindow->DrawView();
}

}  // namespace screen

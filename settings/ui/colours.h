#pragma once

#include <cstdint>

// The colour schemes on the screen: the dialog "Farbpalette", the start-up choice, the
// screen's own colours of the four RGB schemes, and the screen refresh.
namespace settings {

// The screen can show chosen RGB colours (the program's "VGA").
bool ProbeVGA();
// At start-up, once the profile is read: the scheme from the profile or, on a first start,
// from the terminal; its palette, desktop pattern, markers and colours.
void StartColours();
// Shows the 16 colours of a scheme that has its own.
void LoadSchemeColours(uint16_t scheme);
// The dialog; true when a new scheme was accepted.
bool ColourDialog();
// The command "Farbpalette": the dialog, then the whole screen anew in the new scheme.
void Colours();
// On leaving the program: the terminal gets its own colours back.
void ResetScreenColours();

}  // namespace settings

#pragma once

// The print menu "Druckmenü": choices, the ready prompt, the printing window and the
// printout to the printer port chosen in the system settings.
namespace print {

// From the main menu: the whole open file, whose files are opened for the printout.
void PrintFileList();
// With the vocabulary files open as they are (the dictionary editor's), the editor's hit
// list when one is active.
void PrintMenu();

}  // namespace print

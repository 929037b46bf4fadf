// The file commands' dialogs as the user sees them.
#include <gtest/gtest.h>

#include <map>

#include "store/ui/file_commands.h"
#include "tests/store/ui/command_run.h"
#include "tests/support/picture.h"
#include "tv/keys.h"

namespace store {
namespace {

// The grey dialogs: frame, labels, input lines, the list, buttons and hot letters.
// The list's entries ('l'), its chosen entry ('c') and its scroll bar ('S').
const std::map<uint8_t, char> kDialogColours = {{0x71, ':'}, {0x08, 's'}, {0x7F, 'F'}, {0x7A, 'I'}, {0x70, 'w'},
                                                {0x7E, 'k'}, {0x1F, 'L'}, {0x20, 'b'}, {0x2B, 'D'}, {0x2F, 'B'},
                                                {0x2E, 'h'}, {0x30, 'l'}, {0x3E, 'c'}, {0x13, 'S'}, {0x07, ' '}};

using FilePicturesTest = CommandTest;

// The same region is compared twice, as text and as colours, since the colour map alone shows how
// wide the input lines are, where the shadow falls and which list entry is chosen.
TEST_F(FilePicturesTest, NewFileDialog) {
    Run(NewFile);
    driver.Type("wetter");
    driver.Press(tv::kbTab);
    // Typing in the language line does not move the list's cursor: in the colour map Englisch is
    // still the chosen entry.
    driver.Type("Spa");
    // The dialog is 43 by 11 cells. The region adds a column on the left and a row above, and two
    // columns on the right and a row below for the shadow: 1 + 43 + 2 = 46 by 1 + 11 + 1 = 13.
    const tv::TRect r(17, 4, 63, 17);
    tv::TTestDriver* d = &driver;
    EXPECT_PICTURE(d->Picture(r), R"(
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
░╔═[■]══════ Neue Datei anlegen ═══════════╗░░
░║                                         ║░░
░║   Name        Sprache            Max    ║░░
░║   wetter      Spa                30     ║░░
░║               Englisch       ▲          ║░░
░║               Französisch    ■          ║░░
░║               Latein         ▼          ║░░
░║                                         ║░░
░║           Ok    ▄    Abbruch  ▄         ║░░
░║         ▀▀▀▀▀▀▀▀▀    ▀▀▀▀▀▀▀▀▀▀         ║░░
░╚═════════════════════════════════════════╝░░
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░)");
    // The shadow changes only the colour, so the picture above shows the plain desktop pattern
    // where this map has an s.
    EXPECT_PICTURE(d->ColourMap(r, kDialogColours), R"(
::::::::::::::::::::::::::::::::::::::::::::::
:FFFIFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF::
:FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss
:FFFwkwwwFFFFFFFFkFFFFFFFFFFFFFFFFFwkwwwFFFFss
:FFFLLLLLLLLLLFFLLLLLLLLLLLLLLLLLFFLLLLFFFFFss
:FFFFFFFFFFFFFFFccccccccccccccccSFFFFFFFFFFFss
:FFFFFFFFFFFFFFFllllllllllllllllSFFFFFFFFFFFss
:FFFFFFFFFFFFFFFllllllllllllllllSFFFFFFFFFFFss
:FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss
:FFFFFFFFFDDDhDDDDDwFFFbbbbbbbbbbwFFFFFFFFFFss
:FFFFFFFFFwwwwwwwwwwFFFwwwwwwwwwwwFFFFFFFFFFss
:FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss
:::sssssssssssssssssssssssssssssssssssssssssss)");
}

}  // namespace
}  // namespace store

// The settings' dialogs as the user sees them: the system settings and the colour palettes.
#include <gtest/gtest.h>

#include <map>

#include "program.h"
#include "tests/support/picture.h"
#include "tv/keys.h"

namespace {

// The grey dialogs: frame, labels with their hot letters, input lines, clusters, buttons.
const std::map<uint8_t, char> kDialogColours = {
    {0x71, ':'}, {0x08, 's'}, {0x7F, 'F'}, {0x7A, 'I'}, {0x70, 'w'}, {0x7E, 'k'}, {0x1F, 'L'}, {0x20, 'b'}, {0x2B, 'D'},
    {0x2F, 'B'}, {0x2E, 'h'}, {0x30, 'c'}, {0x3E, 'C'}, {0x3F, 'f'}, {0x13, 'S'}, {0x1A, 'A'}, {0x10, 'd'}};

using SettingsPicturesTest = TSettingsScreenTest;

// A stored profile fixes what would otherwise vary. Its palette 0 puts the ░ desktop of attribute
// 0x71 around the dialog, where a first start on this RGB terminal would show Cassis and its ╬.
TEST_F(SettingsPicturesTest, SystemSettings) {
    // The path is a constant because the fixture's own directory carries the process number and
    // would change the picture from run to run. The file has to be written before Start, which
    // resets settings::State and runs the program that reads it.
    WriteProfile(0, "/tmp/");
    Start();
    d_->Press(tv::kbAltY);
    auto* d = d_.get();
    // The right and bottom edges are exclusive: columns 6 to 74 and rows 1 to 20 give 69 by 20
    // cells. That is one desktop column left of the frame and two right of it, where the shadow
    // falls.
    const tv::TRect r(6, 1, 75, 21);
    EXPECT_PICTURE(d->Picture(r), R"(
░╔═[■]═════════════════ Systemeinstellungen ══════════════════════╗░░
░║                                                                ║░░
░║    Muttersprache        Druckerport       Dialogsprache        ║░░
░║    Deutsch              (•) LPT 1        (•) Deutsch           ║░░
░║    Deutsch         ▲    ( ) LPT 2        ( ) Englisch          ║░░
░║    Deutsch (CH)    ■    ( ) LPT 3        ( ) Französisch       ║░░
░║    Englisch        ▼    ( ) LPT 4        ( ) Italienisch       ║░░
░║                                                                ║░░
░║    Umgebung             Datenpfad:                             ║░░
░║    [X] Toneffekte       /tmp/                                  ║░░
░║    [X] Info-Fenster                                            ║░░
░║    [X] Startmenü        Zeitschleife:  2.0  Sekunden           ║░░
░║                                                                ║░░
░║   Trennzeichen Synonyme:  ,   Trennzeichen Alternativen:  ;    ║░░
░║                                                                ║░░
░║                [ ] Systemeinstellungen speichern               ║░░
░║                                                                ║░░
░║                      Ok    ▄     Abbruch  ▄                    ║░░
░║                    ▀▀▀▀▀▀▀▀▀     ▀▀▀▀▀▀▀▀▀▀                    ║░░
░╚════════════════════════════════════════════════════════════════╝░░)");
    // The focus is on the language line: its seven letters "Deutsch" are selected (B) and its
    // label is lit (F), while the other labels stay w. Ok has the normal button colour b like
    // "Abbruch", not the default button's D, because Enter moves from field to field here. The
    // shadow s starts one row below the top edge, so the first row still ends in the desktop's
    // colour.
    EXPECT_PICTURE(d->ColourMap(r, kDialogColours), R"(
:FFFIFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF::
:FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss
:FFFFFkFFFFFFFFFFFFFFFFFFFwwwwkwwwwwwwwwFFFFwwwwwwwwwkwwwwwwwwwwFFFss
:FFFFLBBBBBBBLLLLLLLLLLFFFcccccccccCccccFFFcccccCccccccccccccccFFFFss
:FFFFCCCCCCCCCCCCCCCCCSFFFcccccccccCccccFFFcccccCccccccccccccccFFFFss
:FFFFcccccccccccccccccSFFFcccccccccCccccFFFcccccCccccccccccccccFFFFss
:FFFFcccccccccccccccccSFFFcccccccccCccccFFFcccccCccccccccccccccFFFFss
:FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss
:FFFFwkwwwwwwwwFFFFFFFFFFFwwkwwwwwwwwFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss
:FFFFcccccCccccccccccccFFFLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLFFFFss
:FFFFccccccCcccccccccccFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss
:FFFFcccccCccccccccccccFFFwkwwwwwwwwwwwwFLLLLLFwwwwwwwwwFFFFFFFFFFFss
:FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss
:FFFwwwwwwwwwwwwwwwkwwwwwwwFLLLFwwwwwwwwwwwwwwwwwwwwwwwkwwwFLLLFFFFss
:FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss
:FFFFFFFFFFFFFFFFccccccccccccccccccccccccccCccccccccFFFFFFFFFFFFFFFss
:FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss
:FFFFFFFFFFFFFFFFFFFFbbbhbbbbbwFFFFbbbbbbbbbbwFFFFFFFFFFFFFFFFFFFFFss
:FFFFFFFFFFFFFFFFFFFFwwwwwwwwwwFFFFwwwwwwwwwwwFFFFFFFFFFFFFFFFFFFFFss
:FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss)");
}

// Without a profile the RGB terminal starts in Cassis, so the picture shows the ╬ desktop and the
// dialog opens with Cassis marked.
TEST_F(SettingsPicturesTest, ColourPalettes) {
    Start();
    d_->Press(tv::kbAltI);
    auto* d = d_.get();
    // Columns 24 to 56 and rows 4 to 19: the frame ends in column 55 and row 16, so the area takes
    // in one column of the shadow at the right and, below the dialog, the shadow's row and two
    // rows of plain desktop.
    const tv::TRect r(24, 4, 57, 20);
    EXPECT_PICTURE(d->Picture(r), R"(
╬╔═[■]════ Farbpalette ════════╗╬
╬║                             ║╬
╬║        ( ) Standard         ║╬
╬║        (•) Cassis           ║╬
╬║        ( ) Aqua             ║╬
╬║        ( ) Pastell          ║╬
╬║        ( ) Funky            ║╬
╬║        ( ) Monochrom        ║╬
╬║        ( ) S/W              ║╬
╬║                             ║╬
╬║      Ok    ▄  Abbruch  ▄    ║╬
╬║    ▀▀▀▀▀▀▀▀▀  ▀▀▀▀▀▀▀▀▀▀    ║╬
╬╚═════════════════════════════╝╬
╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬
╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬
╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬)");
    // Cassis has the focus: its mark and name are f, but its hot letter keeps C and the blank rest
    // of the item stays c. In "S/W" the hot letter is the W, two cells further right than in the
    // other items, since Standard already uses the S. Ok is the default button here (D). The
    // shadow changes only the attribute: the cells below the dialog are still ╬ in the picture.
    EXPECT_PICTURE(d->ColourMap(r, kDialogColours), R"(
dFFFIFFFFFFFFFFFFFFFFFFFFFFFFFFFd
dFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFs
dFFFFFFFFcccccCcccccccccFFFFFFFFs
dFFFFFFFFfffffCfffffccccFFFFFFFFs
dFFFFFFFFcccccCcccccccccFFFFFFFFs
dFFFFFFFFcccccCcccccccccFFFFFFFFs
dFFFFFFFFcccccCcccccccccFFFFFFFFs
dFFFFFFFFcccccCcccccccccFFFFFFFFs
dFFFFFFFFcccccccCcccccccFFFFFFFFs
dFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFs
dFFFFDDDhDDDDDwFbbbbbbbbbbwFFFFFs
dFFFFwwwwwwwwwwFwwwwwwwwwwwFFFFFs
dFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFs
dddssssssssssssssssssssssssssssss
ddddddddddddddddddddddddddddddddd
ddddddddddddddddddddddddddddddddd)");
}

}  // namespace

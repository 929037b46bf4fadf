// The maintenance commands' reports as the user sees them: the end of a sort, the record
// length's statistics beside its width dialog, and the duplicates removed.
#include <gtest/gtest.h>

#include <map>

#include "maint/ui/maintenance.h"
#include "screen_fixture.h"
#include "tests/support/picture.h"
#include "tv/keys.h"

namespace maint {
namespace {

// The grey dialogs and notices: frame, texts, input line, buttons and hot letters.
const std::map<uint8_t, char> kDialogColours = {{0x71, ':'}, {0x07, ' '}, {0x08, 's'}, {0x7F, 'F'},
                                                {0x7A, 'I'}, {0x70, 'w'}, {0x7E, 'k'}, {0x1F, 'L'},
                                                {0x20, 'b'}, {0x2B, 'D'}, {0x2F, 'B'}, {0x2E, 'h'}};

using MaintPicturesTest = TMaintScreenTest;

// The notice closes by itself after a while, so the picture is taken right after the last key,
// with no clock advance in between.
TEST_F(MaintPicturesTest, TheEndOfASort) {
    NewFile(6, {{"c", "3", ""}, {"b", "2", ""}, {"a", "1", ""}});
    Run([] { SortFile(true); });
    d->Press(tv::CharKeyCode('1'));
    d->Press(tv::CharKeyCode('n'));
    // Right and bottom edges are exclusive: 67 - 14 = 53 columns and 14 - 7 = 7 rows. The notice
    // is 50 x 5 at column 15, row 8, so the area adds one cell of desktop at the left and top, and
    // the shadow: two columns at the right, one row below.
    const tv::TRect r(14, 7, 67, 14);
    EXPECT_PICTURE(d->Picture(r), R"(
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
░╔════════════════════════════════════════════════╗░░
░║                                                ║░░
░║           Das Sortieren ist beendet.           ║░░
░║                                                ║░░
░╚════════════════════════════════════════════════╝░░
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░)");
    // One letter per cell of the same area, so a wrong colour shows even where the characters
    // match. The shadow (s) starts one row below the frame's top and two columns in from its left
    // side, which is why the last row has three desktop cells before it. The w block is the text
    // area, two rows high though the text fills one.
    EXPECT_PICTURE(d->ColourMap(r, kDialogColours), R"(
:::::::::::::::::::::::::::::::::::::::::::::::::::::
:FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF::
:FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss
:FFwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwFFss
:FFwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwFFss
:FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss
:::ssssssssssssssssssssssssssssssssssssssssssssssssss)");
}

// The statistics list the three greatest different lengths with their counts: 12 twice, 9 twice, 5
// once. The 3 is the fourth length and drops out.
TEST_F(MaintPicturesTest, TheRecordLengthWithItsStatistics) {
    // Term lengths 12, 9, 12, 5, 9, 3.
    NewFile(15, {{"aaaaaaaaaaaa", "bbbbbbbbb", ""}, {"cccccccccccc", "ddddd", ""}, {"eeeeeeeee", "fff", ""}});
    // No key follows: the statistics are up as soon as the command starts, and both windows are
    // still open when the test ends.
    Run([] { ChangeRecordLength(); });
    // The area takes in both windows with their shadows: the dialog at columns 12 to 56, rows 2 to
    // 14, and the statistics at columns 37 to 69, rows 16 to 22. Row 15 between them holds the
    // dialog's shadow.
    const tv::TRect r(11, 1, 72, 24);
    EXPECT_PICTURE(d->Picture(r), R"(
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
░╔═[■]══════ Datensatzlänge ändern ══════════╗░░░░░░░░░░░░░░░
░║                                           ║░░░░░░░░░░░░░░░
░║       Bisher betrug die Länge jeder       ║░░░░░░░░░░░░░░░
░║        Datensatzhälfte 15 Zeichen.        ║░░░░░░░░░░░░░░░
░║                                           ║░░░░░░░░░░░░░░░
░║     Wieviele Zeichen sollen für jede      ║░░░░░░░░░░░░░░░
░║       Sprache zur Verfügung stehen?       ║░░░░░░░░░░░░░░░
░║                                           ║░░░░░░░░░░░░░░░
░║              Anzahl:                      ║░░░░░░░░░░░░░░░
░║                                           ║░░░░░░░░░░░░░░░
░║            Ok    ▄     Abbruch  ▄         ║░░░░░░░░░░░░░░░
░║          ▀▀▀▀▀▀▀▀▀     ▀▀▀▀▀▀▀▀▀▀         ║░░░░░░░░░░░░░░░
░╚═══════════════════════════════════════════╝░░░░░░░░░░░░░░░
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
░░░░░░░░░░░░░░░░░░░░░░░░░░┌──── Die längsten Begriffe ────┐░░
░░░░░░░░░░░░░░░░░░░░░░░░░░│       Länge     Anzahl        │░░
░░░░░░░░░░░░░░░░░░░░░░░░░░│     ────────────────────      │░░
░░░░░░░░░░░░░░░░░░░░░░░░░░│        12           2         │░░
░░░░░░░░░░░░░░░░░░░░░░░░░░│         9           2         │░░
░░░░░░░░░░░░░░░░░░░░░░░░░░│         5           1         │░░
░░░░░░░░░░░░░░░░░░░░░░░░░░└───────────────────────────────┘░░
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░)");
    // The input line (L) is four cells wide and has the focus, so Ok is D, the button that Enter
    // still reaches, and Abbruch is b. The h is the O of Ok; Abbruch shows no hot letter. The
    // statistics are w throughout, frame included, unlike the dialog's F.
    EXPECT_PICTURE(d->ColourMap(r, kDialogColours), R"(
:::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::
:FFFIFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF:::::::::::::::
:FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss:::::::::::::
:FFFFFwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwFFFFFss:::::::::::::
:FFFFFwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwFFFFFss:::::::::::::
:FFFFFwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwFFFFFss:::::::::::::
:FFFFFwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwFFFFFss:::::::::::::
:FFFFFwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwFFFFFss:::::::::::::
:FFFFFwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwFFFFFss:::::::::::::
:FFFFFFFFFFFFFFFwwwwwwwwLLLLFFFFFFFFFFFFFFFFFFss:::::::::::::
:FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss:::::::::::::
:FFFFFFFFFFDDDhDDDDDwFFFFbbbbbbbbbbwFFFFFFFFFFss:::::::::::::
:FFFFFFFFFFwwwwwwwwwwFFFFwwwwwwwwwwwFFFFFFFFFFss:::::::::::::
:FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss:::::::::::::
:::sssssssssssssssssssssssssssssssssssssssssssss:::::::::::::
::::::::::::::::::::::::::wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww::
::::::::::::::::::::::::::wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwss
::::::::::::::::::::::::::wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwss
::::::::::::::::::::::::::wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwss
::::::::::::::::::::::::::wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwss
::::::::::::::::::::::::::wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwss
::::::::::::::::::::::::::wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwss
::::::::::::::::::::::::::::sssssssssssssssssssssssssssssssss)");
}

// The report waits for its Ok button, so this picture depends on no timing.
TEST_F(MaintPicturesTest, TheDuplicatesRemoved) {
    NewFile(5, {{"A", "a", ""}, {"A", "a", ""}, {"B", "b", ""}});
    Run([] { RemoveDuplicates(); });
    d->Press(tv::CharKeyCode('n'));
    // The report is 56 x 10 at screen column 12, row 4. With its shadow it reaches column 69 and
    // row 14, just inside the exclusive edges 70 and 15.
    const tv::TRect r(11, 3, 70, 15);
    EXPECT_PICTURE(d->Picture(r), R"(
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
░╔═[■]══════════════════════════════════════════════════╗░░
░║                                                      ║░░
░║      Es wurde eine doppelte Vokabel gelöscht.        ║░░
░║    Die Vokabeln sind deshalb nicht mehr sortiert.    ║░░
░║                                                      ║░░
░║     Starten Sie den Sortiervorgang ggf. erneut.      ║░░
░║                                                      ║░░
░║                         Ok    ▄                      ║░░
░║                       ▀▀▀▀▀▀▀▀▀                      ║░░
░╚══════════════════════════════════════════════════════╝░░
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░)");
    // Ok is the one button here and has the focus, so it is B, where the record length's Ok, next
    // to a focused input line, is D. The w cells to its right and below are the button's own
    // shadow, drawn with half blocks.
    EXPECT_PICTURE(d->ColourMap(r, kDialogColours), R"(
:::::::::::::::::::::::::::::::::::::::::::::::::::::::::::
:FFFIFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF::
:FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss
:FFFwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwFFFss
:FFFwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwFFFss
:FFFwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwFFFss
:FFFwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwFFFss
:FFFwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwFFFss
:FFFFFFFFFFFFFFFFFFFFFFFBBBhBBBBBwFFFFFFFFFFFFFFFFFFFFFFFss
:FFFFFFFFFFFFFFFFFFFFFFFwwwwwwwwwwFFFFFFFFFFFFFFFFFFFFFFFss
:FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss
:::ssssssssssssssssssssssssssssssssssssssssssssssssssssssss)");
}

}  // namespace
}  // namespace maint

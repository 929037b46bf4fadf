// The query's screens as the learner sees them: the standard and the quick query window with
// a result popup, and the multiple-choice window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "platform/random.h"
#include "query/options.h"
#include "query/run.h"
#include "query_fixture.h"
#include "screen/message.h"
#include "tests/query/verdict_glyphs.h"
#include "tests/support/picture.h"
#include "tv/commands.h"
#include "tv/controls/button.h"
#include "tv/controls/statictext.h"
#include "tv/cp437.h"
#include "tv/keys.h"

namespace {

using QueryPicturesTest = TQueryTest;

// The colours of the query's screens: the desktop, the grey windows and their frames, the
// buttons, the term asked, the answer line, the bar, the shadows.
const std::map<uint8_t, char> kColours = {{0x71, ':'}, {0x70, 'w'}, {0x7F, 'F'}, {0x08, 's'}, {0x30, 'T'}, {0x1F, 'L'},
                                          {0x20, 'b'}, {0x2E, 'h'}, {0x2F, 'B'}, {0x78, '-'}, {0x07, ' '}};

// The query waits for a typed answer, so the upper window is in front with the double frame and
// the cursor stands in the answer line. The file holds one record, so the question can only be
// Haus and the picture needs no fixed random seed.
TEST_F(QueryPicturesTest, StandardQueryAtTheStart) {
    MakeFile({{"Haus", "house", ""}});
    // No presses of Down, so the direction dialog is confirmed as it opens and the German side is
    // asked.
    StartRun(TKind::Standard);
    // Right and bottom are left out: columns 12 to 69 and rows 1 to 21, so the picture and the
    // colour map below must each have 21 lines of 58 characters. Changing the rectangle means
    // drawing both anew.
    const tv::TRect r(12, 1, 70, 22);
    // The upper window fills picture rows 1 to 11 and the lower one rows 14 to 19, counted from 0.
    // A window's shadow keeps the glyph beneath it and changes only the colour, so here it still
    // looks like plain desktop, and the bar looks full from end to end. Only the colour map tells
    // these apart.
    EXPECT_PICTURE(d->Picture(r), R"(
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
░╔════════════════════════════════════════════════════╗░░░
░║                                                    ║░░░
░║           Was heißt Haus auf Englisch?             ║░░░
░║                                                    ║░░░
░║                                                    ║░░░
░║                                                    ║░░░
░║                                                    ║░░░
░║                                                    ║░░░
░║ Reihenfolge  ▄ Korrektur  ▄ Optionen  ▄ Abbruch  ▄ ║░░░
░║ ▀▀▀▀▀▀▀▀▀▀▀▀▀▀ ▀▀▀▀▀▀▀▀▀▀▀▀ ▀▀▀▀▀▀▀▀▀▀▀ ▀▀▀▀▀▀▀▀▀▀ ║░░░
░╚════════════════════════════════════════════════════╝░░░
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
░┌────────────────────────────────────────────────────┐░░░
░│ 0%                      50%                   100% │░░░
░│ ██████████████████████████████████████████████████ │░░░
░│                                                    │░░░
░│      Durchgang: 1            im Stapel: 1          │░░░
░└────────────────────────────────────────────────────┘░░░
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░)");
    // Each letter stands for one attribute byte from kColours. F covers the blank inside of the
    // front window as well as its frame, while the lower window is w apart from its bar. The
    // question is drawn in pieces: nine w for "Was heißt", an F for the gap, four T for Haus,
    // another F, then 13 w. The bar changes from h to - at its middle, so it stands at 50% before
    // the first answer. Each window's shadow lies two columns to the right and one row down.
    EXPECT_PICTURE(d->ColourMap(r, kColours), R"(
::::::::::::::::::::::::::::::::::::::::::::::::::::::::::
:FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF:::
:FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss:
:FFFFFFFFFFFFwwwwwwwwwFTTTTFwwwwwwwwwwwwwFFFFFFFFFFFFFFss:
:FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss:
:FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss:
:FFFFFFFFFFFFFFFFLLLLLLLLLLLLLLLLLLLLLLFFFFFFFFFFFFFFFFss:
:FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss:
:FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss:
:FbhbbbbbbbbbbbbwbhbbbbbbbbbbwbhbbbbbbbbbwbbbbbbbbbbwFFss:
:FwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwFFss:
:FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss:
:::ssssssssssssssssssssssssssssssssssssssssssssssssssssss:
::::::::::::::::::::::::::::::::::::::::::::::::::::::::::
:wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww:::
:wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwss:
:wwhhhhhhhhhhhhhhhhhhhhhhhhh-------------------------wwss:
:wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwss:
:wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwss:
:wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwss:
:::ssssssssssssssssssssssssssssssssssssssssssssssssssssss:)");
    // Cursor() counts from the top of the screen, the picture from screen row 1: the L cells are
    // in picture row 6, and 6 + 1 = 7. Neither the picture nor the colour map shows the cursor, so
    // this needs its own check.
    EXPECT_EQ(d->Cursor().y, 7) << "in the answer line";
}

// Nothing is typed in this kind of run, so one large button takes the place of the answer line and
// the button row. The window is ten rows high instead of eleven, and the lower window moves up
// with it, from picture row 14 to row 13.
TEST_F(QueryPicturesTest, QuickQueryAtTheStart) {
    MakeFile({{"Haus", "house", ""}});
    StartRun(TKind::Quick);
    // The same rectangle as for the standard query, so the two layouts can be compared line by
    // line. With the lower window one row higher, the last row is bare desktop here, where the
    // standard query has the window's shadow.
    const tv::TRect r(12, 1, 70, 22);
    // The button has three rows of face and one row of shadow. Its right edge is ▄ in the first
    // row and █ in the next two, its bottom edge is a line of ▀.
    EXPECT_PICTURE(d->Picture(r), R"(
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
░╔════════════════════════════════════════════════════╗░░░
░║                                                    ║░░░
░║           Was heißt Haus auf Englisch?             ║░░░
░║                                                    ║░░░
░║                                                    ║░░░
░║                                    ▄               ║░░░
░║                      Lösung        █               ║░░░
░║                                    █               ║░░░
░║                ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀               ║░░░
░╚════════════════════════════════════════════════════╝░░░
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
░┌────────────────────────────────────────────────────┐░░░
░│ 0%                      50%                   100% │░░░
░│ ██████████████████████████████████████████████████ │░░░
░│                                                    │░░░
░│      Durchgang: 1            im Stapel: 1          │░░░
░└────────────────────────────────────────────────────┘░░░
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░)");
    // The button has the focus, so its face is B and not b, and it has no h cell because no letter
    // of "Lösung" is highlighted. A button's shadow is made of block glyphs in w, unlike a
    // window's shadow, which is the colour s laid over whatever is there.
    EXPECT_PICTURE(d->ColourMap(r, kColours), R"(
::::::::::::::::::::::::::::::::::::::::::::::::::::::::::
:FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF:::
:FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss:
:FFFFFFFFFFFFwwwwwwwwwFTTTTFwwwwwwwwwwwwwFFFFFFFFFFFFFFss:
:FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss:
:FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss:
:FFFFFFFFFFFFFFFFBBBBBBBBBBBBBBBBBBBBBwFFFFFFFFFFFFFFFFss:
:FFFFFFFFFFFFFFFFBBBBBBBBBBBBBBBBBBBBBwFFFFFFFFFFFFFFFFss:
:FFFFFFFFFFFFFFFFBBBBBBBBBBBBBBBBBBBBBwFFFFFFFFFFFFFFFFss:
:FFFFFFFFFFFFFFFFwwwwwwwwwwwwwwwwwwwwwwFFFFFFFFFFFFFFFFss:
:FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss:
:::ssssssssssssssssssssssssssssssssssssssssssssssssssssss:
::::::::::::::::::::::::::::::::::::::::::::::::::::::::::
:wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww:::
:wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwss:
:wwhhhhhhhhhhhhhhhhhhhhhhhhh-------------------------wwss:
:wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwss:
:wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwss:
:wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwss:
:::ssssssssssssssssssssssssssssssssssssssssssssssssssssss:
::::::::::::::::::::::::::::::::::::::::::::::::::::::::::)");
}

// Shows the moment between an answer and the next question. No time is advanced after the answer,
// so a popup that closes by itself is still on the screen when the picture is taken.
TEST_F(QueryPicturesTest, StandardQueryWithTheRightPopup) {
    MakeFile({{"Haus", "house", ""}});
    StartRun(TKind::Standard);
    // Has to be the stored solution, or the popup would show another verdict.
    Answer("house");
    const tv::TRect r(12, 1, 70, 22);
    // The popup is in front now, so it has the double frame and the query window falls back to a
    // single one. The popup fills picture rows 8 to 12 and reaches one row below the query window,
    // whose bottom frame is in row 11. The answer line is blank again although "house" was typed,
    // while the lower window still says round 1 with one in the stack.
    EXPECT_PICTURE(d->Picture(r), R"(
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
░┌────────────────────────────────────────────────────┐░░░
░│                                                    │░░░
░│           Was heißt Haus auf Englisch?             │░░░
░│                                                    │░░░
░│                                                    │░░░
░│                                                    │░░░
░│                                                    │░░░
░│                  ╔═════════════╗                   │░░░
░│ Reihenfolge  ▄ Ko║             ║onen  ▄ Abbruch  ▄ │░░░
░│ ▀▀▀▀▀▀▀▀▀▀▀▀▀▀ ▀▀║   RICHTIG   ║▀▀▀▀▀▀▀ ▀▀▀▀▀▀▀▀▀▀ │░░░
░└──────────────────║             ║───────────────────┘░░░
░░░░░░░░░░░░░░░░░░░░╚═════════════╝░░░░░░░░░░░░░░░░░░░░░░░
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
░┌────────────────────────────────────────────────────┐░░░
░│ 0%                      50%                   100% │░░░
░│ ██████████████████████████████████████████████████ │░░░
░│                                                    │░░░
░│      Durchgang: 1            im Stapel: 1          │░░░
░└────────────────────────────────────────────────────┘░░░
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░)");
    // Losing the front turns F into w in the query window, but the answer line keeps its L and the
    // buttons their b. The bar still changes colour at its middle, so the right answer doesn't
    // show in it yet. The popup's shadow crosses the buttons and the frame of the query window and
    // then picture row 13 of the desktop: a shadow falls on windows and desktop alike.
    EXPECT_PICTURE(d->ColourMap(r, kColours), R"(
::::::::::::::::::::::::::::::::::::::::::::::::::::::::::
:wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww:::
:wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwss:
:wwwwwwwwwwwwwwwwwwwwwwTTTTwwwwwwwwwwwwwwwwwwwwwwwwwwwwss:
:wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwss:
:wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwss:
:wwwwwwwwwwwwwwwwLLLLLLLLLLLLLLLLLLLLLLwwwwwwwwwwwwwwwwss:
:wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwss:
:wwwwwwwwwwwwwwwwwwwFFFFFFFFFFFFFFFwwwwwwwwwwwwwwwwwwwwss:
:wbhbbbbbbbbbbbbwbhbFFFFFFFFFFFFFFFssbbbbwbbbbbbbbbbwwwss:
:wwwwwwwwwwwwwwwwwwwFwwwwwwwwwwwwwFsswwwwwwwwwwwwwwwwwwss:
:wwwwwwwwwwwwwwwwwwwFFFFFFFFFFFFFFFsswwwwwwwwwwwwwwwwwwss:
:::sssssssssssssssssFFFFFFFFFFFFFFFssssssssssssssssssssss:
::::::::::::::::::::::sssssssssssssss:::::::::::::::::::::
:wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww:::
:wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwss:
:wwhhhhhhhhhhhhhhhhhhhhhhhhh-------------------------wwss:
:wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwss:
:wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwss:
:wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwss:
:::ssssssssssssssssssssssssssssssssssssssssssssssssssssss:)");
}

// The popup shows the stored solution and asks for the learner's own judgement. Nothing is judged
// at this point, so the lower window still has the counts of the start.
TEST_F(QueryPicturesTest, QuickQueryWithTheSolutionPopup) {
    MakeFile({{"Haus", "house", ""}});
    StartRun(TKind::Quick);
    // The button has the focus as soon as the run starts, so Enter alone is enough.
    d->Press(tv::kbEnter);
    const tv::TRect r(12, 1, 70, 22);
    // The popup is 50 columns wide and fills picture rows 5 to 15, so it lies over both windows.
    // It hides the button that opened it, the percent line and the bar, which means this picture
    // can't catch a wrong bar. Rows 11 and 12 are the gap between the two windows, with desktop on
    // either side of the popup.
    EXPECT_PICTURE(d->Picture(r), R"(
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
░┌────────────────────────────────────────────────────┐░░░
░│                                                    │░░░
░│           Was heißt Haus auf Englisch?             │░░░
░│                                                    │░░░
░│ ╔════════════════════════════════════════════════╗ │░░░
░│ ║                                                ║ │░░░
░│ ║      Als richtige Lösung ist gespeichert       ║ │░░░
░│ ║  ───────────────────────────────────────────   ║ │░░░
░│ ║                                                ║ │░░░
░└─║                     house                      ║─┘░░░
░░░║                                                ║░░░░░
░░░║                                                ║░░░░░
░┌─║          Richtig  ▄          Falsch  ▄         ║─┐░░░
░│ ║          ▀▀▀▀▀▀▀▀▀▀         ▀▀▀▀▀▀▀▀▀▀         ║ │░░░
░│ ╚════════════════════════════════════════════════╝ │░░░
░│                                                    │░░░
░│      Durchgang: 1            im Stapel: 1          │░░░
░└────────────────────────────────────────────────────┘░░░
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░)");
    // "Richtig" has the focus and is drawn in B, "Falsch" in b, and the h cell of each is its
    // first letter. So Enter judges the answer right, and Falsch is reached by its letter. The
    // heading and the line under it are w, while the solution itself stands in the brighter F.
    // Where the popup's shadow meets that of the window behind it, the two run together into four
    // s.
    EXPECT_PICTURE(d->ColourMap(r, kColours), R"(
::::::::::::::::::::::::::::::::::::::::::::::::::::::::::
:wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww:::
:wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwss:
:wwwwwwwwwwwwwwwwwwwwwwTTTTwwwwwwwwwwwwwwwwwwwwwwwwwwwwss:
:wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwss:
:wwFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFwwss:
:wwFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFssss:
:wwFFwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwFFssss:
:wwFFwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwFFssss:
:wwFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFssss:
:wwFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFssss:
:::FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFssss:
:::FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss:::
:wwFFFFFFFFFFBhBBBBBBBBwFFFFFFFFbbhbbbbbbbwFFFFFFFFFFss:::
:wwFFFFFFFFFFwwwwwwwwwwwFFFFFFFFwwwwwwwwwwwFFFFFFFFFFssss:
:wwFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFssss:
:wwwwssssssssssssssssssssssssssssssssssssssssssssssssssss:
:wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwss:
:wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwss:
:::ssssssssssssssssssssssssssssssssssssssssssssssssssssss:
::::::::::::::::::::::::::::::::::::::::::::::::::::::::::)");
}

// With several records both the question and the order of the choices are random, which a fixed
// picture can't allow for. The pictures above get round this with a single record; here the random
// numbers are pinned instead.
TEST_F(QueryPicturesTest, MultipleChoice) {
    setenv("LEXOMAT_SEED", "7", 1);  // the question and the order of the choices
    // Has to come before StartRun, which puts the first question on the screen. The variable is
    // removed right after the call so that later tests in the same process don't find it. With
    // this seed the question is "vier" and the choices are four, two, three, one. A change in the
    // number or order of the random draws can move both, and then both pictures have to be drawn
    // anew.
    platform::SeedRandom();
    unsetenv("LEXOMAT_SEED");
    MakeFile({{"eins", "one", ""}, {"zwei", "two", ""}, {"drei", "three", ""}, {"vier", "four", ""}});
    StartRun(TKind::MultipleChoice);
    // This window starts at screen row 1 and column 6, so the rectangle of 72 columns and 22 rows
    // has no desktop above the frame: picture row 0 is the frame itself.
    const tv::TRect r(4, 1, 76, 23);
    // Choice n has its button and text in screen row 1 + 3 * n + 2, the text from column 16: for n
    // = 1 that is screen row 6, which is picture row 5. There is no second window with a bar; the
    // round and the quote stand in the last inner row, to the left and right of the buttons.
    EXPECT_PICTURE(d->Picture(r), R"(
░░╔══════════════════════════════════════════════════════════════════╗░░
░░║                                                                  ║░░
░░║                  Was heißt vier auf Englisch?                    ║░░
░░║                                                                  ║░░
░░║                                                                  ║░░
░░║ [1]  ▄  four                                                     ║░░
░░║ ▀▀▀▀▀▀                                                           ║░░
░░║                                                                  ║░░
░░║ [2]  ▄  two                                                      ║░░
░░║ ▀▀▀▀▀▀                                                           ║░░
░░║                                                                  ║░░
░░║ [3]  ▄  three                                                    ║░░
░░║ ▀▀▀▀▀▀                                                           ║░░
░░║                                                                  ║░░
░░║ [4]  ▄  one                                                      ║░░
░░║ ▀▀▀▀▀▀                                                           ║░░
░░║                                                                  ║░░
░░║                   Reihenfolge  ▄    Abbruch    ▄                 ║░░
░░║  Durchgang: 1     ▀▀▀▀▀▀▀▀▀▀▀▀▀▀  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀     Quote: 50%  ║░░
░░╚══════════════════════════════════════════════════════════════════╝░░
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░)");
    // The first choice has the focus, so [1] is B and the other three are b. The h cell in each is
    // the digit, the key that picks this choice. The texts are w over just their own length, four
    // cells for "four" and three for "two", so a different order of the choices changes the colour
    // map too. "Reihenfolge" has a highlighted letter, "Abbruch" has none.
    EXPECT_PICTURE(d->ColourMap(r, kColours), R"(
::FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF::
::FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss
::FFFFFFFFFFFFFFFFFFFwwwwwwwwwFTTTTFwwwwwwwwwwwwwFFFFFFFFFFFFFFFFFFFFFss
::FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss
::FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss
::FBBhBBBwFFwwwwFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss
::FwwwwwwwFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss
::FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss
::FbbhbbbwFFwwwFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss
::FwwwwwwwFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss
::FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss
::FbbhbbbwFFwwwwwFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss
::FwwwwwwwFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss
::FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss
::FbbhbbbwFFwwwFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss
::FwwwwwwwFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss
::FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss
::FFFFFFFFFFFFFFFFFFFbhbbbbbbbbbbbbwFbbbbbbbbbbbbbbwFFFFFFFFFFFFFFFFFFss
::FFFwwwwwwwwwwwwFFFFwwwwwwwwwwwwwwwFwwwwwwwwwwwwwwwFFFFFwwwwwwwwwwFFFss
::FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss
::::ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss
::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::)");
}

// Puts each verdict into a real message window and looks for line glyphs in the middle of words.
// That is what a text in the wrong encoding looks like: the byte 0xC4 is Ä in Latin-1 but ─ in
// code page 437. Only the message is needed, so the program starts without a vocabulary file or a
// run.
TEST_F(QueryPicturesTest, EveryVerdictIsDrawnWithoutBoxGlyphsInsideAWord) {
    StartProgram();
    // The result message's window, 74 wide at desktop row 1: its text in screen rows 3 to 7.
    const tv::TRect text(4, 3, 76, 8);
    for (const tv::TCpView verdict : verdict_glyphs::EveryVerdict()) {
        // The message is still open when the test goes on: the rows below are read from it, and
        // the Enter at the end of the loop closes it.
        d->Call([verdict] {
            screen::MessageWindow(screen::DeskRect(3, 1, 74, 10), tv::Centred(verdict),
                                  screen::mfInformation | screen::mfOKButton, tv::bfDefault, tv::hcNoContext);
        });
        for (int y = text.a.y; y < text.b.y; ++y) {
            std::string row;
            // Keeps the raw bytes of code page 437, one for each cell, so neighbours in the string
            // are neighbours on the screen. In UTF-8 a box glyph would take three bytes.
            for (int x = text.a.x; x < text.b.x; ++x) row += static_cast<char>(d->Char(x, y));
            // EXPECT and not ASSERT, so the remaining rows and verdicts are still checked after a
            // failure and the window is still closed.
            EXPECT_FALSE(verdict_glyphs::BoxGlyphInsideAWord(row)) << tv::Cp437ToUtf8(verdict) << "\n" << d->Dump();
        }
        // Closes this message before the next verdict opens its own, or the windows would pile up.
        d->Press(tv::kbEnter);
    }
}

}  // namespace

// The editor's screens as the user sees them: the dictionary editor with a hit list, the
// entry dialog, the record edit dialog and the half choice.
#include <gtest/gtest.h>

#include <map>

#include "editor/ui/choose_half.h"
#include "editor/ui/entry_dialog.h"
#include "screen_fixture.h"
#include "tests/support/picture.h"
#include "tv/keys.h"

namespace {

using tv::operator""_cp;

// The dictionary editor: its blue window with the list, the scroll bar, the menu bar.
const std::map<uint8_t, char> kEditorColours = {{0x71, ':'}, {0x08, 's'}, {0x1A, 'I'}, {0x1E, 'e'},
                                                {0x1F, 'F'}, {0x31, 'S'}, {0x70, 'M'}, {0x74, 'k'}};
// The grey dialogs: frame, labels, input lines, buttons (default, plain, focused) and hot letters.
const std::map<uint8_t, char> kDialogColours = {{0x71, ':'}, {0x07, ' '}, {0x08, 's'}, {0x7F, 'F'},
                                                {0x7A, 'I'}, {0x70, 'w'}, {0x1F, 'L'}, {0x20, 'b'},
                                                {0x2B, 'D'}, {0x2F, 'B'}, {0x2E, 'h'}};

using EditorPicturesTest = TEditorAppTest;

// The pictures depend on these words and their order. Haus, Maus and Laus contain "aus", Baum and
// Hund do not, which gives the 3 hits and 60.00% in the heading of the hit list. Records count
// from 1, so record 3 is Maus, the one shown in the edit dialog. Another record or another word
// here changes the expected pictures below.
const std::vector<TEditorScreenTest::TRecord> kAnimals = {{"Haus", "house", "ein Haus am See"},
                                                          {"Baum", "tree", ""},
                                                          {"Maus", "mouse", "die Maus im Haus"},
                                                          {"Hund", "dog", ""},
                                                          {"Laus", "louse", ""}};

// Searches for "*aus" and compares the whole window twice, first its characters and then its
// colours. The hits stand in the order of the file, with the first term on the left and the second
// on the right.
TEST_F(EditorPicturesTest, DictionaryEditorWithAHitList) {
    NewFile(12, kAnimals);
    StartProgram();
    OpenEditor("*aus");
    // Moves the bar from Haus to Maus. The characters do not show this; it is the colour map that
    // tells the two rows apart.
    d->Press(tv::kbDown);
    // The right and bottom edges are not included: columns 0 to 79 and rows 0 to 20, so both
    // expected texts have 21 rows of 80 cells.
    const tv::TRect r(0, 0, 80, 21);  // above the file status panel, whose free space varies
    // The text starts on the line after the opening bracket so that its columns line up in the
    // source. The clock in the menu bar is part of the comparison, so the picture holds only while
    // the program's time stands at 10:00:00. The list has 14 rows, from the one with Haus down to
    // the one with the lower arrow, and three hits leave the other 11 blank.
    EXPECT_PICTURE(d->Picture(r), R"(
  ≡  Wörterbuch  Datensatz  Fenster                                    10:00:00
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
░░░╔═[■]════════════════════════════════════════════════════════════════[↑]═╗░░░
░░░║             3 Datensätze  ·  60.00% der Datei  ·  1 bis 3              ▲░░░
░░░╟────────────────────────────────────────────────────────────────────────▒░░░
░░░║ Haus                               house                               ▒░░░
░░░║ Maus                               mouse                               ▒░░░
░░░║ Laus                               louse                               ▒░░░
░░░║                                                                        ▒░░░
░░░║                                                                        ▒░░░
░░░║                                                                        ▒░░░
░░░║                                                                        ▒░░░
░░░║                                                                        ▒░░░
░░░║                                                                        ▒░░░
░░░║                                                                        ▒░░░
░░░║                                                                        ▒░░░
░░░║                                                                        ▒░░░
░░░║                                                                        ▒░░░
░░░║                                                                        ▼░░░
░░░╚═══════════════════════════════════════════════════════════════════════─┘░░░
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░)");
    // Each cell shows the letter that kEditorColours gives to its colour, for the same rectangle
    // as above. The row of colons inside the window is the bar on Maus; it has the same colour as
    // the desktop, hence the same letter. The s cells are the window's shadow, two columns to the
    // right and one row below, which the character picture cannot show. The blank list rows have
    // the list's colour too, so the list must paint all its rows and not just the hits.
    EXPECT_PICTURE(d->ColourMap(r, kEditorColours), R"(
MMMMMkMMMMMMMMMMMkMMMMMMMMMMkMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM
::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::
:::FFFIFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFIFFF:::
:::FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFSss:
:::FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFSss:
:::FeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeSss:
:::F::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::Sss:
:::FeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeSss:
:::FeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeSss:
:::FeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeSss:
:::FeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeSss:
:::FeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeSss:
:::FeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeSss:
:::FeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeSss:
:::FeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeSss:
:::FeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeSss:
:::FeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeSss:
:::FeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeSss:
:::FeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeSss:
:::FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFIIss:
:::::ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss:)");
}

// The dialog in the middle of an entry: Katze has been confirmed with Enter, cat is typed but not
// confirmed, and the context line is empty. Nothing has been stored at this point. The dialog is
// still open when the pictures are taken.
TEST_F(EditorPicturesTest, EntryDialog) {
    NewFile(12, kAnimals);
    Run([] { editor::EnterVocabulary(); });
    d->Type("Katze");
    d->Press(tv::kbEnter);
    d->Type("cat");
    // The dialog covers columns 7 to 72 and rows 3 to 18. The rectangle adds one cell on the left
    // and one row above, and enough on the right and below to take in the shadow. With a border
    // cut more tightly a missing or misplaced shadow would go unnoticed.
    const tv::TRect r(6, 2, 76, 20);
    // EntryTest relies on these places: the top line is in screen row 6, the bottom line three
    // rows below it and the context line seven below. If the layout changes, kTopLineRow and the
    // offsets used there have to change with it.
    EXPECT_PICTURE(d->Picture(r), R"(
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
░╔═[■]══════════════════ Vokabeln eingeben ═══════════════════════╗░░░
░║                                                                ║░░░
░║                            Deutsch                             ║░░░
░║                          Katze                                 ║░░░
░║                                                                ║░░░
░║                            Englisch                            ║░░░
░║                          cat                                   ║░░░
░║                                                                ║░░░
░║                                                                ║░░░
░║                          Kontextzeile                          ║░░░
░║                                                                ║░░░
░║                                                                ║░░░
░║                                                                ║░░░
░║    Korrektur  ▄   Reihenfolge  ▄   Kontext  ▄   Abbruch  ▄     ║░░░
░║    ▀▀▀▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀▀     ║░░░
░╚════════════════════════════════════════════════════════════════╝░░░
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░)");
    // The two term lines are 14 cells wide, the file's term width of 12 and one cell at each end.
    // All three input lines have the same colour, so this map does not tell which one has the
    // focus. The letter D does not occur: no button is drawn as the default, and Enter belongs to
    // the input lines. The h cells mark the letters for Alt: K in Korrektur, R in Reihenfolge, and
    // the first t in Kontext, since K is already taken. Abbruch has none.
    EXPECT_PICTURE(d->ColourMap(r, kDialogColours), R"(
::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::
:FFFIFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF:::
:FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss:
:FFFFFFFFFFFFFFFFFFFFFFFFFFFFwwwwwwwwwwwwwwwwwwwwwwFFFFFFFFFFFFFFFFss:
:FFFFFFFFFFFFFFFFFFFFFFFFFFLLLLLLLLLLLLLLFFFFFFFFFFFFFFFFFFFFFFFFFFss:
:FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss:
:FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss:
:FFFFFFFFFFFFFFFFFFFFFFFFFFLLLLLLLLLLLLLLFFFFFFFFFFFFFFFFFFFFFFFFFFss:
:FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss:
:FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss:
:FFFFFFFFFFFFFFFFFFFFFFFFFFwwwwwwwwwwwwwwFFFFFFFFFFFFFFFFFFFFFFFFFFss:
:FFFLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLFFFss:
:FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss:
:FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss:
:FFFFbhbbbbbbbbbbwFFbhbbbbbbbbbbbbwFFbbbbhbbbbbwFFbbbbbbbbbbwFFFFFFss:
:FFFFwwwwwwwwwwwwwFFwwwwwwwwwwwwwwwFFwwwwwwwwwwwFFwwwwwwwwwwwFFFFFFss:
:FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss:
:::ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss:)");
}

// Shows the edit dialog on its own, without the dictionary editor or the entry dialog behind it.
// It is filled from the record's three parts: both terms and the context.
TEST_F(EditorPicturesTest, RecordEditDialog) {
    NewFile(12, kAnimals);
    editor::Editor.CurrentRecord = -1;
    // EditRecord works on the opened files, so the opening and closing go around it within the
    // same run. EditRecord comes back when its dialog ends; while the pictures are taken the
    // dialog is still open and CloseAll has not been reached.
    Run([this] {
        OpenAll();
        // Record 3 counted from 1: Maus, with a context, so that the long line at the bottom has
        // something to show.
        editor::EditRecord(3);
        CloseAll();
    });
    // The dialog is 66 x 13, from screen row 4 to row 16. In EntryTest the same dialog opens one
    // row lower, so its place must not be carried over from one test to the other.
    const tv::TRect r(6, 3, 76, 18);
    EXPECT_PICTURE(d->Picture(r), R"(
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
░╔═[■]═════════════════ Datensatz editieren ══════════════════════╗░░░
░║                                                                ║░░░
░║                          Maus                                  ║░░░
░║                                                                ║░░░
░║                          mouse                                 ║░░░
░║                                                                ║░░░
░║                          Kontextzeile                          ║░░░
░║   die Maus im Haus                                             ║░░░
░║                                                                ║░░░
░║                                                                ║░░░
░║          Ok    ▄      Abbruch  ▄          Tauschen  ▄          ║░░░
░║        ▀▀▀▀▀▀▀▀▀      ▀▀▀▀▀▀▀▀▀▀          ▀▀▀▀▀▀▀▀▀▀▀          ║░░░
░╚════════════════════════════════════════════════════════════════╝░░░
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░)");
    // Ok is drawn with D, the default button that does not have the focus; the focus is in an
    // input line. Its marked letter is the O, which the tests press as Alt-O to accept the
    // changes. Tauschen has its T marked, and Abbruch has no marked letter.
    EXPECT_PICTURE(d->ColourMap(r, kDialogColours), R"(
::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::
:FFFIFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF:::
:FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss:
:FFFFFFFFFFFFFFFFFFFFFFFFFFLLLLLLLLLLLLLLFFFFFFFFFFFFFFFFFFFFFFFFFFss:
:FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss:
:FFFFFFFFFFFFFFFFFFFFFFFFFFLLLLLLLLLLLLLLFFFFFFFFFFFFFFFFFFFFFFFFFFss:
:FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss:
:FFFFFFFFFFwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwFFFFFFFFFFss:
:FFFLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLFFFss:
:FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss:
:FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss:
:FFFFFFFFDDDhDDDDDwFFFFFbbbbbbbbbbwFFFFFFFFFbhbbbbbbbbbwFFFFFFFFFFFss:
:FFFFFFFFwwwwwwwwwwFFFFFwwwwwwwwwwwFFFFFFFFFwwwwwwwwwwwwFFFFFFFFFFFss:
:FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss:
:::ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss:)");
}

// The choice of a half with the third button, "beiden", which the second argument true asks for.
TEST_F(EditorPicturesTest, HalfChoice) {
    NewFile(12, kAnimals);
    // The first button shows this name and the second the language of the file, so it has to be
    // set before the dialog is built.
    settings::State.Profile.MotherTongue = "Deutsch";
    // The title is written as a UTF-8 source literal, and _cp turns it into the form that the
    // dialog takes.
    Run([] { editor::ChooseHalf("Suche in"_cp, true, 1028); });
    // The dialog is 46 x 12 with its upper left corner at column 17, row 5. One more cell on the
    // left and above and the shadow on the other two sides make 50 x 14.
    const tv::TRect r(16, 4, 66, 18);
    EXPECT_PICTURE(d->Picture(r), R"(
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
░╔═[■]═════════════ Suche in ═════════════════╗░░░
░║                                            ║░░░
░║                1 Deutsch          ▄        ║░░░
░║         ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀        ║░░░
░║                2 Englisch         ▄        ║░░░
░║         ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀        ║░░░
░║                3 beiden           ▄        ║░░░
░║         ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀        ║░░░
░║                                            ║░░░
░║                 Abbruch   ▄                ║░░░
░║                ▀▀▀▀▀▀▀▀▀▀▀▀                ║░░░
░╚════════════════════════════════════════════╝░░░
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░)");
    // The first button is drawn with B and the other ones with b: it has the focus as soon as the
    // dialog opens. That is why a bare Enter is enough to search the first half, as the test in
    // the terminal does. The marked characters are the digits 1, 2 and 3, so the keys stay the
    // same whatever the languages are called.
    EXPECT_PICTURE(d->ColourMap(r, kDialogColours), R"(
::::::::::::::::::::::::::::::::::::::::::::::::::
:FFFIFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF:::
:FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss:
:FFFFFFFFFBBBBBBBBhBBBBBBBBBBBBBBBBBBwFFFFFFFFFss:
:FFFFFFFFFwwwwwwwwwwwwwwwwwwwwwwwwwwwwFFFFFFFFFss:
:FFFFFFFFFbbbbbbbbhbbbbbbbbbbbbbbbbbbwFFFFFFFFFss:
:FFFFFFFFFwwwwwwwwwwwwwwwwwwwwwwwwwwwwFFFFFFFFFss:
:FFFFFFFFFbbbbbbbbhbbbbbbbbbbbbbbbbbbwFFFFFFFFFss:
:FFFFFFFFFwwwwwwwwwwwwwwwwwwwwwwwwwwwwFFFFFFFFFss:
:FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss:
:FFFFFFFFFFFFFFFFbbbbbbbbbbbbwFFFFFFFFFFFFFFFFFss:
:FFFFFFFFFFFFFFFFwwwwwwwwwwwwwFFFFFFFFFFFFFFFFFss:
:FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss:
:::ssssssssssssssssssssssssssssssssssssssssssssss:)");
}

// The same dialog without "beiden". The third button and its shadow take two rows, so Abbruch and
// the lower frame move up by two while the two language buttons stay where they were.
TEST_F(EditorPicturesTest, HalfChoiceWithoutBothIsTwoRowsShorter) {
    NewFile(12, kAnimals);
    settings::State.Profile.MotherTongue = "Deutsch";
    Run([] { editor::ChooseHalf("Anzeigereihenfolge"_cp, false, 1028); });
    // The upper edge is the same as in HalfChoice; only the lower one goes from 18 to 16, for a
    // dialog of 10 rows instead of 12.
    const tv::TRect r(16, 4, 66, 16);
    EXPECT_PICTURE(d->Picture(r), R"(
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
░╔═[■]════════ Anzeigereihenfolge ════════════╗░░░
░║                                            ║░░░
░║                1 Deutsch          ▄        ║░░░
░║         ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀        ║░░░
░║                2 Englisch         ▄        ║░░░
░║         ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀        ║░░░
░║                                            ║░░░
░║                 Abbruch   ▄                ║░░░
░║                ▀▀▀▀▀▀▀▀▀▀▀▀                ║░░░
░╚════════════════════════════════════════════╝░░░
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░)");
    // The focus is on the first button here too, so leaving out the third one must not change
    // where the dialog starts.
    EXPECT_PICTURE(d->ColourMap(r, kDialogColours), R"(
::::::::::::::::::::::::::::::::::::::::::::::::::
:FFFIFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF:::
:FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss:
:FFFFFFFFFBBBBBBBBhBBBBBBBBBBBBBBBBBBwFFFFFFFFFss:
:FFFFFFFFFwwwwwwwwwwwwwwwwwwwwwwwwwwwwFFFFFFFFFss:
:FFFFFFFFFbbbbbbbbhbbbbbbbbbbbbbbbbbbwFFFFFFFFFss:
:FFFFFFFFFwwwwwwwwwwwwwwwwwwwwwwwwwwwwFFFFFFFFFss:
:FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss:
:FFFFFFFFFFFFFFFFbbbbbbbbbbbbwFFFFFFFFFFFFFFFFFss:
:FFFFFFFFFFFFFFFFwwwwwwwwwwwwwFFFFFFFFFFFFFFFFFss:
:FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss:
:::ssssssssssssssssssssssssssssssssssssssssssssss:)");
}

}  // namespace

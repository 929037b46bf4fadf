// The shell on the headless screen: start-up, the dispatcher's keys and notices, the quit
// question.
#include <gtest/gtest.h>

#include <map>

#include "app/statusviews.h"
#include "fixture.h"
#include "screen/commands.h"
#include "screen/shell.h"
#include "settings/profile.h"
#include "tests/platform/scratch_dir.h"
#include "tests/support/picture.h"
#include "tv/keys.h"
#include "tv/program.h"

namespace app {
namespace {

using tv::kbEnter;
using tv::kbEsc;

// A dialog's frame, icon and text, the focused and a normal button, hot letters, shadows,
// the desktop and the info window's blue.
const std::map<uint8_t, char> kDialogColours = {{0x7F, 'F'}, {0x7A, 'I'}, {0x70, '.'}, {0x2F, 'J'}, {0x20, 'N'},
                                                {0x2E, 'h'}, {0x08, 's'}, {0x71, 'b'}, {0x1F, 'w'}, {0x17, 'w'}};
// The right and bottom edges are exclusive: 68 columns by 8 rows, made up of the box of 66 by 7,
// two columns of shadow at the right and one row below.
const tv::TRect kQuitBox(7, 7, 75, 15);  // the quit question and its shadow

TEST_F(TAppTest, AboutBoxIsTheFirstScreen) {
    Start();
    auto& d = *d_;
    // 40 x 19 at desktop row 1, centred: screen columns 20..59, rows 2..20, and its shadow.
    const tv::TRect box(20, 2, 62, 22);
    // The shadow is drawn as shade characters here. It hides what lies under it, so the picture
    // does not depend on the desktop behind the box.
    EXPECT_PICTURE(d.Picture(box), R"(
╔═[■]═════════ Copyright ══════════════╗░░
║                                      ║░░
║         ───── LEXOMAT ─────          ║░░
║        Version 6.2  Release 2        ║░░
║                                      ║░░
║                                      ║░░
║                                      ║░░
║                                      ║░░
║                                      ║░░
║                                      ║░░
║                                      ║░░
║                                      ║░░
║                                      ║░░
║                                      ║░░
║                                      ║░░
║                                      ║░░
║                 Ok    ▄              ║░░
║               ▀▀▀▀▀▀▀▀▀              ║░░
╚══════════════════════════════════════╝░░
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
)");
    // "Ok" has the focus from the start.
    EXPECT_PICTURE(d.ColourMap(box, kDialogColours), R"(
FFFIFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFbb
F......................................Fss
F......................................Fss
F......................................Fss
F......................................Fss
F......................................Fss
F......................................Fss
F......................................Fss
F......................................Fss
F......................................Fss
F......................................Fss
FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss
FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss
FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss
FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss
FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss
FFFFFFFFFFFFFFFJJJhJJJJJ.FFFFFFFFFFFFFFFss
FFFFFFFFFFFFFFF..........FFFFFFFFFFFFFFFss
FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss
bbssssssssssssssssssssssssssssssssssssssss
)");
    // The file status window comes only when the box closes.
    EXPECT_FALSE(ScreenHas("Datei:"));
}

TEST_F(TAppTest, ClosingTheAboutBoxShowsTheFileStatusAndTheStartMenu) {
    Start();
    auto& d = *d_;
    // Enter presses the focused "Ok". Closing the box is what brings up the status window and then
    // the start menu.
    d.Press(kbEnter);
    // The free space depends on the disk: its figure is left out of the picture.
    const tv::TRect panel(0, 21, 80, 24);
    std::string picture = d.Picture(panel);
    // The figure runs from behind the label to the blank before the frame. It is replaced by a
    // word of fixed length, which is why the middle row of the expected picture is shorter than
    // the other two.
    const size_t free = picture.find("Disk: ") + 6;
    picture.replace(free, picture.find(" │", free) - free, "<frei>");
    EXPECT_PICTURE(picture, R"(
┌────────────────────────────────────────┬───────────────────┬─────────────────┐
│ Datei: Keine geöffnet.                 │ Datensätze: 0     │ Disk: <frei> │
└────────────────────────────────────────┴───────────────────┴─────────────────┘
)");
    // "Byte" is part of the larger units too, so this holds for a disk of any size. The colour
    // picture below ends with column 69, the first digit of the figure, because the length of the
    // rest varies.
    EXPECT_NE(d.Text(69, 22, 10).find("Byte"), std::string::npos);
    // Frame, labels and values in the blue window's colours 1, 2 and 3.
    EXPECT_PICTURE(d.ColourMap(tv::TRect(0, 21, 70, 24), {{0x17, 'F'}, {0x1F, 'l'}, {0x1A, 'v'}}), R"(
FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF
FFllllllFvvvvvvvvvvvvvvvFFFFFFFFFFFFFFFFFFFlllllllllllFvFFFFFFFlllllFv
FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF
)");
    // The start-menu setting is on by default: the "Datei" menu is open.
    EXPECT_TRUE(ScreenHas("Datei öffnen")) << d.Dump();

    // A second about box makes no second panel.
    d.Press(kbEsc);
    d.Alt('C');
    d.Press(kbEnter);
    int panels = 0;
    d.Call([&] {
        // The desktop holds other windows as well, so the panels are picked out by their type.
        for (const auto& view : tv::TProgram::deskTop->Children())
            if (dynamic_cast<TFileStatusWindow*>(view.get()) != nullptr) ++panels;
    });
    EXPECT_EQ(panels, 1);
}

TEST_F(TAppTest, WithoutSoundInfoWindowAndStartMenu) {
    settings::TProfile profile;
    // 0 switches off every flag at once: the sound, the info window and the start menu. The
    // profile is written before Start because the program reads it while starting.
    profile.Environment = 0;
    WriteBytes(dir_ / "PROFIL.LXM", settings::EncodeProfile(profile));
    Start();
    auto& d = *d_;
    d.Press(kbEnter);
    EXPECT_TRUE(RowHas(22, "Keine geöffnet.")) << d.Dump();
    EXPECT_FALSE(ScreenHas("Datei öffnen"));  // no start menu
    d.Alt('X');
    // The quit question is open by now. With the sound setting on, opening it would have rung the
    // bell once.
    EXPECT_EQ(d.Bells(), 0);
    EXPECT_TRUE(RowHas(7, "Bestätigung"));
    d.Press(tv::CharKeyCode('n'));
    // The info window stays hidden after the question.
    EXPECT_FALSE(ScreenHas("Aktivieren Sie die Menüleiste")) << d.Dump();
}

TEST_F(TAppTest, InfoWindowShowsHowToReachTheMenu) {
    StartOnDesktop();
    auto& d = *d_;
    EXPECT_TRUE(RowHas(5, "LEXOMAT")) << d.Dump();
    EXPECT_TRUE(RowHas(7, "Aktivieren Sie die Menüleiste"));
    // The lengths passed to Text are screen cells. The dot is one cell but two bytes in UTF-8.
    EXPECT_EQ(d.Text(30, 8, 15), "· per Mausklick");
    EXPECT_EQ(d.Text(30, 9, 19), "· mit ALT-Buchstabe");
    EXPECT_EQ(d.Text(30, 10, 19), "· mit der Leertaste");
}

TEST_F(TAppTest, QuitQuestionAndItsAnswers) {
    StartOnDesktop();
    auto& d = *d_;
    // Three keys lead to the same question. Each round ends with "Nein" and so leaves the desktop
    // ready for the next key.
    for (uint16_t key : {tv::kbAltX, kbEsc, tv::kbAltF4}) {
        // The driver's count runs on over the rounds, so each round compares with its own starting
        // value.
        const int bells = d.Bells();
        d.Press(key);
        EXPECT_EQ(d.Bells(), bells + 1);  // the warning sound comes first with the sound setting
        // The info window gives way to the question.
        EXPECT_PICTURE(d.Picture(kQuitBox), R"(
╔═[■]═════════════════════ Bestätigung ══════════════════════════╗░░
║                                                                ║░░
║           Möchten Sie »LEXOMAT« wirklich verlassen?            ║░░
║                                                                ║░░
║                        Ja    ▄    Nein   ▄                     ║░░
║                      ▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀                     ║░░
╚════════════════════════════════════════════════════════════════╝░░
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
)");
        // "Ja" has the focus and "Nein" is drawn as a normal button, so Enter would confirm. The
        // hot letters have a colour of their own in both.
        EXPECT_PICTURE(d.ColourMap(kQuitBox, kDialogColours), R"(
FFFIFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFbb
FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss
FFF............................................................FFFss
FFF............................................................FFFss
FFFFFFFFFFFFFFFFFFFFFFJJJhJJJJJ.FFNNhNNNNNN.FFFFFFFFFFFFFFFFFFFFFFss
FFFFFFFFFFFFFFFFFFFFFF..........FF..........FFFFFFFFFFFFFFFFFFFFFFss
FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss
bbssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss
)");
        d.Press(tv::CharKeyCode('n'));
        EXPECT_FALSE(d.Finished());
        // The info window was hidden for the question and must be back after each refusal.
        EXPECT_TRUE(RowHas(7, "Aktivieren Sie die Menüleiste")) << d.Dump();
    }
    d.Press(kbEsc);
    // The letter J answers "Ja" without Enter, and only this answer ends the program.
    d.Press(tv::CharKeyCode('j'));
    EXPECT_TRUE(d.Finished());
}

TEST_F(TAppTest, SpaceBarOpensTheFileMenu) {
    StartOnDesktop();
    auto& d = *d_;
    // The start menu is on by default, but StartOnDesktop has left no menu open. Without this
    // check a menu that was open already would pass for one opened by the space bar.
    EXPECT_FALSE(ScreenHas("Datei öffnen"));
    d.Press(tv::kbSpace);
    EXPECT_TRUE(ScreenHas("Datei öffnen")) << d.Dump();
    EXPECT_TRUE(ScreenHas("Programm beenden"));
}

TEST_F(TAppTest, CommandsNeedingAFileShowTheNoFileNotice) {
    StartOnDesktop();
    auto& d = *d_;
    // One letter for each command that works on the open file. Alt-J belongs to them too and has a
    // test of its own below.
    for (char key : {'A', 'F', 'Q', 'E', 'W', 'R', 'S', 'T', 'Z'}) {
        d.Alt(key);
        EXPECT_TRUE(ScreenHas("Es wurde noch keine Vokabeldatei geöffnet.")) << key << d.Dump();
        EXPECT_TRUE(ScreenHas("Wählen Sie hierzu den Menüpunkt 'Datei öffnen' an."));
        EXPECT_TRUE(RowHas(7, "Information"));  // 62 x 8 at desktop 9, 6
        // The notice and the info window share row 7, so the info window must be hidden while the
        // notice is shown and return after Enter.
        EXPECT_FALSE(RowHas(7, "Aktivieren"));
        d.Press(kbEnter);
        EXPECT_FALSE(ScreenHas("Es wurde noch keine")) << key;
        EXPECT_TRUE(RowHas(7, "Aktivieren Sie die Menüleiste"));
    }
}

TEST_F(TAppTest, CommandLineOpensASetGivenInLowerCaseOnDisk) {
    WriteVocabFile("kurz", 3);
    // The name is written differently on disk and on the command line, and the panel shows it in
    // capitals. The search for the file must therefore ignore case even where the file system does
    // not.
    StartOnDesktop({"Kurz"});
    auto& d = *d_;
    EXPECT_EQ(d.Text(9, 22, 15), "KURZ (Englisch)") << d.Dump();
    EXPECT_EQ(d.Text(55, 22, 1), "3");
}

TEST_F(TAppTest, MultipleChoiceNeedsFourRecords) {
    // 3 is the largest count that is refused. With 0 this notice also comes, not the one for an
    // empty file.
    for (int count : {3, 0}) {
        WriteVocabFile("kurz", count);
        StartOnDesktop({"KURZ"});
        auto& d = *d_;
        d.Alt('Q');
        EXPECT_TRUE(ScreenHas("mindestens vier Einträge umfassen.")) << d.Dump();
        d.Press(kbEnter);
        // Ends the program before the next round writes the same file again and starts a new one.
        d_.reset();
    }
}

TEST_F(TAppTest, AnEmptyFileShowsTheEmptyFileNotice) {
    WriteVocabFile("leer", 0);
    StartOnDesktop({"leer"});
    auto& d = *d_;
    // The file is open, so the notice about a missing file would be wrong here: having no file and
    // having no records are told apart.
    d.Alt('A');
    EXPECT_TRUE(ScreenHas("In die aktuelle Datei wurden noch keine Vokabeln eingegeben.")) << d.Dump();
    d.Press(kbEnter);
    // Entering vocabulary is allowed on an empty file.
    d.Alt('E');
    EXPECT_FALSE(ScreenHas("In die aktuelle Datei wurden")) << d.Dump();
    EXPECT_TRUE(ScreenHas("Vokabeln eingeben"));
}

TEST_F(TAppTest, EveryStandardRunTeachesTheLearningSchedule) {
    // The clock is fixed before the program starts, because the time of the answer goes into the
    // log and is compared to the minute.
    const TFixedNow now("2027-01-05T10:00");
    // With a single record the question is known, and one right answer finishes the run.
    WriteVocabFile("kurz", 1);
    StartOnDesktop({"KURZ"});
    auto& d = *d_;
    d.Alt('A');
    d.Press(kbEnter);  // the first half asked
    d.Type("house");
    d.Press(kbEnter);
    // The closing question comes only after some time has passed, so the clock is moved on by a
    // second.
    d.Advance(1000);
    EXPECT_TRUE(ScreenHas("Möchten Sie mit dem Lernen dieser Datei fortfahren?")) << d.Dump();
    // The log did not exist before. The first answer creates it with its heading, and a right
    // answer in this direction is entered as 1 and 3.
    EXPECT_EQ(ReadBytes(dir_ / "KURZ.LRN"), "# Lexomat Lernkartei 1\nR\t2027-01-05T10:00\t1\t3\tHaus\thouse\n");
}

TEST_F(TAppTest, TheLernkarteiNeedsAFileWithRecords) {
    StartOnDesktop();
    auto& d = *d_;
    d.Alt('J');
    EXPECT_TRUE(ScreenHas("Es wurde noch keine Vokabeldatei geöffnet.")) << d.Dump();
    // The first program must end before a second one can start with a file. Both states are
    // checked because each refusal depends on what is open.
    d_.reset();
    WriteVocabFile("kurz", 1);
    StartOnDesktop({"KURZ"});
    d_->Alt('J');
    EXPECT_TRUE(ScreenHas("Fällig in den nächsten 14 Tagen:")) << d_->Dump();
}

TEST_F(TAppTest, AMissingCommandLineFileIsIgnored) {
    // The unknown name brings up no error box that would stop the start, and the switch behind it
    // is still read.
    StartOnDesktop({"FEHLT", "/e"});
    EXPECT_EQ(d_->Text(9, 22, 15), "Keine geöffnet.");
    EXPECT_TRUE(screen::Shell.AltColour);
}

}  // namespace
}  // namespace app

// Menu bars, message windows, the progress bar, the critical-error row and the help on the
// headless screen.
#include <gtest/gtest.h>

#include <cctype>
#include <map>

#include "app/statusviews.h"
#include "app/syserror.h"
#include "fixture.h"
#include "screen/commands.h"
#include "screen/message.h"
#include "screen/progress.h"
#include "screen/shell.h"
#include "store/file_set.h"
#include "tv/controls/button.h"
#include "tv/controls/statictext.h"
#include "tv/cp437.h"
#include "tv/dialog.h"
#include "tv/keys.h"
#include "tv/program.h"

namespace app {
namespace {

using tv::operator""_cp;

using tv::kbEnter;
using tv::kbEsc;

// One title of a menu bar with the items expected in its box, in their order from top to bottom.
struct TSubMenuCheck {
    const char* title;
    std::vector<std::pair<const char*, const char*>> items;  // text, key text
};

// Clicks each title and finds each item beside its key text in the box, top to bottom.
void CheckMenuBar(tv::TTestDriver& d, const std::vector<TSubMenuCheck>& bar) {
    // The search for a title starts to the right of where the last one began, so titles that are
    // all there but in the wrong order fail as well.
    int lastColumn = -1;
    for (const TSubMenuCheck& sub : bar) {
        // The length is counted in screen cells, not in UTF-8 bytes: "≡" is three bytes but one
        // cell.
        const int length = static_cast<int>(tv::Utf8ToCp437(sub.title).size());
        int column = -1;
        for (int x = lastColumn + 1; x + length <= 80 && column < 0; ++x)
            if (d.Text(x, 0, length) == sub.title) column = x;
        // A failed ASSERT leaves only this helper. The calling test goes on with its next step.
        ASSERT_GT(column, lastColumn) << sub.title << d.Dump();
        lastColumn = column;
        d.Click(column, 0);
        int lastRow = 0;
        for (const auto& [text, keyText] : sub.items) {
            bool found = false;
            // Each item is looked for below the last one found, which checks the order. An item
            // that is not found leaves lastRow as it was, so the ones after it are still checked.
            for (int y = lastRow + 1; y < 24 && !found; ++y) {
                const std::string row = d.Row(y);
                const size_t at = row.find(text);
                found = at != std::string::npos && row.find(keyText, at) != std::string::npos;
                if (found) lastRow = y;
            }
            EXPECT_TRUE(found) << sub.title << ": " << text << " " << keyText << d.Dump();
        }
        d.Click(40, 12);  // outside: closes the menu
    }
}

void SwitchTo(tv::TTestDriver& d, uint16_t command) {
    // The command is queued as a broadcast, so the running program takes it from its event queue
    // like any other event and changes the bar itself.
    d.Call([command] { tv::TProgram::application->PutEvent(tv::TEvent::Command(tv::evBroadcast, command)); });
}

TEST_F(TAppTest, TheThreeMenuBars) {
    StartOnDesktop();
    auto& d = *d_;
    CheckMenuBar(
        d, {{"≡", {{"Copyright", "Alt-C"}}},
            {"Datei",
             {{"Datei öffnen", "Alt-O"},
              {"Neue Datei anlegen", "Alt-N"},
              {"Datei umbenennen", "Alt-U"},
              {"Dateien verknüpfen", "Alt-V"},
              {"Datei kopieren", "Alt-K"},
              {"Datei löschen", "Alt-L"},
              {"Programm beenden", "Alt-X"}}},
            {"Bearbeiten",
             {{"Vokabeln abfragen", "Alt-A"},
              {"Schnellabfrage", "Alt-F"},
              {"Multiple Choice", "Alt-Q"},
              {"Lernkartei", "Alt-J"},
              {"Vokabeln eingeben", "Alt-E"},
              {"Wörterbuch-Editor", "Alt-W"},
              {"Vokabelliste drucken", "Alt-R"}}},
            {"Hilfsmodule",
             {{"Vokabeln sortieren", "Alt-S"},
              {"Doppelte Vokabeln löschen", "Alt-T"},
              {"Datensatzlänge ändern", "Alt-Z"}}},
            {"Profil", {{"Farbpalette", "Alt-I"}, {"Druckerkonfiguration", "Alt-G"}, {"Systemeinstellungen", "Alt-Y"}}},
            {"Hilfe", {{"Index", "F1"}}}});

    // "Bearbeiten" is a title of the main bar only. Its absence shows that the bar was replaced
    // before the new titles are checked.
    SwitchTo(d, screen::cmUseEditorMenu);
    EXPECT_FALSE(RowHas(0, "Bearbeiten")) << d.Dump();
    CheckMenuBar(d, {{"≡", {{"Copyright", "Alt-C"}}},
                     {"Wörterbuch", {{"Drucken", "D"}, {"Speichern", "P"}, {"Schließen", "ESC"}}},
                     {"Datensatz",
                      {{"Anzeigen", "A"},
                       {"Suchen", "S"},
                       {"Weitersuchen", "W"},
                       {"Hinzufügen", "H"},
                       {"Editieren", "E"},
                       {"Löschen", "L"},
                       {"Kopieren", "K"}}},
                     {"Fenster", {{"Größe/Verschieben", "F4"}, {"Vollbild", "F5"}}}});

    SwitchTo(d, screen::cmUseQueryMenu);
    CheckMenuBar(d, {{"≡", {{"Copyright", "Alt-C"}}},
                     {"Abfragen",
                      {{"Optionen", "ALT-O"},
                       {"Reihenfolge", "ALT-R"},
                       {"Korrektur", "ALT-K"},
                       {"Sonderzeichen", "F9"},
                       {"Beenden", "ESC"}}}});

    SwitchTo(d, screen::cmUseMainMenu);
    EXPECT_TRUE(RowHas(0, "Hilfsmodule"));
}

TEST_F(TAppTest, SpaceBarInTheOtherMenuBars) {
    StartOnDesktop();
    auto& d = *d_;
    // In the editor's bar Alt-D opens "Datensatz" (a title comes before the item "Drucken").
    SwitchTo(d, screen::cmUseEditorMenu);
    d.Press(tv::kbSpace);
    // "Anzeigen" is an item of "Datensatz" and not of "Wörterbuch", so it tells which of the two
    // menus has opened.
    EXPECT_TRUE(ScreenHas("Anzeigen")) << d.Dump();
    d.Press(kbEsc);
    d.Press(kbEsc);
    // The query bar has no title with D: nothing opens, and no question comes.
    SwitchTo(d, screen::cmUseQueryMenu);
    d.Press(tv::kbSpace);
    // "Optionen" would show if "Abfragen" had opened, and "Bestätigung" is the title of the quit
    // question.
    EXPECT_FALSE(ScreenHas("Optionen")) << d.Dump();
    EXPECT_FALSE(ScreenHas("Bestätigung"));
}

TEST_F(TAppTest, MenuSwitchesKeepOneTickingClockInFront) {
    StartOnDesktop();
    auto& d = *d_;
    // Two switches in a row: a bar that brought its own clock, or that was put in front of the
    // existing one, would show in the count or in the order below.
    SwitchTo(d, screen::cmUseEditorMenu);
    SwitchTo(d, screen::cmUseMainMenu);
    int clocks = 0;
    bool inFront = false;
    d.Call([&] {
        for (const auto& view : tv::TProgram::application->Children())
            if (dynamic_cast<TClockView*>(view.get()) != nullptr) ++clocks;
        // The last child is the frontmost view. A clock further down the list could be covered by
        // the menu bar.
        inFront = dynamic_cast<TClockView*>(tv::TProgram::application->Children().back().get()) != nullptr;
    });
    EXPECT_EQ(clocks, 1);
    EXPECT_TRUE(inFront);
    // "hh:mm:ss" and a blank.
    auto isTime = [](const std::string& text) {
        // In the shape a 0 stands for any digit, while the colons and the final blank must match
        // as they are. The nine characters fill columns 71 to 79.
        const std::string shape = "00:00:00 ";
        if (text.size() != shape.size()) return false;
        for (size_t i = 0; i < shape.size(); ++i)
            if (shape[i] == '0' ? !std::isdigit(static_cast<unsigned char>(text[i])) : text[i] != shape[i])
                return false;
        return true;
    };
    const std::string before = d.Text(71, 0, 9);
    EXPECT_TRUE(isTime(before)) << d.Dump();
    // One second of the driver's time is enough to change the text, whatever the time was before.
    d.Advance(1000);
    const std::string after = d.Text(71, 0, 9);
    EXPECT_TRUE(isTime(after)) << after;
    EXPECT_NE(before, after);
}

TEST_F(TAppTest, ProgressBarFigures) {
    StartOnDesktop();
    auto& d = *d_;
    // The window owns the bar, and the desktop owns the window after the move. This pointer is
    // only borrowed and holds as long as the window stays open.
    screen::TProgressBar* bar = nullptr;
    d.Call([&] {
        // Desktop row 8 is screen row 9, as the menu bar takes row 0. The bar at 2, 2 inside the
        // window therefore covers columns 19 to 59 of screen row 11, which are the 41 cells
        // counted below.
        auto window = std::make_unique<tv::TDialog>(screen::DeskRect(17, 8, 45, 5), ""_cp);
        bar = window->Insert(std::make_unique<screen::TProgressBar>(tv::TRect(2, 2, 43, 3), 1000));
        tv::TProgram::deskTop->Insert(std::move(window));
    });
    // 1000 items over 41 cells, rounded down: 1000 / 41 = 24 items for a cell.
    EXPECT_EQ(bar->step, 24);
    auto filledCells = [&] {
        int cells = 0;
        // 0xDB is the full block of code page 437.
        for (int x = 19; x < 60; ++x) cells += d.Char(x, 11) == 0xDB;
        return cells;
    };
    struct Case {
        uint16_t current;
        int filled;
    } cases[] = {{23, 0}, {239, 9}, {240, 10}, {1000, 40}};
    // A cell fills only when its step is complete: 239 / 24 gives 9 and 240 / 24 gives 10. At the
    // end 1000 / 24 would give 41, but the bar stops at 40.
    for (const Case& c : cases) {
        d.Call([&] { bar->Update(c.current); });
        EXPECT_EQ(filledCells(), c.filled) << c.current << d.Dump();
    }
    // The 41st cell stays blank even at the end, and the 40th, in column 58, is the last one
    // filled.
    EXPECT_EQ(d.Char(59, 11), ' ');
    EXPECT_EQ(d.Text(58, 11, 1), "█");
}

TEST_F(TAppTest, ProgressBarForFewItemsStillEnds) {
    StartOnDesktop();
    // Ten items over 41 cells would give a step of 0, by which nothing can be divided, so the step
    // is at least 1. The bar then ends at 10 cells and does not reach its full width. It also has
    // no window here, so Update must work without one.
    screen::TProgressBar bar(tv::TRect(0, 0, 41, 1), 10);
    EXPECT_EQ(bar.step, 1);
    d_->Call([&] { bar.Update(10); });
    EXPECT_EQ(bar.filled, 10);
}

TEST_F(TAppTest, MessageWindowPlacesFourButtons) {
    StartOnDesktop();
    auto& d = *d_;
    // The window is still open when Call returns, and the result is written only after a button
    // has closed it. The variable is captured by reference and has to live until then.
    uint16_t result = 0;
    d.Call([&] {
        result = screen::MessageWindow(
            screen::DeskRect(10, 5, 60, 8), tv::Centred("Frage"_cp),
            screen::mfWarning | screen::mfYesButton | screen::mfNoButton | screen::mfOKButton | screen::mfCancelButton,
            tv::bfNormal, 0);
    });
    EXPECT_TRUE(RowHas(6, "Achtung")) << d.Dump();
    // The buttons start twelve columns apart, at 16, 28, 40 and 52, in the fixed order Ja, Nein,
    // Ok, Abbruch.
    EXPECT_NE(d.Text(16, 11, 10).find("Ja"), std::string::npos) << d.Dump();
    EXPECT_NE(d.Text(28, 11, 10).find("Nein"), std::string::npos);
    EXPECT_NE(d.Text(40, 11, 10).find("Ok"), std::string::npos);
    EXPECT_NE(d.Text(52, 11, 11).find("Abbruch"), std::string::npos);
    // The cells between the frame and the first button are blank, so the row of buttons does not
    // start further left.
    EXPECT_EQ(d.Text(11, 11, 5), "     ");
    // The focus begins on "Ja", so one Tab reaches "Nein" and Enter must return cmNo.
    d.Press(tv::kbTab);
    d.Press(kbEnter);  // the second button
    EXPECT_EQ(result, tv::cmNo);
}

// A focused button, its hot letter, the dialog's text.
const std::map<uint8_t, char> kOkColours = {{0x2F, 'J'}, {0x2E, 'h'}, {0x70, '.'}};

TEST_F(TAppTest, ANoticeShowsItsDefaultButtonFocusedAtOnce) {
    StartOnDesktop();
    auto& d = *d_;
    // Laid out like the notice of a command still to come: 52 x 7 at desktop 14, 6.
    d.Call([] {
        screen::MessageWindow(screen::DeskRect(14, 6, 52, 7),
                              tv::Centred("Diese Funktion ist noch nicht verfügbar."_cp),
                              screen::mfInformation | screen::mfOKButton, tv::bfDefault, tv::hcNoContext);
    });
    // Ten cells of the button row: nine of the button in the focused colours, with the hot letter
    // in the fourth, and one of the dialog behind it.
    EXPECT_EQ(d.ColourMap(tv::TRect(35, 11, 45, 12), kOkColours), "JJJhJJJJJ.\n") << d.Dump();
}

TEST_F(TAppTest, ErrorWindowHasNoTitleAndEscCancels) {
    StartOnDesktop();
    auto& d = *d_;
    uint16_t result = 0;
    d.Call([&] {
        result = screen::MessageWindow(screen::DeskRect(20, 5, 40, 7), tv::Centred("Fehler"_cp),
                                       screen::mfError | screen::mfOKButton, tv::bfDefault, 0);
    });
    // Between the close icon and the corner the frame line has no title.
    std::string top;
    // The window covers columns 20 to 59 and its close icon ends in column 24. That leaves the 34
    // cells from 25 to 58 before the corner.
    for (int i = 0; i < 34; ++i) top += "═";
    EXPECT_EQ(d.Text(25, 6, 34), top) << d.Dump();
    EXPECT_TRUE(RowHas(8, "Fehler"));
    d.Press(kbEsc);
    // Esc returns cmCancel although the window has only an "Ok" button, so callers must be ready
    // for a result that no button stands for.
    EXPECT_EQ(result, tv::cmCancel);
}

TEST_F(TAppTest, CriticalErrorInTheBottomRow) {
    StartOnDesktop();
    auto& d = *d_;
    int result = -1;
    // Drives are counted from 0, so 1 is drive B. The handler does not return before a key comes,
    // which is why the result is looked at twice below.
    d.Call([&] { result = SysErrorHandler(tv::seNotReady, 1); });
    // The message with its leading blank is 41 cells long and is padded with 14 more to column 55,
    // where the prompt begins. Together they cover the whole row, so nothing of the status line
    // shows through.
    EXPECT_EQ(d.Text(0, 24, 55), " Diskette in Laufwerk B ist nicht bereit." + std::string(14, ' ')) << d.Dump();
    EXPECT_EQ(d.Text(55, 24, 25), "Neuer Versuch: Leertaste ");
    EXPECT_EQ(d.Attr(0, 24), 0x7F);
    EXPECT_EQ(d.Attr(79, 24), 0x7F);
    EXPECT_EQ(result, -1);  // waits for a key
    d.Press(tv::kbSpace);
    // 0 means that the operation is to be tried again. The case for drive A below ends with 1,
    // which gives up.
    EXPECT_EQ(result, 0);
    // The status line is drawn again once the error row has gone.
    EXPECT_TRUE(RowHas(24, "F1 Hilfe")) << d.Dump();
    // The key stays for the program: the space bar opened the menu.
    EXPECT_TRUE(ScreenHas("Datei öffnen"));
}

TEST_F(TAppTest, CriticalErrorDropsWhatWasTypedAheadAndWaitsForAKey) {
    StartOnDesktop();
    auto& d = *d_;
    int result = -1;
    d.Call([&] {
        // The key is in the queue before the handler starts. If it were kept, it would answer the
        // error at once and then bring up the quit question.
        tv::TProgram::application->PutEvent(tv::TEvent::Key(tv::kbAltX));  // typed before the error
        result = SysErrorHandler(tv::seNotReady, 1);
    });
    d.Click(40, 12);
    d.Advance(5000);
    EXPECT_EQ(result, -1) << "neither a click nor time answers";
    // A key other than the space bar named in the prompt answers as well.
    d.Type("x");
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(RowHas(7, "Bestätigung")) << "the Alt-X typed ahead is gone" << d.Dump();
}

TEST_F(TAppTest, CriticalErrorOnDriveAGivesUpSilently) {
    StartOnDesktop();
    int result = -1;
    d_->Call([&] { result = SysErrorHandler(tv::seNotReady, 0); });
    // The result is there as soon as Call returns: for drive 0 no row is shown and no key is
    // awaited.
    EXPECT_EQ(result, 1);
    EXPECT_EQ(store::State.DataPath, dir_.string() + "/DATEIEN/");
    EXPECT_TRUE(RowHas(24, "F1 Hilfe"));
}

TEST_F(TAppTest, HelpOnTheDesktopAndInADialog) {
    // The help file is put in place before the program starts. The last test of this file leaves
    // this step out on purpose.
    InstallHelpFile();
    StartOnDesktop();
    auto& d = *d_;
    d.Press(tv::kbF1);
    EXPECT_TRUE(RowHas(3, "Hilfe")) << d.Dump();  // 75 x 18 at desktop 2, 2
    EXPECT_EQ(d.Text(2, 3, 1), "╔");
    EXPECT_TRUE(RowHas(4, "Inhalt der Hilfe"));  // the desktop has no context: the index
    d.Press(tv::kbF1);                           // ignored while the help is open
    // A single Esc must bring the desktop back. If the second F1 had opened another help window,
    // "Hilfe" would still stand in row 3.
    d.Press(kbEsc);
    EXPECT_FALSE(RowHas(3, "Hilfe")) << d.Dump();
    EXPECT_TRUE(RowHas(7, "Aktivieren Sie die Menüleiste"));

    // F1 takes the topic from the view that has the focus: the quit question brings its own topic,
    // while the desktop falls back to the index.
    d.Alt('X');
    d.Press(tv::kbF1);
    EXPECT_TRUE(RowHas(3, "Hilfe")) << d.Dump();
    EXPECT_TRUE(ScreenHas("Programm beenden (Alt-X)"));  // the quit question's topic
    d.Press(kbEsc);
    // Back in the quit question.
    EXPECT_TRUE(RowHas(7, "Bestätigung")) << d.Dump();
    // The question has to take keys again after the help has closed. Its "Nein" leaves the program
    // running.
    d.Press(tv::CharKeyCode('n'));
    EXPECT_FALSE(d.Finished());
}

TEST_F(TAppTest, HelpFromAnOpenMenuStandsInFrontOfTheMenuBox) {
    InstallHelpFile();
    StartOnDesktop();
    auto& d = *d_;
    // Alt-D opens the menu with its first item highlighted, and the help topic follows the
    // highlighted item.
    d.Alt('D');
    d.Press(tv::kbF1);  // on "Datei öffnen"
    EXPECT_TRUE(ScreenHas("Datei öffnen (Alt-O)")) << d.Dump();
    // Row 4 is just below the top edge of the help window, whose left side is in column 2. The
    // open menu box reaches into the same rows, so a wrong drawing order would show here.
    EXPECT_EQ(d.Text(2, 4, 1), "║");  // the help window's frame ...
    EXPECT_NE(d.Text(4, 4, 1), "│");  // ... and no menu box border over it
    d.Press(kbEsc);
    EXPECT_TRUE(ScreenHas("Neue Datei anlegen")) << d.Dump();  // the menu is still open
}

TEST_F(TAppTest, HelpWithoutTheHelpFile) {
    StartOnDesktop();
    auto& d = *d_;
    d.Press(tv::kbF1);
    // Without the file F1 still answers, with a notice that names it, and Enter leads back to an
    // unchanged desktop.
    EXPECT_TRUE(ScreenHas("Die Datei 'HILFE.LXM' konnte nicht gefunden werden.")) << d.Dump();
    EXPECT_TRUE(RowHas(6, "Achtung"));  // 70 x 7 at desktop 5, 5
    // Its "Ok" is drawn focused at once.
    EXPECT_EQ(d.ColourMap(tv::TRect(35, 10, 45, 11), kOkColours), "JJJhJJJJJ.\n") << d.Dump();
    d.Press(kbEnter);
    EXPECT_FALSE(ScreenHas("HILFE.LXM"));
    EXPECT_TRUE(RowHas(7, "Aktivieren Sie die Menüleiste"));
}

}  // namespace
}  // namespace app

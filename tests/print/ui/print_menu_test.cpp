/*
 * Drives the print menu end to end on a headless screen: key presses go in, and the checks read
 * the screen text, the bytes that reached the printer port and the global state afterwards. The
 * fixture binds LEXOMAT_LPT1 to a file or a shell command and hooks tv::SysErrorFunc, which
 * records printer problems in static members. The menu runs inside d.Call, and `ended` turns true
 * only when the called function has returned, so a test opens the menu, presses keys and asserts
 * `ended` before it trusts the output. Stores, settings and print options are globals, hence SetUp
 * sets them anew for each test.
 */
#include "print/ui/print_menu.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "editor/editor_state.h"
#include "print/list_print.h"
#include "print/printer_def.h"
#include "screen/shell.h"
#include "settings/profile.h"
#include "store/file_set.h"
#include "store/open_set.h"
#include "store/records.h"
#include "tests/platform/scratch_dir.h"
#include "tv/headless/driver.h"
#include "tv/keys.h"
#include "tv/program.h"
#include "tv/syserror.h"

namespace print {
namespace {

using tv::TTestDriver;

// Expected start of a printout. It opens with the bytes 1C 40, the default InitCode, and names the
// file and both languages as SetUp puts them into the state, so a change there has to be followed
// here.
const std::string kTitleBlock =
    "\x1C\x40\x1B\x32\x12\x1B\x50\x1B\x45" + std::string(27, ' ') + "\"TEST\" (Deutsch/Englisch)\r\n\x1B\x46\r\n \r\n";

// Callers pad both terms to five characters themselves, as in "dog  ": the trailing blanks are
// part of the output. A record is thus 34 + 5 + 2 + 5 characters and a line end, 48 bytes.
std::string Record(const char* first, const char* second) {
    return std::string(34, ' ') + first + "  " + second + "\r\n";
}

// The file TEST (three records, term length 5) open in a scratch data path, printer port
// LPT1 bound to a file or what the test sets; the printer problems the port reports are
// counted, with the probe flag they came with.
class PrintMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        // At its default: a printer command that ends early must fail the write, not end us.
        previousPipe = std::signal(SIGPIPE, SIG_DFL);
        // TEST.INF holds the count, the language and the term length; TEST.DAT has no separators,
        // so a record is two terms of five bytes, "Hunde" and "dog  ". The count and length must
        // agree with CurrentFile below.
        WriteBytes(data / "TEST.INF", "3\r\nEnglisch\r\n5\r\n");
        WriteBytes(data / "TEST.DAT", "Hundedog  Katzecat  Hausehouse");
        store::State.DataPath = data.Path();
        store::State.CurrentFile = {3, "Englisch", 5, "TEST"};
        store::State.HasContext = false;
        settings::State.Profile.PrinterPort = 0;
        settings::State.Profile.MotherTongue = "Deutsch";
        settings::State.SoundOn = false;
        editor::Editor.HitListActive = false;
        PrinterDef = TPrinterDef();
        PrintOptions = TPrintOptions();
        ::setenv("LEXOMAT_LPT1", printout.c_str(), 1);
        problems = 0;
        // The handler below captures nothing, so it reaches the screen of the running test through
        // this static pointer.
        current = this;
        tv::SysErrorFunc = [](int16_t code, uint8_t) {
            EXPECT_EQ(code, tv::seDeviceError);
            ++problems;
            // The printing window: 44 x 7 at desktop row 6, centred.
            const TTestDriver& screen = current->d;
            // Screen rows are one more than desktop rows: row 7 is the window's top border, rows 9
            // and 11 its two lines of text. They are read now because the window is gone once
            // printing ends.
            windowAtProblem = screen.Text(18, 7, 44) + "\n" + screen.Text(18, 9, 44) + "\n" + screen.Text(18, 11, 44);
            // Copied at the moment of the problem, since the flag is off again by the time a test
            // can look.
            probeProblem = screen::Shell.PrinterProbe;
            return screen::Shell.PrinterProbe ? 1 : 0;
        };
    }
    void TearDown() override {
        std::signal(SIGPIPE, previousPipe);
        ::unsetenv("LEXOMAT_LPT1");
        tv::SysErrorFunc = nullptr;
    }
    // Comes back while the menu still waits for keys. `ended` is not reset here, so a test that
    // opens the menu twice has to clear it in between.
    void Open() {
        d.Call([this] {
            PrintFileList();
            ended = true;
        });
    }

    TScratchSettingsHome home;
    TScratchDir data;
    const std::string printout = data / "drucker.prn";
    static inline PrintMenuTest* current = nullptr;
    static inline std::string windowAtProblem;
    static inline int problems = 0;
    static inline bool probeProblem = false;
    bool ended = false;
    void (*previousPipe)(int) = SIG_DFL;
    // Declared last on purpose: the application starts when the other members exist and is
    // destroyed before them, so neither `ended` nor the scratch directories vanish under it.
    TTestDriver d{[] {
        tv::TApplication app;
        app.Run();
    }};
};

TEST_F(PrintMenuTest, PrintsTheFileToThePortAndClosesItAgain) {
    Open();
    // 54 x 15 at column 13, desktop row 2.
    EXPECT_NE(d.Text(13, 3, 54).find("Druckmenü"), std::string::npos) << d.Dump();
    EXPECT_NE(d.Row(5).find("Anordnung"), std::string::npos);
    EXPECT_NE(d.Row(13).find("[ ] Kontextzeilen drucken"), std::string::npos) << d.Dump();
    // The first Enter accepts the menu, the second one the prompt to get the printer ready.
    d.Press(tv::kbEnter);
    ASSERT_NE(d.Dump().find("Bitte machen Sie Ihren Drucker bereit."), std::string::npos) << d.Dump();
    d.Press(tv::kbEnter);
    ASSERT_TRUE(ended) << d.Dump();
    EXPECT_EQ(ReadBytes(printout), kTitleBlock + Record("Hunde", "dog  ") + Record("Katze", "cat  ") +
                                       Record("Hause", "house") + "\x0C\r\n");
    EXPECT_EQ(problems, 0);
    EXPECT_FALSE(store::State.DatFile.IsOpen());
    EXPECT_EQ(d.Dump().find("gedruckt"), std::string::npos) << "the printing window is gone";
}

TEST_F(PrintMenuTest, FromTheEditorTheHitListIsPrintedWithTheFilesLeftOpen) {
    store::TOpenSet set(platform::TFile::TMode::Read);
    store::CreatePositionList();
    // The list holds record numbers in hit order, so record 3 is printed before record 1 and
    // record 2 not at all. ListCount must match the number of positions written.
    store::WritePosition(1, 3);
    store::WritePosition(2, 1);
    editor::Editor.HitListActive = true;
    editor::Editor.ListCount = 2;
    d.Call([this] {
        PrintMenu();
        ended = true;
    });
    d.Press(tv::kbEnter);
    d.Press(tv::kbEnter);
    ASSERT_TRUE(ended) << d.Dump();
    EXPECT_EQ(ReadBytes(printout), kTitleBlock + Record("Hause", "house") + Record("Hunde", "dog  ") + "\x0C\r\n");
    // `set` opened the files before the menu ran; printing from the editor must not close what it
    // did not open.
    EXPECT_TRUE(store::State.DatFile.IsOpen());
    store::DropPositionList();
}

TEST_F(PrintMenuTest, CancelledMenuOrPromptPrintsNothingAndChoicesStay) {
    Open();
    d.Press(tv::CharKeyCode('u'));  // one above the other
    d.Press(tv::kbEsc);
    ASSERT_TRUE(ended);
    // Choices reach PrintOptions when the menu is accepted, not when they are made. The second
    // half shows the other side: after Alt-O they stay, even though Esc at the printer prompt
    // stops the printout.
    EXPECT_EQ(PrintOptions.Arrangement, 0) << "cancelled choices are not kept";
    ended = false;
    Open();
    d.Alt('u');
    d.Alt('e');
    d.Alt('o');
    ASSERT_NE(d.Dump().find("Drucker bereit"), std::string::npos) << d.Dump();
    d.Press(tv::kbEsc);
    ASSERT_TRUE(ended);
    EXPECT_FALSE(Exists(printout));
    EXPECT_EQ(PrintOptions.Arrangement, 1);
    EXPECT_EQ(PrintOptions.LineSpacing, 1);
}

TEST_F(PrintMenuTest, SingleSheetsAskForTheNextOneAndCancelStopsAtOnce) {
    // The title block takes three lines, which leaves 5 - 3 = 2 lines for records.
    PrinterDef.LinesPerPage = "5";  // two records a sheet
    Open();
    d.Alt('z');
    d.Press(tv::kbEnter);
    d.Press(tv::kbEnter);
    ASSERT_NE(d.Dump().find("Bitte legen Sie ein neues Blatt ein."), std::string::npos) << d.Dump();
    d.Press(tv::kbEsc);
    ASSERT_TRUE(ended);
    // The finished sheet still gets its form feed, and the third record is never sent.
    EXPECT_EQ(ReadBytes(printout), kTitleBlock + Record("Hunde", "dog  ") + Record("Katze", "cat  ") + "\x0C\r\n");
}

TEST_F(PrintMenuTest, ADamagedFileEndsThePrintoutWithItsNotice) {
    WriteBytes(data / "TEST.DAT", "Hundedog  Katzecat  ");  // one record short
    Open();
    d.Press(tv::kbEnter);
    d.Press(tv::kbEnter);
    EXPECT_NE(d.Dump().find("beschädigt"), std::string::npos) << d.Dump();
    EXPECT_EQ(d.Dump().find("gedruckt"), std::string::npos) << "the printing window has gone";
    d.Press(tv::kbEnter);
    ASSERT_TRUE(ended);
    // Both whole records are out before the third read fails; unlike a cancelled printout, this
    // one ends without a form feed.
    EXPECT_EQ(ReadBytes(printout), kTitleBlock + Record("Hunde", "dog  ") + Record("Katze", "cat  "));
    EXPECT_FALSE(store::State.DatFile.IsOpen());
}

TEST_F(PrintMenuTest, ContextLinesWithoutTheirCodesAreRefused) {
    WriteBytes(data / "TEST.IDX", std::string(6, '\0'));
    WriteBytes(data / "TEST.KON", "");
    store::State.HasContext = true;
    PrinterDef.InitCode = "";
    Open();
    d.Alt('k');
    d.Alt('o');
    // The refusal comes after the menu is accepted but before the port is opened, which is why no
    // output file may exist afterwards.
    EXPECT_NE(d.Dump().find("Das Ausdrucken der Kontextzeilen ist nur möglich"), std::string::npos) << d.Dump();
    d.Press(tv::kbEnter);
    ASSERT_TRUE(ended);
    EXPECT_FALSE(Exists(printout));
    EXPECT_FALSE(store::State.IdxFile.IsOpen());
}

TEST_F(PrintMenuTest, APrinterThatCannotBeReachedIsAProblemOfTheProbe) {
    struct TCase {
        const char* what;
        std::string destination;
        const char* ports;
        std::optional<bool> duringProbe;  // nothing: either, as the command's timing falls
    };
    // The first three destinations fail as soon as they are tried. The fourth command swallows
    // everything and fails only at its end, so the problem comes after the probe. The third case
    // names a file that would work, which leaves LEXOMAT_PARALLEL_PORTS as the only reason to
    // fail.
    for (const TCase& c :
         {TCase{"a directory", data.Path(), nullptr, true},
          TCase{"a command that is missing", "|lexomat-kein-drucker", nullptr, true},
          TCase{"a port the system lacks", printout, "0", true},
          TCase{"a command that takes the printout and fails", "|sh -c 'cat >/dev/null; exit 3'", nullptr, false},
          TCase{"a command that ends before it reads", "|sh -c 'exit 4'", nullptr, std::nullopt}}) {
        SCOPED_TRACE(c.what);
        ::setenv("LEXOMAT_LPT1", c.destination.c_str(), 1);
        if (c.ports) ::setenv("LEXOMAT_PARALLEL_PORTS", c.ports, 1);
        // The handler only ever adds to this static counter, so each case starts it from zero.
        problems = 0;
        ended = false;
        Open();
        d.Press(tv::kbEnter);
        d.Press(tv::kbEnter);
        ASSERT_TRUE(ended) << d.Dump();
        EXPECT_EQ(problems, 1);
        std::string top;
        // Appended piece by piece because the character takes several bytes in UTF-8. With both
        // corners the 42 make the window's 44 columns, and the text rows add up alike: 9 + 24 + 9
        // and 12 + 18 + 12.
        for (int i = 0; i < 42; ++i) top += "═";
        EXPECT_EQ(windowAtProblem, "╔" + top + "╗\n" + "║" + std::string(9, ' ') + "Die Datei wird gedruckt." +
                                       std::string(9, ' ') + "║\n║" + std::string(12, ' ') + "Abbruch mit 'ESC'!" +
                                       std::string(12, ' ') + "║");
        if (c.duringProbe) {
            EXPECT_EQ(probeProblem, *c.duringProbe);
        }
        EXPECT_FALSE(screen::Shell.PrinterProbe);
        ::unsetenv("LEXOMAT_PARALLEL_PORTS");
    }
    EXPECT_FALSE(Exists(printout));
}

TEST_F(PrintMenuTest, AtAPrinterCommandThatKeepsThePrintoutWaitingEscStopsWithinOneRecord) {
    // Far more than a pipe holds; the command reads nothing for a while, so the printout
    // waits in a write, and Esc comes meanwhile.
    constexpr uint32_t kRecords = 2000;
    constexpr uint32_t kPerPage = 63;
    std::string dat;
    // Identical records let the whole expected printout be rebuilt from their number alone. At 48
    // bytes each, 2000 of them make 96,000 bytes.
    for (uint32_t k = 0; k < kRecords; ++k) dat += "Hundedog  ";
    WriteBytes(data / "TEST.DAT", dat);
    WriteBytes(data / "TEST.INF", std::to_string(kRecords) + "\r\nEnglisch\r\n5\r\n");
    store::State.CurrentFile.RecordCount = kRecords;
    ::setenv("LEXOMAT_LPT1", ("|sh -c 'sleep 0.5; exec cat >" + printout + "'").c_str(), 1);
    Open();
    d.Press(tv::kbEnter);
    // Esc needs a thread of its own, as this one is busy with the Enter that starts the printing.
    // Its 200 ms fall within the command's sleep of 500 ms.
    std::thread person([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        d.Press(tv::kbEsc);
    });
    d.Press(tv::kbEnter);
    person.join();
    ASSERT_TRUE(ended) << d.Dump();
    EXPECT_EQ(problems, 0);
    const std::string got = ReadBytes(printout);
    const std::string record = Record("Hunde", "dog  ");
    ASSERT_TRUE(got.starts_with(kTitleBlock));
    ASSERT_TRUE(got.ends_with("\x0C\r\n"));
    // The 3 stands for the form feed and its line end. The division drops any remainder, but the
    // comparison below rebuilds the full text, so half a record would still fail.
    const size_t records = (got.size() - kTitleBlock.size() - 3) / record.size();
    EXPECT_EQ(
        got, kTitleBlock + [&] {
            std::string all;
            for (size_t i = 0; i < records; ++i) all += record;
            return all;
        }() + "\x0C\r\n");
    EXPECT_LT(records, kRecords);
    // A stop after the first page leaves 63 + 1 = 64 records, one after ten pages 631; both give
    // 1.
    EXPECT_EQ(records % kPerPage, 1u) << records
                                      << ": Esc is looked for after each page sent, and that record is the last";
}

}  // namespace
}  // namespace print

// What a learner meets across the features: the sets on disk stay whole however a feature
// is left.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fixture.h"
#include "tests/platform/scratch_dir.h"
#include "tests/support/tmux_pane.h"
#include "tv/keys.h"

namespace app {
namespace {

namespace fs = std::filesystem;

int InfCount(const fs::path& inf) {
    int count = -1;
    std::ifstream(inf) >> count;
    return count;
}

class TJourneyTest : public TAppTest {};

// The program can end while the entry dialog is open (the terminal closes, a signal, a
// crash): NAME.INF must already hold every record NAME.DAT holds.
TEST_F(TJourneyTest, TypedRecordsAreInTheDescriptionWhileTheEntryDialogIsOpen) {
    WriteVocabFile("worte", 2);
    StartOnDesktop({"worte"});
    d_->Alt('e');
    ASSERT_TRUE(ScreenHas("Vokabeln eingeben")) << d_->Dump();
    for (const char* term : {"Maus", "mouse", "", "Igel", "hedge", ""}) {
        d_->Type(term);
        d_->Press(tv::kbEnter);
    }
    ASSERT_TRUE(ScreenHas("Vokabeln eingeben")) << d_->Dump();
    EXPECT_EQ(fs::file_size(dir_ / "worte.dat"), 4u * 10u);
    EXPECT_EQ(InfCount(dir_ / "worte.inf"), 4);

    d_->Press(tv::kbEsc);
    EXPECT_EQ(InfCount(dir_ / "worte.inf"), 4);
}

// A context index naming a line NAME.KON does not hold is reported when the set is opened:
// no feature meets it later (a query would read the missing line).
TEST_F(TJourneyTest, AContextIndexBeyondItsLinesIsADamagedSet) {
    WriteVocabFile("worte", 2);
    const unsigned char idx[] = {0, 0, 9, 0};
    std::ofstream(dir_ / "worte.idx", std::ios::binary).write(reinterpret_cast<const char*>(idx), sizeof idx);
    WriteBytes(dir_ / "worte.kon", std::string(181, ' '));
    Start({"worte"});
    d_->Press(tv::kbEnter);  // the about box
    for (int i = 0; i < 3; ++i) d_->Press(tv::kbEsc);
    d_->Alt('a');
    d_->Press(tv::kbEnter);
    d_->Press(tv::kbEnter);
    EXPECT_TRUE(RowHas(22, "Keine geöffnet")) << d_->Dump();
}

// The program ends (the terminal closes, a signal) while multiple choice runs or the editor
// shows a hit list: the position list NAME.$$$ goes with it.
TEST_F(TJourneyTest, EndingTheProgramErasesAnOpenPositionList) {
    const struct {
        const char* name;
        void (*open)(tv::TTestDriver&);
    } cases[] = {
        {"multiple choice",
         [](tv::TTestDriver& d) {
             d.Alt('q');
             d.Press(tv::kbEnter);
         }},
        {"editor hit list",
         [](tv::TTestDriver& d) {
             d.Alt('w');
             d.Type("Haus");
             d.Press(tv::kbEnter);
             d.Press(tv::kbEnter);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteVocabFile("worte", 4);
        StartOnDesktop({"worte"});
        c.open(*d_);
        ASSERT_TRUE(fs::exists(dir_ / "WORTE.$$$")) << d_->Dump();
        d_.reset();
        EXPECT_FALSE(fs::exists(dir_ / "WORTE.$$$"));
    }
}

// A run ended on the spot (kill -9, a power cut) leaves its work files and a replacement
// past its commit point: the next start completes the set and clears the rest before
// anything reads the data path.
TEST_F(TJourneyTest, AStartPutsRightWhatAnEndedRunLeft) {
    WriteBytes(dir_ / "WORTE.INF", "3\r\nEnglisch\r\n5\r\n");
    WriteBytes(dir_ / "WORTE.DAT", "Haus houseHaus houseBaum tree ");
    WriteBytes(dir_ / "WORTE.NEW", "INF\r\nDAT\r\n");
    WriteBytes(dir_ / "WORTE.INF.NEW", "2\r\nEnglisch\r\n5\r\n");
    WriteBytes(dir_ / "WORTE.DAT.NEW", "Haus houseBaum tree ");
    for (const char* work :
         {"WORTE.$$$", "DATA.$$$", "INDEX.$$$", "SORT_IDX.$$$", "SOWRK.$$$", "$$$.DAT", "WORTE.INF.Ab12Cd"})
        WriteBytes(dir_ / work, "work");
    StartOnDesktop({"WORTE"});
    EXPECT_TRUE(RowHas(22, "Datensätze: 2")) << d_->Dump();
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir_)) left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    std::erase_if(left, [](const std::string& name) { return name.ends_with(".LCK"); });
    EXPECT_EQ(left, (std::vector<std::string>{"WORTE.DAT", "WORTE.INF"}));
}

// The same in the real terminal: the window is closed (SIGHUP) while the entry dialog is open.
TEST(TJourneyEndToEnd, ClosingTheTerminalDuringEntryLeavesAWholeSet) {
    if (!e2e::HaveTmux()) GTEST_SKIP() << "tmux is missing";
    e2e::TPane pane("entryhup");
    WriteBytes(pane.Dir() / "WORTE.INF", "2\r\nEnglisch\r\n5\r\n");
    WriteBytes(pane.Dir() / "WORTE.DAT", "Haus houseBaum tree ");
    const fs::path program = fs::path(LEXOMAT_BINARY_DIR) / "app" / "lexomat";
    pane.Run("LEXOMAT_HOME=. " + e2e::Quote(program) + " WORTE", 80, 25, {"LEXOMAT_HOME="});
    ASSERT_TRUE(pane.Shows("Copyright")) << pane.Capture();
    pane.Keys("Enter");
    ASSERT_TRUE(pane.Shows("WORTE (Englisch)")) << pane.Capture();
    pane.Keys("Escape");
    pane.Keys("M-e");
    ASSERT_TRUE(pane.Shows("Vokabeln eingeben")) << pane.Capture();
    pane.Keys("Maus Enter mouse Enter Enter");
    ASSERT_TRUE(e2e::WaitFor([&] { return fs::file_size(pane.Dir() / "WORTE.DAT") == 30; })) << pane.Capture();

    const std::string child = e2e::Shell("pgrep -P " + pane.Format("#{pane_pid}") + " lexomat");
    ASSERT_FALSE(child.empty());
    ::kill(std::stoi(child), SIGHUP);
    EXPECT_EQ(pane.ExitCode(), 128 + SIGHUP);
    EXPECT_EQ(InfCount(pane.Dir() / "WORTE.INF"), 3);
    EXPECT_TRUE(pane.LineModesOn());
}

}  // namespace
}  // namespace app

// Printing from the built program in a real terminal (tmux): the sample file to a file
// named by LEXOMAT_LPT1, and a printer that cannot be reached.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "print/list_print.h"
#include "print/printer_def.h"
#include "settings/profile.h"
#include "store/file_set.h"
#include "store/open_set.h"
#include "tests/platform/scratch_dir.h"
#include "tests/print/memory_sink.h"
#include "tests/support/tmux_pane.h"

namespace {

namespace fs = std::filesystem;
using e2e::Quote;
using e2e::TPane;

const fs::path kBuild = LEXOMAT_BINARY_DIR;

class PrintEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        if (!e2e::HaveTmux()) GTEST_SKIP() << "tmux is missing";
    }
    // The program on the sample file in a pane of its own, with empty settings and the data
    // path where it runs.
    void Start(const std::string& destination) {
        pane_.reset();
        pane_ = std::make_unique<TPane>("print" + std::to_string(++starts_));
        const TPane& pane = *pane_;
        for (const char* ext : {"INF", "DAT", "IDX", "KON"})
            fs::copy_file(kBuild / "demo" / (std::string("ENGLISCH.") + ext),
                          pane.Dir() / (std::string("ENGLISCH.") + ext));
        fs::create_directories(pane.Dir() / "config");
        pane.Run(Quote((kBuild / "app" / "lexomat").string()) + " englisch", 80, 25,
                 {"LEXOMAT_HOME=" + (pane.Dir() / "config").string(), "LEXOMAT_LPT1=" + destination});
        ASSERT_TRUE(pane.Shows("Copyright")) << pane.Capture();
        pane.Keys("Enter");
        ASSERT_TRUE(pane.Shows("ENGLISCH (Englisch)")) << pane.Capture();
        ASSERT_TRUE(pane.Shows("Neue Datei anlegen")) << "the start menu opens";
        pane.Keys("Escape");
        ASSERT_TRUE(e2e::WaitFor([&] { return pane.Capture().find("Neue Datei anlegen") == std::string::npos; }));
    }
    void Quit() {
        const TPane& pane = *pane_;
        pane.Keys("M-x");
        ASSERT_TRUE(pane.Shows("wirklich verlassen?")) << pane.Capture();
        pane.Keys("j");
        EXPECT_EQ(pane.ExitCode(), 0);
    }
    std::unique_ptr<TPane> pane_;
    int starts_ = 0;
};

// What the printer must receive for the sample file with its context lines, as the
// printout logic makes it from the set on disk.
std::string ExpectedPrintout(const fs::path& dir) {
    store::State.DataPath = dir.string() + "/";
    store::ReadVocabInfo("ENGLISCH");
    store::State.CurrentFile.FileName = "ENGLISCH";
    store::State.HasContext = true;
    settings::State.Profile.MotherTongue = "Deutsch";
    print::PrinterDef = print::TPrinterDef();
    print::TPrintOptions options;
    options.PrintContext = 1;
    store::TOpenSet set(platform::TFile::TMode::Read);
    print::TStoreListSource source(false);
    TMemorySink sink;
    struct TNobody : print::TPrintControl {
        bool EscPressed() override { return false; }
        bool NextSheet() override { return true; }
    } nobody;
    EXPECT_EQ(print::PrintList(print::CurrentJob(options, false), source, sink, nobody), print::TPrintEnd::Printed);
    return sink.received;
}

// Prints with context lines and answers the ready prompt.
void PrintWithContextLines(const TPane& pane) {
    pane.Keys("M-r");
    ASSERT_TRUE(pane.Shows("Druckmenü")) << pane.Capture();
    pane.Keys("M-k");
    pane.Keys("Enter");
    ASSERT_TRUE(pane.Shows("Bitte machen Sie Ihren Drucker bereit.")) << pane.Capture();
    pane.Keys("Enter");
}

TEST_F(PrintEndToEnd, TheSampleFileGoesToTheFileOrCommandOfPortOne) {
    const TScratchDir out;
    const std::string printout = out / "drucker.prn";
    for (const std::string& destination : {printout, "|tee -a " + printout}) {
        SCOPED_TRACE(destination);
        WriteBytes(printout, "vorher\r\n");
        Start(destination);
        const TPane& pane = *pane_;
        PrintWithContextLines(pane);
        const std::string expected = "vorher\r\n" + ExpectedPrintout(pane.Dir());
        EXPECT_TRUE(e2e::WaitFor([&] { return e2e::ReadFile(printout).size() >= expected.size(); }));
        EXPECT_EQ(e2e::ReadFile(printout), expected) << "appended to what was there";
        // The first record (term length 30, indent 9), its context line at 20 CPI, back to 10 CPI.
        const std::string first = std::string(9, ' ') + "das Haus" + std::string(22, ' ') + "  the house" +
                                  std::string(21, ' ') +
                                  "\r\n\x1B\x4D\x1B\x0F      My grandparents live in a small house by "
                                  "the sea.\r\n\x12\x1B\x50";
        EXPECT_NE(expected.find(" \r\n" + first), std::string::npos);
        EXPECT_EQ(pane.Capture().find("Druckproblem"), std::string::npos);
        Quit();
    }
}

TEST_F(PrintEndToEnd, APrinterThatCannotBeReachedOrFailsShowsThePrinterProblem) {
    // A directory cannot be written; the command takes the printout and fails.
    const TScratchDir directory;
    for (const std::string& destination : {directory.Path(), std::string("|sh -c 'cat >/dev/null; exit 3'")}) {
        SCOPED_TRACE(destination);
        Start(destination);
        const TPane& pane = *pane_;
        PrintWithContextLines(pane);
        ASSERT_TRUE(pane.Shows("Druckproblem")) << pane.Capture();
        EXPECT_TRUE(e2e::WaitFor([&] { return pane.Row(24).find("Neuer Versuch: Leertaste") != std::string::npos; }))
            << pane.Capture();
        pane.Keys("Space");
        EXPECT_TRUE(e2e::WaitFor([&] { return pane.Capture().find("Druckproblem") == std::string::npos; }));
        pane.Keys("Escape");  // the space bar opened the menu
        Quit();
    }
}

}  // namespace

// The colour schemes in a real terminal (tmux): "Aqua" chosen in the dialog reaches the
// terminal as its RGB colours, and leaving the program gives the terminal its own back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/tmux_pane.h"

namespace {

namespace fs = std::filesystem;
using e2e::Quote;
using e2e::ReadFile;
using e2e::TPane;
using e2e::WaitFor;

class ColourEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        if (!e2e::HaveTmux()) GTEST_SKIP() << "tmux is missing";
    }

    // The program on a terminal of that type, without a profile, on its desktop.
    static void StartOnDesktop(const TPane& pane, const std::string& term, const std::string& settings = "") {
        // tmux sets TERM itself: the command line sets it again.
        pane.Run(settings + "TERM=" + term + " " + Quote((fs::path(LEXOMAT_BINARY_DIR) / "app" / "lexomat").string()),
                 80, 25, {"LEXOMAT_HOME=."});
        ASSERT_TRUE(pane.Shows("Copyright")) << pane.Capture();
        pane.Keys("Enter");
        pane.Keys("Escape");  // the start menu
        ASSERT_TRUE(pane.Shows("Keine geöffnet")) << pane.Capture();
    }
    static void ChooseAqua(const TPane& pane) {
        pane.Keys("M-i");
        ASSERT_TRUE(pane.Shows("Farbpalette")) << pane.Capture();
        pane.Keys("a");
        pane.Keys("Enter");
    }
    static void Quit(const TPane& pane) {
        pane.Keys("M-x");
        ASSERT_TRUE(pane.Shows("wirklich verlassen?")) << pane.Capture();
        pane.Keys("j");
        EXPECT_EQ(pane.ExitCode(), 0);
    }
    // The screen with its colours as the terminal's escape sequences.
    static std::string CaptureWithAttributes(const TPane& pane) { return pane.Tmux("capture-pane -e -p"); }
};

// A terminal of 256 colours that cannot redefine them shows the nearest ones: the desktop
// in Aqua's colour 1 (0/0/47) is colour 19, in Cassis's (24/8/34) colour 54.
TEST_F(ColourEndToEnd, AquaInTheNearestOf256Colours) {
    TPane pane("aqua256");
    StartOnDesktop(pane, "tmux-256color");
    EXPECT_NE(CaptureWithAttributes(pane).find("48;5;54m"), std::string::npos) << CaptureWithAttributes(pane);
    ChooseAqua(pane);
    // Every cell of Cassis's colour goes (the screen may show half redrawn at first).
    EXPECT_TRUE(WaitFor([&] {
        const std::string screen = CaptureWithAttributes(pane);
        return screen.find("48;5;19m") != std::string::npos && screen.find("48;5;54m") == std::string::npos;
    })) << CaptureWithAttributes(pane);
    Quit(pane);
    EXPECT_EQ(CaptureWithAttributes(pane).find("48;5;"), std::string::npos) << CaptureWithAttributes(pane);
    EXPECT_TRUE(pane.LineModesOn());
}

// A terminal of 8 colours shows no chosen RGB colours: Standard at the first start, and the
// RGB schemes are refused.
TEST_F(ColourEndToEnd, EightColoursStartWithStandardAndRefuseAqua) {
    TPane pane("aqua8");
    StartOnDesktop(pane, "screen");
    EXPECT_NE(pane.Row(1).find("░░░░"), std::string::npos) << pane.Capture();
    ChooseAqua(pane);
    EXPECT_TRUE(pane.Shows("VGA-Grafikkarte")) << pane.Capture();
    pane.Keys("Enter");
    Quit(pane);
}

// A terminal with direct colour (a terminal description of its own) shows Aqua's colours
// exactly: colour 1, 0/0/47 of 63, is 0/0/190 of 255; Cassis's 24/8/34 is 97/32/137.
TEST_F(ColourEndToEnd, AquaExactlyOnADirectColourTerminal) {
    TPane pane("aquargb");
    const fs::path source = pane.Dir() / "direct.ti", terminfo = pane.Dir() / "terminfo";
    std::ofstream(source) << "lexomat-direct|direct colour,\n"
                             "\tRGB, colors#0x1000000, pairs#0x10000, ccc@, initc@, oc@,\n"
                             "\tsetaf=\\E[%?%p1%{8}%<%t3%p1%d%e38\\:2\\:\\:%p1%{65536}%/%d\\:%p1%{256}%/%{255}%&%d"
                             "\\:%p1%{255}%&%d%;m,\n"
                             "\tsetab=\\E[%?%p1%{8}%<%t4%p1%d%e48\\:2\\:\\:%p1%{65536}%/%d\\:%p1%{256}%/%{255}%&%d"
                             "\\:%p1%{255}%&%d%;m,\n"
                             "\tuse=xterm-256color,\n";
    int status = -1;
    e2e::Shell("tic -x -o " + Quote(terminfo.string()) + " " + Quote(source.string()) + " 2>&1", &status);
    if (status != 0) GTEST_SKIP() << "tic cannot build a terminal description";
    StartOnDesktop(pane, "lexomat-direct", "TERMINFO=" + Quote(terminfo.string()) + " ");
    EXPECT_NE(CaptureWithAttributes(pane).find("48;2;97;32;137m"), std::string::npos) << CaptureWithAttributes(pane);
    ChooseAqua(pane);
    EXPECT_TRUE(WaitFor([&] { return CaptureWithAttributes(pane).find("48;2;0;0;190m") != std::string::npos; }))
        << CaptureWithAttributes(pane);
    Quit(pane);
    EXPECT_EQ(CaptureWithAttributes(pane).find("48;2;"), std::string::npos) << CaptureWithAttributes(pane);
}

// A terminal that can redefine its colours gets Aqua's values for its colours 0..15 (DOS
// colour 1, blue, is its colour 4; DOS colour 4 is its colour 1) and, on leaving, the
// command that restores its original colours.
TEST_F(ColourEndToEnd, AquaRedefinesTheTerminalsColoursUntilTheProgramEnds) {
    // Ended by the quit question, and by Ctrl-C (a controlled end with the exit code of SIGINT).
    for (const bool interrupted : {false, true}) {
        TPane pane(interrupted ? "aquaint" : "aquaccc");
        StartOnDesktop(pane, "xterm-256color");
        const fs::path raw = pane.Dir() / "output";
        pane.Tmux("pipe-pane -O " + Quote("cat >> " + Quote(raw.string())));
        ChooseAqua(pane);
        const std::string blue = "\x1B]4;4;rgb:00/00/BE\x1B\\", white = "\x1B]4;1;rgb:FF/FF/FF\x1B\\";
        ASSERT_TRUE(WaitFor([&] { return ReadFile(raw).find(blue) != std::string::npos; })) << ReadFile(raw);
        EXPECT_NE(ReadFile(raw).find(white), std::string::npos);
        if (interrupted) {
            pane.Keys("C-c");
            EXPECT_EQ(pane.ExitCode(), 130);
        } else {
            Quit(pane);
        }
        const std::string output = ReadFile(raw);
        const size_t restore = output.rfind("\x1B]104\x07");
        ASSERT_NE(restore, std::string::npos) << interrupted;
        EXPECT_GT(restore, output.rfind("\x1B]4;")) << interrupted;
        EXPECT_TRUE(pane.LineModesOn()) << interrupted;
    }
}

}  // namespace

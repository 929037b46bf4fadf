#include "tv/help/helpwindow.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tools/helpc/helpcompiler.h"
#include "tv/headless/driver.h"
#include "tv/keys.h"
#include "tv/program.h"

namespace tv {
namespace {

// Help window attributes of the colour palette.
constexpr uint8_t kText = 0x30;
constexpr uint8_t kRef = 0x3E;
constexpr uint8_t kRefHighlighted = 0x1E;

// The viewer's first text cell on the screen: desktop row 1, window at 2,2, frame 1.
constexpr int kLeft = 3;
constexpr int kTop = 4;

std::string LongTopic() {
    std::string source = ".topic hcLong=30\nOben {Start:hcOpen}\n";
    for (int i = 1; i <= 30; ++i) source += " Zeile " + std::to_string(i) + "\n";
    return source + "Unten {Ende:hcDelete}\n";
}

std::unique_ptr<THelpFile> FixtureFile() {
    std::string source =
        ".topic hcOpen=22\n"
        "Öffnet eine Datei. Weiter mit {Datei löschen:hcDelete} oder {Kopieren:hcCopy}.\n"
        ".topic hcDelete=21\n"
        "Löscht eine Datei. Zurück: {Öffnen:hcOpen}\n"
        ".topic hcCopy=18\n"
        "Kopiert.\n" +
        LongTopic();
    return std::make_unique<THelpFile>(
        std::make_unique<std::istringstream>(helpc::WriteHelpFile(helpc::ParseHelpSource(source, "f"))));
}

class HelpWindowTest : public ::testing::Test {
protected:
    void Open(uint16_t context) {
        window = std::make_unique<THelpWindow>(FixtureFile(), context);
        d.Call([&] { result = TProgram::deskTop->ExecView(window.get()); });
    }
    // The cells of the viewer's first row from column x.
    std::string TextAt(int x, int row, int length) { return d.Text(kLeft + x, kTop + row, length); }
    uint8_t AttrAt(int x, int row) { return d.Attr(kLeft + x, kTop + row); }

    // Declared before the driver, so that they outlive the program's thread.
    std::unique_ptr<THelpWindow> window;
    uint16_t result = 0;
    TTestDriver d{[] {
        TApplication app;
        app.Run();
    }};
};

TEST_F(HelpWindowTest, ShowsTheTopicInItsWindowWithTheFirstReferenceHighlighted) {
    Open(22);
    EXPECT_NE(d.Row(3).find("Hilfe"), std::string::npos) << d.Dump();
    EXPECT_EQ(TextAt(0, 0, 18), "Öffnet eine Datei.");
    EXPECT_EQ(AttrAt(0, 0), kText);
    EXPECT_EQ(AttrAt(30, 0), kRefHighlighted);  // "Datei löschen"
    EXPECT_EQ(AttrAt(42, 0), kRefHighlighted);
    EXPECT_EQ(AttrAt(43, 0), kText);
    EXPECT_EQ(AttrAt(49, 0), kRef);  // "Kopieren"
    // The window's frame: 75 x 18 from screen column 2, row 3.
    EXPECT_EQ(d.Text(2, 3, 1), "╔") << d.Dump();
    EXPECT_EQ(d.Text(2, 20, 1), "╚") << d.Dump();
    EXPECT_EQ(d.Text(76, 3, 1), "╗") << d.Dump();
}

TEST_F(HelpWindowTest, TabMovesTheHighlightEnterFollowsBackspaceReturns) {
    Open(22);
    d.Press(kbTab);
    EXPECT_EQ(AttrAt(30, 0), kRef);
    EXPECT_EQ(AttrAt(49, 0), kRefHighlighted);
    d.Press(kbTab);  // wraps round to the first
    EXPECT_EQ(AttrAt(30, 0), kRefHighlighted);
    d.Press(kbShiftTab);
    EXPECT_EQ(AttrAt(49, 0), kRefHighlighted);

    d.Press(kbEnter);
    EXPECT_EQ(TextAt(0, 0, 8), "Kopiert.") << d.Dump();
    EXPECT_EQ(window->viewer->Context(), 18);

    d.Press(kbBack);  // back where it was left, with the same reference highlighted
    EXPECT_EQ(TextAt(0, 0, 18), "Öffnet eine Datei.");
    EXPECT_EQ(AttrAt(49, 0), kRefHighlighted);
    d.Press(kbBack);  // nothing further back
    EXPECT_EQ(window->viewer->Context(), 22);
}

TEST_F(HelpWindowTest, DoubleClickFollowsAReferenceAltF1GoesBack) {
    Open(22);
    d.DoubleClick(kLeft + 33, kTop);
    EXPECT_EQ(TextAt(0, 0, 18), "Löscht eine Datei.") << d.Dump();
    d.Click(kLeft + 28, kTop);  // a single click only highlights ("Öffnen")
    EXPECT_EQ(window->viewer->Context(), 21);
    EXPECT_EQ(AttrAt(28, 0), kRefHighlighted);
    d.Press(0x6800);  // Alt-F1
    EXPECT_EQ(window->viewer->Context(), 22);
}

TEST_F(HelpWindowTest, UnknownContextShowsTheNoTopicText) {
    Open(999);
    EXPECT_EQ(TextAt(0, 0, 43), " Zu diesem Punkt ist keine Hilfe verfügbar.") << d.Dump();
    d.Press(kbEnter);  // no reference to follow
    EXPECT_EQ(window->viewer->Context(), 999);
}

TEST_F(HelpWindowTest, ScrollsAndBringsTheHighlightedReferenceIntoView) {
    Open(30);  // 32 lines in a viewer of 16 rows
    EXPECT_EQ(TextAt(0, 1, 8), " Zeile 1");
    d.Press(kbPgDn);
    EXPECT_EQ(window->viewer->delta.y, 15) << d.Dump();
    d.Press(kbCtrlPgUp);
    EXPECT_EQ(window->viewer->delta.y, 0);
    d.Press(kbTab);  // "Ende" on the last line
    EXPECT_EQ(window->viewer->delta.y, 16);
    EXPECT_EQ(TextAt(0, 15, 10), "Unten Ende");
    EXPECT_EQ(AttrAt(6, 15), kRefHighlighted);
}

TEST_F(HelpWindowTest, TextWrapsAnewWhenTheWindowChangesSize) {
    Open(22);
    d.Call([&] { window->Locate(TRect(2, 2, 40, 20)); });  // viewer 36 columns wide
    EXPECT_EQ(TextAt(0, 0, 30), "Öffnet eine Datei. Weiter mit ") << d.Dump();
    EXPECT_EQ(TextAt(0, 1, 28), "Datei löschen oder Kopieren.");
    EXPECT_EQ(AttrAt(0, 1), kRefHighlighted);
}

TEST_F(HelpWindowTest, EscClosesTheModalWindow) {
    Open(22);
    d.Press(kbEsc);
    EXPECT_EQ(result, cmCancel);
    EXPECT_EQ(window->owner, nullptr);
}

}  // namespace
}  // namespace tv

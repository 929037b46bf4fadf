#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tv/headless/driver.h"
#include "tv/keys.h"
#include "tv/menus/menuview.h"
#include "tv/menus/statusline.h"
#include "tv/program.h"
#include "tv/cp437.h"

namespace tv {
namespace {

enum : uint16_t { cmAbout = 100, cmOpen = 107, cmLeave = 116, cmAsk = 104, cmQuick = 132, cmChoice = 120 };

constexpr uint8_t normalAttr = 0x70, disabledAttr = 0x78, shortcutAttr = 0x74, selectedAttr = 0x20;

std::unique_ptr<TView> TwoMenus(TRect r) {
    r.B.y = r.A.y + 1;
    return std::make_unique<TMenuBar>(r, NewMenu(
        NewSubMenu("≡"_cp, hcNoContext, NewMenu(NewItem("~C~opyright", "Alt-C", kbAltC, cmAbout, 1004))) +
        NewSubMenu("~D~atei", hcNoContext, NewMenu(
            NewItem("Datei ö~f~fnen"_cp, "Alt-O", kbAltO, cmOpen, 1022) +
            NewLine() +
            NewItem("Programm be~e~nden", "Alt-X", kbAltX, cmLeave, 1038))) +
        NewSubMenu("~B~earbeiten", hcNoContext, NewMenu(
            NewItem("Vokabeln ~a~bfragen", "Alt-A", kbAltA, cmAsk, 1001) +
            NewItem("Schnellab~f~rage", "Alt-F", kbAltF, cmQuick, 1046) +
            NewItem("~M~ultiple Choice", "Alt-Q", kbAltQ, cmChoice, 1026)))));
}

std::unique_ptr<TView> HelpKeys(TRect r) {
    r.A.y = r.B.y - 1;
    return std::make_unique<TStatusLine>(r, std::vector<TStatusDef>{
        {0, 0xFFFF, {{"~F1~ Hilfe", kbF1, cmHelp}, {"", kbAltF4, cmLeave}, {"", kbF10, cmMenu}}}});
}

// Records the commands that reach the application, and the help context of every cmHelp
// as the program's help hook sees it.
class TRecordingApp : public TApplication {
public:
    explicit TRecordingApp(std::function<std::unique_ptr<TView>(TRect)> keys = HelpKeys)
        : TApplication(TProgInit{std::move(keys), TwoMenus, {}}) {}

    void GetEvent(TEvent& event) override {
        TApplication::GetEvent(event);
        if (event.what == evCommand && event.message.command == cmHelp) {
            helpContexts.push_back(CurrentHelpCtx());
            ClearEvent(event);
        }
    }
    void HandleEvent(TEvent& event) override {
        TApplication::HandleEvent(event);
        if (event.what == evCommand) {
            commands.push_back(event.message.command);
            ClearEvent(event);
        }
    }

    std::vector<uint16_t> commands;
    std::vector<uint16_t> helpContexts;
};

std::string Repeat(const std::string& glyph, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += glyph;
    return text;
}

class MenuTest : public ::testing::Test {
protected:
    MenuTest() : driver([this] {
        TRecordingApp program;
        app = &program;
        program.Run();
    }) {}

    std::vector<uint16_t> Commands() {
        std::vector<uint16_t> seen;
        driver.Call([&] { seen = app->commands; });
        return seen;
    }
    bool DateiBoxOpen() { return driver.Char(4, 1) == 0xDA; }

    TRecordingApp* app = nullptr;
    TTestDriver driver;
};

// Columns of the bar: " ≡ " takes 1..3, " Datei " 4..10, " Bearbeiten " 11..22; each box
// opens at its title's first column, its item names two columns further right.
constexpr int dateiX = 5, bearbeitenX = 12;

TEST_F(MenuTest, BarShowsTitlesWithHotLetters) {
    EXPECT_EQ(driver.Text(0, 0, 23), "  ≡  Datei  Bearbeiten ");
    EXPECT_EQ(driver.Attr(dateiX, 0), shortcutAttr);
    EXPECT_EQ(driver.Attr(dateiX + 1, 0), normalAttr);
    EXPECT_EQ(driver.Attr(bearbeitenX, 0), shortcutAttr);
}

TEST_F(MenuTest, AltLetterOpensBoxAndHotLetterChooses) {
    driver.Alt('d');
    ASSERT_TRUE(DateiBoxOpen()) << driver.Dump();
    EXPECT_EQ(driver.Text(4, 1, 27), "┌" + Repeat("─", 25) + "┐");
    EXPECT_EQ(driver.Text(4, 2, 27), "│ Datei öffnen      Alt-O │");
    EXPECT_EQ(driver.Text(4, 3, 27), "├" + Repeat("─", 25) + "┤");
    EXPECT_EQ(driver.Text(4, 4, 27), "│ Programm beenden  Alt-X │");
    EXPECT_EQ(driver.Text(4, 5, 27), "└" + Repeat("─", 25) + "┘");
    EXPECT_EQ(driver.Attr(31, 2), TView::shadowAttr);
    EXPECT_EQ(driver.Attr(6, 2), selectedAttr);     // the first item is current
    EXPECT_EQ(driver.Attr(dateiX, 0), 0x24);          // its title selected, hot letter marked
    driver.Type("e");
    EXPECT_FALSE(DateiBoxOpen()) << driver.Dump();
    EXPECT_EQ(driver.Attr(dateiX + 1, 0), normalAttr);
    EXPECT_EQ(Commands(), std::vector<uint16_t>{cmLeave});
}

TEST_F(MenuTest, F10HighlightsTitleThenKeysNavigateAndEnterChooses) {
    driver.Press(kbF10);
    EXPECT_FALSE(DateiBoxOpen());
    EXPECT_EQ(driver.Attr(2, 0), selectedAttr);  // the first title
    driver.Press(kbLeft);  // wraps to the last title
    EXPECT_EQ(driver.Attr(bearbeitenX + 1, 0), selectedAttr);
    driver.Press(kbDown);
    EXPECT_EQ(driver.Text(13, 2, 17), "Vokabeln abfragen") << driver.Dump();
    driver.Press(kbEnd);
    driver.Press(kbDown);  // wraps to the first item
    driver.Press(kbDown);
    driver.Press(kbEnter);
    EXPECT_EQ(Commands(), std::vector<uint16_t>{cmQuick});
}

TEST_F(MenuTest, ArrowsSkipLinesAndMoveBetweenOpenSubmenus) {
    driver.Alt('d');
    driver.Press(kbDown);  // over the line to "Programm beenden"
    EXPECT_EQ(driver.Attr(6, 4), selectedAttr) << driver.Dump();
    driver.Press(kbUp);
    EXPECT_EQ(driver.Attr(6, 2), selectedAttr);
    driver.Press(kbRight);  // the neighbour opens in its place
    EXPECT_EQ(driver.Text(13, 2, 17), "Vokabeln abfragen") << driver.Dump();
    driver.Press(kbRight);  // wraps to the first title
    EXPECT_EQ(driver.Text(3, 2, 9), "Copyright") << driver.Dump();
    driver.Press(kbRight);
    EXPECT_TRUE(DateiBoxOpen());  // "Datei" again, at the item used last
    driver.Press(kbEnter);
    EXPECT_EQ(Commands(), std::vector<uint16_t>{cmOpen});
}

TEST_F(MenuTest, AltKeysInAnOpenMenuSwitchTitlesOrFireItemKeys) {
    driver.Alt('d');
    driver.Alt('b');
    EXPECT_EQ(driver.Text(13, 2, 17), "Vokabeln abfragen") << driver.Dump();
    EXPECT_NE(driver.Char(4, 1), 0xDA);
    driver.Alt('x');  // the key of an item in another submenu
    EXPECT_NE(driver.Char(11, 1), 0xDA);
    EXPECT_EQ(Commands(), std::vector<uint16_t>{cmLeave});
}

TEST_F(MenuTest, EscClosesOneLevelAtATime) {
    driver.Alt('b');
    driver.Press(kbEsc);
    EXPECT_NE(driver.Char(11, 1), 0xDA) << driver.Dump();
    EXPECT_EQ(driver.Attr(bearbeitenX + 1, 0), selectedAttr);  // the bar is still active
    driver.Press(kbEsc);
    EXPECT_EQ(driver.Attr(bearbeitenX + 1, 0), normalAttr);
    EXPECT_TRUE(Commands().empty());
}

TEST_F(MenuTest, MouseOpensChoosesAndClosesOutside) {
    driver.Click(bearbeitenX + 2, 0);
    ASSERT_EQ(driver.Text(13, 3, 15), "Schnellabfrage ") << driver.Dump();
    driver.Click(50, 0);  // the empty part of the bar: the box stays
    EXPECT_EQ(driver.Text(13, 3, 15), "Schnellabfrage ") << driver.Dump();
    driver.Click(60, 15);  // outside every menu
    EXPECT_NE(driver.Char(11, 1), 0xDA);
    EXPECT_EQ(driver.Attr(bearbeitenX + 1, 0), normalAttr);
    EXPECT_TRUE(Commands().empty());

    driver.Click(dateiX, 0);
    driver.Click(8, 4);  // "Programm beenden"
    // Pressing on a title and releasing on an item chooses it as well.
    driver.Drag({bearbeitenX, 0}, {14, 4});
    EXPECT_EQ(Commands(), (std::vector<uint16_t>{cmLeave, cmChoice}));
}

TEST_F(MenuTest, ItemKeysWorkWhileClosed) {
    driver.Press(kbAltO);
    driver.Press(kbAltQ);
    EXPECT_FALSE(DateiBoxOpen());
    EXPECT_EQ(Commands(), (std::vector<uint16_t>{cmOpen, cmChoice}));
}

TEST_F(MenuTest, DisabledItemIsDimmedAndRefused) {
    driver.Call([] { TView::DisableCommand(cmAsk); });
    driver.Press(kbAltA);  // its key does nothing
    driver.Alt('b');
    EXPECT_EQ(driver.Attr(13, 2), 0x28) << driver.Dump();  // current and disabled
    EXPECT_EQ(driver.Attr(13, 3), normalAttr);
    driver.Press(kbEnter);
    driver.Type("a");
    EXPECT_EQ(driver.Char(11, 1), 0xDA);  // still open
    driver.Click(14, 2);
    driver.Press(kbDown);
    EXPECT_EQ(driver.Attr(13, 2), disabledAttr);
    driver.Press(kbEnter);
    EXPECT_EQ(Commands(), std::vector<uint16_t>{cmQuick});
    driver.Call([] { TView::EnableCommand(cmAsk); });
}

TEST_F(MenuTest, CurrentItemGivesTheHelpContext) {
    driver.Alt('d');
    driver.Press(kbF1);
    driver.Press(kbDown);
    driver.Press(kbF1);
    EXPECT_TRUE(DateiBoxOpen());  // help leaves the menu open
    driver.Press(kbEsc);
    driver.Press(kbF1);  // the bar with its title current: no context of its own
    driver.Press(kbEsc);
    std::vector<uint16_t> contexts;
    driver.Call([&] { contexts = app->helpContexts; });
    EXPECT_EQ(contexts, (std::vector<uint16_t>{1022, 1038, hcNoContext}));
}

TEST_F(MenuTest, OtherCommandsCloseTheMenuAndArriveAfterwards) {
    driver.Alt('d');
    driver.Press(kbAltF4);  // a status line key while the menu is open
    EXPECT_FALSE(DateiBoxOpen());
    EXPECT_EQ(driver.Attr(dateiX + 1, 0), normalAttr);
    EXPECT_EQ(Commands(), std::vector<uint16_t>{cmLeave});
}

TEST_F(MenuTest, ReplacedBarTakesOverTheKeys) {
    driver.Call([] {
        TProgram::application->SetMenuBar(std::make_unique<TMenuBar>(
            TRect(0, 0, 80, 1),
            NewMenu(NewSubMenu("~W~örterbuch"_cp, hcNoContext,
                               NewMenu(NewItem("~D~rucken", "D", kbAltD, 125, 1012))))));
    });
    EXPECT_EQ(driver.Text(0, 0, 14), "  Wörterbuch  ");
    driver.Press(kbAltO);  // the old bar's key is gone
    driver.Alt('w');
    driver.Type("d");
    EXPECT_EQ(Commands(), std::vector<uint16_t>{125});
}

TEST_F(MenuTest, StatusLineShowsVisibleKeysAndSendsTheirCommands) {
    EXPECT_EQ(driver.Text(0, 24, 10), " F1 Hilfe ");
    EXPECT_EQ(driver.Attr(1, 24), shortcutAttr);
    EXPECT_EQ(driver.Attr(2, 24), shortcutAttr);
    EXPECT_EQ(driver.Attr(4, 24), normalAttr);
    EXPECT_EQ(driver.Text(10, 24, 10), "          ");  // keys without text take no room
    driver.Click(6, 24);
    driver.Click(30, 24);  // beside the labels: nothing
    driver.Press(kbF1);
    driver.Press(kbAltF4);
    std::vector<uint16_t> contexts;
    driver.Call([&] { contexts = app->helpContexts; });
    EXPECT_EQ(contexts.size(), 2u);
    EXPECT_EQ(Commands(), std::vector<uint16_t>{cmLeave});
}

TEST_F(MenuTest, StatusLineF10OpensTheMenuBar) {
    driver.Press(kbF10);
    driver.Press(kbEnter);
    EXPECT_EQ(driver.Char(1, 1), 0xDA) << driver.Dump();  // the first title's box
}

TEST_F(MenuTest, ReleasingAStatusKeyElsewhereSendsNothing) {
    driver.MouseDown(2, 24);
    EXPECT_EQ(driver.Attr(2, 24), 0x24);  // shown pressed
    driver.MouseMove(40, 24);
    driver.MouseUp(40, 24);
    EXPECT_EQ(driver.Attr(2, 24), shortcutAttr);
    std::vector<uint16_t> contexts;
    driver.Call([&] { contexts = app->helpContexts; });
    EXPECT_TRUE(contexts.empty());
}

// Keys per help-context range: the open menu's current item chooses the definition.
TEST(StatusLineTest, DefinitionFollowsTheHelpContext) {
    TRecordingApp* app = nullptr;
    TTestDriver driver([&] {
        TRecordingApp program([](TRect r) {
            r.A.y = r.B.y - 1;
            return std::make_unique<TStatusLine>(r, std::vector<TStatusDef>{
                {0, 999, {{"~F1~ Hilfe", kbF1, cmHelp}}},
                {1000, 1030, {{"~F2~ Neu", kbF2, cmOpen}}}});
        });
        app = &program;
        program.Run();
    });
    EXPECT_EQ(driver.Text(0, 24, 10), " F1 Hilfe ");
    driver.Alt('d');  // "Datei öffnen", context 1022
    EXPECT_EQ(driver.Text(0, 24, 10), " F2 Neu   ") << driver.Dump();
    driver.Press(kbF1);  // not a key of this definition
    driver.Press(kbF2);
    EXPECT_EQ(driver.Text(0, 24, 10), " F1 Hilfe ");
    std::vector<uint16_t> commands, contexts;
    driver.Call([&] {
        commands = app->commands;
        contexts = app->helpContexts;
    });
    EXPECT_EQ(commands, std::vector<uint16_t>{cmOpen});
    EXPECT_TRUE(contexts.empty());
}

}  // namespace
}  // namespace tv

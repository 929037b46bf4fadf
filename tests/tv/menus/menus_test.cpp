#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/picture.h"
#include "tv/cp437.h"
#include "tv/headless/driver.h"
#include "tv/keys.h"
#include "tv/menus/menuview.h"
#include "tv/menus/statusline.h"
#include "tv/program.h"

namespace tv {
namespace {

enum : uint16_t { cmAbout = 100, cmOpen = 107, cmLeave = 116, cmAsk = 104, cmQuick = 132, cmChoice = 120 };

// Normal text, hot letter, selected, selected hot letter, disabled, disabled and selected,
// shadow, desktop.
const std::map<uint8_t, char> kColours = {{0x70, '.'}, {0x74, 'h'}, {0x20, 'S'}, {0x24, 'H'},
                                          {0x78, 'd'}, {0x28, 'D'}, {0x08, 's'}, {0x71, 'b'}};
const TRect kBar(0, 0, 23, 1);       // the titles
const TRect kDateiBox(4, 0, 33, 7);  // the titles above the "Datei" box and its shadow
const TRect kBearbeitenBox(11, 0, 41, 7);

std::unique_ptr<TView> TwoMenus(TRect r) {
    r.b.y = r.a.y + 1;
    return std::make_unique<TMenuBar>(
        r,
        NewMenu(NewSubMenu("≡"_cp, hcNoContext, NewMenu(NewItem("~C~opyright"_cp, "Alt-C"_cp, kbAltC, cmAbout, 1004))) +
                NewSubMenu("~D~atei"_cp, hcNoContext,
                           NewMenu(NewItem("Datei ö~f~fnen"_cp, "Alt-O"_cp, kbAltO, cmOpen, 1022) + NewLine() +
                                   NewItem("Programm be~e~nden"_cp, "Alt-X"_cp, kbAltX, cmLeave, 1038))) +
                NewSubMenu("~B~earbeiten"_cp, hcNoContext,
                           NewMenu(NewItem("Vokabeln ~a~bfragen"_cp, "Alt-A"_cp, kbAltA, cmAsk, 1001) +
                                   NewItem("Schnellab~f~rage"_cp, "Alt-F"_cp, kbAltF, cmQuick, 1046) +
                                   NewItem("~M~ultiple Choice"_cp, "Alt-Q"_cp, kbAltQ, cmChoice, 1026)))));
}

std::unique_ptr<TView> HelpKeys(TRect r) {
    r.a.y = r.b.y - 1;
    return std::make_unique<TStatusLine>(
        r, std::vector<TStatusDef>{
               {0, 0xFFFF, {{"~F1~ Hilfe"_cp, kbF1, cmHelp}, {""_cp, kbAltF4, cmLeave}, {""_cp, kbF10, cmMenu}}}});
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

class MenuTest : public ::testing::Test {
protected:
    MenuTest()
        : driver([this] {
              TRecordingApp program;
              app = &program;
              program.Run();
          }) {}

    std::vector<uint16_t> Commands() {
        std::vector<uint16_t> seen;
        driver.Call([&] { seen = app->commands; });
        return seen;
    }
    bool DateiBoxOpen() { return driver.Text(4, 1, 1) == "┌"; }
    bool BearbeitenBoxOpen() { return driver.Text(11, 1, 1) == "┌"; }
    std::string Colours(const TRect& r) { return driver.ColourMap(r, kColours); }

    TRecordingApp* app = nullptr;
    TTestDriver driver;
};

// Columns of the bar: " ≡ " takes 1..3, " Datei " 4..10, " Bearbeiten " 11..22; each box
// opens at its title's first column, its item names two columns further right.
constexpr int dateiX = 5, bearbeitenX = 12;

TEST_F(MenuTest, BarShowsTitlesWithHotLetters) {
    EXPECT_PICTURE(driver.Picture(kBar), R"(
  ≡  Datei  Bearbeiten
)");
    EXPECT_PICTURE(Colours(kBar), R"(
.....h......h..........
)");
}

TEST_F(MenuTest, AltLetterOpensBoxAndHotLetterChooses) {
    driver.Alt('d');
    EXPECT_PICTURE(driver.Picture(kDateiBox), R"(
 Datei  Bearbeiten
┌─────────────────────────┐░░
│ Datei öffnen      Alt-O │░░
├─────────────────────────┤░░
│ Programm beenden  Alt-X │░░
└─────────────────────────┘░░
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
)");
    // Its title selected with the hot letter marked, the first item current, a shadow.
    EXPECT_PICTURE(Colours(kDateiBox), R"(
SHSSSSS.h....................
...........................bb
.SSSSSSSSHSSSSSSSSSSSSSSSS.ss
...........................ss
.............h.............ss
...........................ss
bbsssssssssssssssssssssssssss
)");
    driver.Type("e");
    EXPECT_FALSE(DateiBoxOpen()) << driver.Dump();
    EXPECT_PICTURE(Colours(kBar), R"(
.....h......h..........
)");
    EXPECT_EQ(Commands(), std::vector<uint16_t>{cmLeave});
}

TEST_F(MenuTest, F10HighlightsTitleThenKeysNavigateAndEnterChooses) {
    driver.Press(kbF10);
    EXPECT_FALSE(DateiBoxOpen());
    EXPECT_PICTURE(Colours(kBar), R"(
.SSS.h......h..........
)");
    driver.Press(kbLeft);  // wraps to the last title
    EXPECT_PICTURE(Colours(kBar), R"(
.....h.....SHSSSSSSSSSS
)");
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
    EXPECT_PICTURE(Colours(kDateiBox), R"(
SHSSSSS.h....................
...........................bb
.........h.................ss
...........................ss
.SSSSSSSSSSSSHSSSSSSSSSSSS.ss
...........................ss
bbsssssssssssssssssssssssssss
)");
    driver.Press(kbUp);
    EXPECT_PICTURE(Colours(kDateiBox), R"(
SHSSSSS.h....................
...........................bb
.SSSSSSSSHSSSSSSSSSSSSSSSS.ss
...........................ss
.............h.............ss
...........................ss
bbsssssssssssssssssssssssssss
)");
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
    EXPECT_FALSE(DateiBoxOpen());
    driver.Alt('x');  // the key of an item in another submenu
    EXPECT_FALSE(BearbeitenBoxOpen());
    EXPECT_EQ(Commands(), std::vector<uint16_t>{cmLeave});
}

TEST_F(MenuTest, EscClosesOneLevelAtATime) {
    driver.Alt('b');
    driver.Press(kbEsc);
    EXPECT_FALSE(BearbeitenBoxOpen()) << driver.Dump();
    EXPECT_PICTURE(Colours(kBar), R"(
.....h.....SHSSSSSSSSSS
)");  // the bar is still active
    driver.Press(kbEsc);
    EXPECT_PICTURE(Colours(kBar), R"(
.....h......h..........
)");
    EXPECT_TRUE(Commands().empty());
}

TEST_F(MenuTest, MouseOpensChoosesAndClosesOutside) {
    driver.Click(bearbeitenX + 2, 0);
    ASSERT_EQ(driver.Text(13, 3, 15), "Schnellabfrage ") << driver.Dump();
    driver.Click(50, 0);  // the empty part of the bar: the box stays
    EXPECT_EQ(driver.Text(13, 3, 15), "Schnellabfrage ") << driver.Dump();
    driver.Click(60, 15);  // outside every menu
    EXPECT_FALSE(BearbeitenBoxOpen());
    EXPECT_PICTURE(Colours(kBar), R"(
.....h......h..........
)");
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
    // "Vokabeln abfragen" current and dimmed.
    EXPECT_PICTURE(driver.Picture(kBearbeitenBox), R"(
 Bearbeiten
┌──────────────────────────┐░░
│ Vokabeln abfragen  Alt-A │░░
│ Schnellabfrage     Alt-F │░░
│ Multiple Choice    Alt-Q │░░
└──────────────────────────┘░░
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
)");
    EXPECT_PICTURE(Colours(kBearbeitenBox), R"(
SHSSSSSSSSSS..................
............................bb
.DDDDDDDDDDDDDDDDDDDDDDDDDD.ss
...........h................ss
..h.........................ss
............................ss
bbssssssssssssssssssssssssssss
)");
    driver.Press(kbEnter);
    driver.Type("a");
    EXPECT_TRUE(BearbeitenBoxOpen());  // still open
    driver.Click(14, 2);
    driver.Press(kbDown);
    EXPECT_PICTURE(Colours(kBearbeitenBox), R"(
SHSSSSSSSSSS..................
............................bb
.dddddddddddddddddddddddddd.ss
.SSSSSSSSSSHSSSSSSSSSSSSSSS.ss
..h.........................ss
............................ss
bbssssssssssssssssssssssssssss
)");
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
    EXPECT_PICTURE(Colours(kBar), R"(
.....h......h..........
)");
    EXPECT_EQ(Commands(), std::vector<uint16_t>{cmLeave});
}

TEST_F(MenuTest, ReplacedBarTakesOverTheKeys) {
    driver.Call([] {
        TProgram::application->SetMenuBar(std::make_unique<TMenuBar>(
            TRect(0, 0, 80, 1), NewMenu(NewSubMenu("~W~örterbuch"_cp, hcNoContext,
                                                   NewMenu(NewItem("~D~rucken"_cp, "D"_cp, kbAltD, 125, 1012))))));
    });
    EXPECT_EQ(driver.Text(0, 0, 14), "  Wörterbuch  ");
    driver.Press(kbAltO);  // the old bar's key is gone
    driver.Alt('w');
    driver.Type("d");
    EXPECT_EQ(Commands(), std::vector<uint16_t>{125});
}

const TRect kStatus(0, 24, 20, 25);

TEST_F(MenuTest, StatusLineShowsVisibleKeysAndSendsTheirCommands) {
    // Keys without text take no room.
    EXPECT_PICTURE(driver.Picture(kStatus) + Colours(kStatus), R"(
 F1 Hilfe
.hh.................
)");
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
    EXPECT_EQ(driver.Text(1, 1, 1), "┌") << driver.Dump();  // the first title's box
}

TEST_F(MenuTest, ReleasingAStatusKeyElsewhereSendsNothing) {
    driver.MouseDown(2, 24);
    EXPECT_PICTURE(Colours(kStatus), R"(
SHHSSSSSSS..........
)");  // shown pressed
    driver.MouseMove(40, 24);
    driver.MouseUp(40, 24);
    EXPECT_PICTURE(Colours(kStatus), R"(
.hh.................
)");
    std::vector<uint16_t> contexts;
    driver.Call([&] { contexts = app->helpContexts; });
    EXPECT_TRUE(contexts.empty());
}

// Keys per help-context range: the open menu's current item chooses the definition.
TEST(StatusLineTest, DefinitionFollowsTheHelpContext) {
    TRecordingApp* app = nullptr;
    TTestDriver driver([&] {
        TRecordingApp program([](TRect r) {
            r.a.y = r.b.y - 1;
            return std::make_unique<TStatusLine>(
                r, std::vector<TStatusDef>{{0, 999, {{"~F1~ Hilfe"_cp, kbF1, cmHelp}}},
                                           {1000, 1030, {{"~F2~ Neu"_cp, kbF2, cmOpen}}}});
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

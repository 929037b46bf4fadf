#include "tv/controls/button.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/support/picture.h"
#include "tests/tv/controls/dialog_run.h"
#include "tv/controls/inputline.h"
#include "tv/controls/statictext.h"
#include "tv/cp437.h"
#include "tv/keys.h"

namespace tv {
namespace {

// Laid out like the quit question: 66 x 7 at desktop column 7, row 6 (screen row 7).
std::unique_ptr<TDialog> QuitQuestion() {
    auto d = std::make_unique<TDialog>(TRect(7, 6, 73, 13), "Bestätigung"_cp);
    d->Insert(
        std::make_unique<TStaticText>(TRect(3, 2, 63, 4), Centred("Möchten Sie »LEXOMAT« wirklich verlassen?"_cp)));
    TButton* yes = d->Insert(std::make_unique<TButton>(TRect(22, 4, 32, 6), "~J~a"_cp, cmYes, bfNormal));
    d->Insert(std::make_unique<TButton>(TRect(34, 4, 44, 6), "~N~ein"_cp, cmNo, bfNormal));
    yes->Select();
    return d;
}

constexpr int kRow = 11;  // the buttons' screen row
constexpr int kYes = 29;  // screen column of "~J~a"
constexpr int kNo = 41;   // screen column of "~N~ein"

// The quit question's colours: frame, close icon, text, the focused and the normal button,
// hot letters, shadows and the desktop.
const std::map<uint8_t, char> kColours = {{0x7F, 'F'}, {0x7A, 'I'}, {0x70, '.'}, {0x2F, 'J'},
                                          {0x20, 'N'}, {0x2E, 'h'}, {0x08, 's'}, {0x71, 'b'}};
const TRect kBox(7, 7, 75, 15);  // the dialog and its shadow

TEST(ButtonTest, QuitQuestionIsDrawnInPlace) {
    TDialogRun run(QuitQuestion);
    TTestDriver& d = run.driver;
    EXPECT_PICTURE(d.Picture(kBox), R"(
╔═[■]═════════════════════ Bestätigung ══════════════════════════╗░░
║                                                                ║░░
║           Möchten Sie »LEXOMAT« wirklich verlassen?            ║░░
║                                                                ║░░
║                        Ja    ▄    Nein   ▄                     ║░░
║                      ▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀                     ║░░
╚════════════════════════════════════════════════════════════════╝░░
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
)");
    // "~J~a" has the focus: white on green, its hot letter yellow; "~N~ein" is a normal
    // button, black on green; the half-block shadows are black on grey.
    EXPECT_PICTURE(d.ColourMap(kBox, kColours), R"(
FFFIFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFbb
FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss
FFF............................................................FFFss
FFF............................................................FFFss
FFFFFFFFFFFFFFFFFFFFFFJJJhJJJJJ.FFNNhNNNNNN.FFFFFFFFFFFFFFFFFFFFFFss
FFFFFFFFFFFFFFFFFFFFFF..........FF..........FFFFFFFFFFFFFFFFFFFFFFss
FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss
bbssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss
)");
}

struct TChoice {
    const char* what;
    std::function<void(TTestDriver&)> act;
    uint16_t expected;
};

TEST(ButtonTest, KeysAndMouseChooseAButton) {
    const std::vector<TChoice> choices = {
        {"Enter on the focused button", [](TTestDriver& d) { d.Press(kbEnter); }, cmYes},
        {"Space on the focused button", [](TTestDriver& d) { d.Press(kbSpace); }, cmYes},
        {"Tab, then Enter",
         [](TTestDriver& d) {
             d.Press(kbTab);
             d.Press(kbEnter);
         },
         cmNo},
        {"Tab, then Space",
         [](TTestDriver& d) {
             d.Press(kbTab);
             d.Press(kbSpace);
         },
         cmNo},
        {"Shift-Tab twice, then Enter",
         [](TTestDriver& d) {
             d.Press(kbShiftTab);
             d.Press(kbShiftTab);
             d.Press(kbEnter);
         },
         cmYes},
        {"plain hot letter n", [](TTestDriver& d) { d.Press(CharKeyCode('n')); }, cmNo},
        {"plain hot letter J", [](TTestDriver& d) { d.Press(CharKeyCode('J')); }, cmYes},
        {"Alt+N", [](TTestDriver& d) { d.Alt('n'); }, cmNo},
        {"Esc", [](TTestDriver& d) { d.Press(kbEsc); }, cmCancel},
        {"click on Nein", [](TTestDriver& d) { d.Click(kNo + 4, kRow); }, cmNo},
        {"click on Ja after Tab",
         [](TTestDriver& d) {
             d.Press(kbTab);
             d.Click(kYes + 1, kRow);
         },
         cmYes},
    };
    for (const TChoice& c : choices) {
        TDialogRun run(QuitQuestion);
        c.act(run.driver);
        EXPECT_TRUE(run.ended) << c.what << "\n" << run.driver.Dump();
        EXPECT_EQ(run.result, c.expected) << c.what;
    }
}

TEST(ButtonTest, PlainLetterDoesNothingThatMatchesNoButton) {
    TDialogRun run(QuitQuestion);
    run.driver.Press(CharKeyCode('x'));
    EXPECT_FALSE(run.ended);
}

TEST(ButtonTest, MousePressShowsTheButtonPushedAndReleaseOutsideCancels) {
    TDialogRun run(QuitQuestion);
    TTestDriver& d = run.driver;
    const TRect no(kNo - 1, kRow, 73, kRow + 2);  // "~N~ein" to the frame's right side
    d.MouseDown(kNo + 2, kRow);
    // Pushed in: the face moves one column right, the shadow goes.
    EXPECT_PICTURE(d.Picture(no), R"(
    Nein                        ║
                                ║
)");
    EXPECT_PICTURE(d.ColourMap(no, kColours), R"(
F.JJhJJJJJJFFFFFFFFFFFFFFFFFFFFFF
F..........FFFFFFFFFFFFFFFFFFFFFF
)");
    d.MouseMove(kNo + 2, kRow - 2);
    EXPECT_PICTURE(d.Picture(no), R"(
   Nein   ▄                     ║
  ▀▀▀▀▀▀▀▀▀                     ║
)");
    d.MouseUp(kNo + 2, kRow - 2);
    EXPECT_FALSE(run.ended);
    // The shadow is no part of the face.
    d.Click(kNo + 9, kRow);
    EXPECT_FALSE(run.ended);
}

// A line with an OK button as the default and a normal Cancel button.
struct TDefaultDialog {
    TInputLine* line = nullptr;
    TButton* ok = nullptr;
    TButton* cancel = nullptr;
    std::unique_ptr<TDialog> operator()() {
        auto d = std::make_unique<TDialog>(TRect(10, 4, 50, 12), ""_cp);
        line = d->Insert(std::make_unique<TInputLine>(TRect(3, 2, 20, 3), 10));
        ok = d->Insert(std::make_unique<TButton>(TRect(3, 5, 13, 7), "~O~k"_cp, cmOK, bfDefault));
        cancel = d->Insert(std::make_unique<TButton>(TRect(15, 5, 26, 7), "Abbruch"_cp, cmCancel, bfNormal));
        line->Select();
        return d;
    }
};

// The buttons' row: "Ok" at screen column 13, row 10, "Abbruch" beside it.
const TRect kButtons(12, 10, 38, 11);
const std::map<uint8_t, char> kDefaultColours = {{0x7F, '.'}, {0x70, '.'}, {0x2F, 'F'},
                                                 {0x2B, 'D'}, {0x20, 'N'}, {0x2E, 'h'}};

TEST(ButtonTest, EnterPressesTheDefaultButtonUnlessAnotherButtonHasTheFocus) {
    {
        TDefaultDialog layout;
        TDialogRun run(std::ref(layout));
        TTestDriver& d = run.driver;
        // "Ok" shown as the default: light cyan on green.
        EXPECT_PICTURE(d.ColourMap(kButtons, kDefaultColours), R"(
.DDDhDDDDD...NNNNNNNNNN...
)");
        d.Type("ok");  // an input line takes the letters: no hot key
        EXPECT_FALSE(run.ended);
        d.Press(kbEnter);
        EXPECT_TRUE(run.ended);
        EXPECT_EQ(run.result, cmOK);
    }
    {
        TDefaultDialog layout;
        TDialogRun run(std::ref(layout));
        TTestDriver& d = run.driver;
        d.Press(kbTab);
        d.Press(kbTab);  // to Abbruch: it is the default while it has the focus
        EXPECT_PICTURE(d.ColourMap(kButtons, kDefaultColours), R"(
.NNNhNNNNN...FFFFFFFFFF...
)");
        d.Press(kbEnter);
        EXPECT_EQ(run.result, cmCancel);
    }
}

// A notice with one default button that has the focus from the start.
std::unique_ptr<TDialog> OkNotice() {
    auto d = std::make_unique<TDialog>(TRect(10, 4, 50, 12), ""_cp);
    d->Insert(std::make_unique<TStaticText>(TRect(3, 2, 37, 3), "Hinweis"_cp));
    d->Insert(std::make_unique<TButton>(TRect(15, 5, 25, 7), "~O~k"_cp, cmOK, bfDefault))->Select();
    return d;
}

TEST(ButtonTest, AFocusedDefaultButtonIsDrawnFocusedAtOnce) {
    const TRect ok(25, 10, 35, 11);  // the face and its shadow
    struct TCase {
        uint16_t palette;
        std::map<uint8_t, char> colours;  // 'F' focused, 'h' its hot letter, 's' the shadow
    };
    for (const TCase& c :
         {TCase{apColor, {{0x2F, 'F'}, {0x2E, 'h'}, {0x70, 's'}}}, TCase{apBlackWhite, {{0x0F, 'F'}, {0x70, 's'}}}}) {
        SCOPED_TRACE(c.palette);
        TProgram::appPalette = c.palette;
        TDialogRun run(OkNotice);
        EXPECT_PICTURE(run.driver.ColourMap(ok, c.colours), c.palette == apColor ? "FFFhFFFFFs\n" : "FFFFFFFFFs\n");
    }
    TProgram::appPalette = apColor;
}

// Notes the commands that reach it.
struct TRecordingDialog : TDialog {
    using TDialog::TDialog;
    void HandleEvent(TEvent& event) override {
        if (event.what == evCommand) commands.push_back(event.message.command);
        TDialog::HandleEvent(event);
    }
    std::vector<uint16_t> commands;
};

const std::map<uint8_t, char> kDisabledColours = {{0x78, 'd'}, {0x20, 'N'}, {0x2E, 'h'}, {0x70, '.'}};

TEST(ButtonTest, DisabledCommandDimsTheButtonUntilEnabled) {
    constexpr uint16_t cmLater = 200;
    TRecordingDialog* dialog = nullptr;
    TDialogRun run([&] {
        TView::DisableCommand(cmLater);
        auto d = std::make_unique<TRecordingDialog>(TRect(10, 4, 50, 12), ""_cp);
        d->Insert(std::make_unique<TButton>(TRect(3, 3, 15, 5), "~S~päter"_cp, cmLater, bfNormal));
        d->Insert(std::make_unique<TButton>(TRect(20, 3, 30, 5), "~O~k"_cp, cmOK, bfNormal))->Select();
        dialog = d.get();
        return std::unique_ptr<TDialog>(std::move(d));
    });
    TTestDriver& d = run.driver;
    const int x = 10 + 3 + 2, y = 1 + 4 + 3;  // "Später" starts at face column 2
    const TRect later(x - 2, y, x + 10, y + 1);
    // Dimmed: dark grey on green.
    EXPECT_PICTURE(d.Picture(later), R"(
  Später   ▄
)");
    EXPECT_PICTURE(d.ColourMap(later, kDisabledColours), R"(
ddddddddddd.
)");
    d.Alt('s');
    d.Click(x, y);
    std::vector<uint16_t> commands;
    d.Call([&] { commands = dialog->commands; });
    EXPECT_TRUE(commands.empty());

    d.Call([] { TView::EnableCommand(cmLater); });
    d.Advance(1000);
    EXPECT_PICTURE(d.ColourMap(later, kDisabledColours), R"(
NNhNNNNNNNN.
)");
    d.Alt('s');
    d.Call([&] { commands = dialog->commands; });
    EXPECT_EQ(commands, std::vector<uint16_t>{cmLater});
    d.Call([] { TView::ResetCommands(); });
}

}  // namespace
}  // namespace tv

/*
 * Drives the dialog that asks which half of the records to use, by keys, hot keys and mouse. Each
 * case starts a bare application, opens the dialog inside it, performs one action and then checks
 * three results: that the dialog ended, what ChooseHalf returned and what it left in
 * Editor.HalfChoice.
 */
#include "editor/ui/choose_half.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "settings/profile.h"
#include "store/file_set.h"
#include "tv/headless/driver.h"
#include "tv/keys.h"
#include "tv/program.h"

namespace editor {
namespace {

using tv::operator""_cp;

// The chooser on a bare application, for a file in "Englisch".
struct TChooserRun {
    explicit TChooserRun(bool withBoth) {
        settings::State.Profile.MotherTongue = "Deutsch";
        store::State.CurrentFile.LanguageName = "Englisch";
        // 7 is none of the dialog's values, so a 1 found after cancelling was put there by
        // ChooseHalf and is no leftover.
        Editor.HalfChoice = 7;
        // The call stays in the dialog until an action closes it, so ended becomes true only after
        // that. The lambda writes through this, so the object has to stay where it is.
        driver.Call([this, withBoth] {
            chosen = ChooseHalf(withBoth ? "Suche in"_cp : "Anzeigereihenfolge"_cp, withBoth, 1028);
            ended = true;
        });
    }
    bool chosen = false;
    bool ended = false;
    // Declared last, so the flags exist before the program starts and outlive it.
    tv::TTestDriver driver{[] {
        tv::TApplication app;
        app.Run();
    }};
};

// chosen is the expected return value, half the expected Editor.HalfChoice; a cancelled dialog
// returns false and leaves 1.
struct TChoice {
    const char* what;
    bool withBoth;
    std::function<void(tv::TTestDriver&)> act;
    bool chosen;
    uint8_t half;
};

TEST(ChooseHalfTest, KeysAndMouseChooseAHalf) {
    using tv::kbDown;
    using tv::kbEnter;
    using tv::kbUp;
    // From top to bottom the buttons give 1, 0 and 2, the last one only when withBoth is set. Up
    // from the first button wraps round to Abbruch.
    const std::vector<TChoice> choices = {
        {"Enter on the first button", true, [](tv::TTestDriver& d) { d.Press(kbEnter); }, true, 1},
        {"Down, Enter", true,
         [](tv::TTestDriver& d) {
             d.Press(kbDown);
             d.Press(kbEnter);
         },
         true, 0},
        {"Down twice, Enter", true,
         [](tv::TTestDriver& d) {
             d.Press(kbDown);
             d.Press(kbDown);
             d.Press(kbEnter);
         },
         true, 2},
        {"Down, Up, Enter", true,
         [](tv::TTestDriver& d) {
             d.Press(kbDown);
             d.Press(kbUp);
             d.Press(kbEnter);
         },
         true, 1},
        {"Up from the first reaches Abbruch", true,
         [](tv::TTestDriver& d) {
             d.Press(kbUp);
             d.Press(kbEnter);
         },
         false, 1},
        {"hot key 2", false, [](tv::TTestDriver& d) { d.Press(tv::CharKeyCode('2')); }, true, 0},
        {"Alt-3", true, [](tv::TTestDriver& d) { d.Alt('3'); }, true, 2},
        {"Esc", true, [](tv::TTestDriver& d) { d.Press(tv::kbEsc); }, false, 1},
        {"click on the second button", false, [](tv::TTestDriver& d) { d.Click(30, 9); }, true, 0},
        {"click on Abbruch", false, [](tv::TTestDriver& d) { d.Click(38, 12); }, false, 1},
    };
    for (const TChoice& c : choices) {
        // A new program for each case puts the focus back on the first button and HalfChoice back
        // to 7.
        TChooserRun run(c.withBoth);
        c.act(run.driver);
        EXPECT_TRUE(run.ended) << c.what << "\n" << run.driver.Dump();
        EXPECT_EQ(run.chosen, c.chosen) << c.what;
        EXPECT_EQ(Editor.HalfChoice, c.half) << c.what;
    }
}

}  // namespace
}  // namespace editor

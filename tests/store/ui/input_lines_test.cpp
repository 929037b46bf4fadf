/*
 * Presses keys in a dialog built like the new-file one and checks which characters each input line
 * accepts, where Enter, Tab and the arrows take the focus, and when a command is posted or the
 * dialog ends. TFieldsRun holds the languages and the running dialog, and sets the global
 * EnterConfirms for the length of a test. The tests act through its driver, then read the
 * controls' data, the focus or the result. A last test checks the language list without a dialog.
 */
#include "store/ui/input_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "screen/commands.h"
#include "store/ui/languages.h"
#include "tests/tv/controls/dialog_run.h"
#include "tv/cp437.h"
#include "tv/keys.h"
#include "tv/lists/scrollbar.h"

namespace store {
namespace {

using tv::operator""_cp;

// The controls of a dialog with a name, a language selection and a number, as the new-file
// dialog has them; it counts the checked OKs its number line posts.
class TFieldsDialog : public tv::TDialog {
public:
    TFieldsDialog() : tv::TDialog(tv::TRect(0, 0, 43, 11), "Felder"_cp) {
        name = Insert(std::make_unique<TFileNameLine>(tv::TRect(3, 3, 13, 4), 8));
        language = Insert(std::make_unique<TLanguageLine>(tv::TRect(15, 3, 32, 4), 20));
        auto* bar = Insert(std::make_unique<tv::TScrollBar>(tv::TRect(31, 4, 32, 7)));
        list = Insert(std::make_unique<TLanguageListBox>(tv::TRect(15, 4, 31, 7), bar));
        number = Insert(std::make_unique<TNumberLine>(tv::TRect(34, 3, 38, 4), 2));
        path = Insert(std::make_unique<TPathLine>(tv::TRect(3, 8, 38, 9), 50));
        list->NewList(&LanguageList);
        name->Select();
    }
    void HandleEvent(tv::TEvent& event) override {
        // The command has to be counted before the base class sees it, and ClearEvent uses it up,
        // so the dialog stays open and the test can go on.
        if (event.what == tv::evCommand && event.message.command == screen::cmCheckedOK) {
            ++checkedOKs;
            ClearEvent(event);
        }
        tv::TDialog::HandleEvent(event);
    }

    TFileNameLine* name;
    TLanguageLine* language;
    TLanguageListBox* list;
    TNumberLine* number;
    TPathLine* path;
    int checkedOKs = 0;
};

struct TFieldsRun {
    // EnterConfirms is global, so the destructor sets it back to false; otherwise the choice of
    // one test would reach the next.
    explicit TFieldsRun(bool enterConfirms) : fill(NewFileLanguages("Deutsch")) { EnterConfirms = enterConfirms; }
    ~TFieldsRun() { EnterConfirms = false; }
    TFieldsDialog& Dialog() { return static_cast<TFieldsDialog&>(*run.dialog); }
    tv::TView* Focused() { return Dialog().Current(); }

    // Declared before run, so the languages are there before the dialog is built and stay until it
    // is gone: members are constructed in this order and destroyed in reverse.
    TLanguageListFill fill;
    tv::TDialogRun run{[] { return std::make_unique<TFieldsDialog>(); }};
};

TEST(InputLinesTest, EachLineTakesOnlyItsCharacters) {
    TFieldsRun fields(false);
    tv::TTestDriver& d = fields.run.driver;
    const std::string typed = "aZ9-_.:/~ é,ß\\";
    // The same string is typed into each line, and the second of each pair is what should be left
    // of it. The language is compared in code page 437, where é and ß take one byte each.
    const std::vector<std::pair<tv::TInputLine*, std::string>> expected = {
        {fields.Dialog().name, "aZ9-_"},
        {fields.Dialog().language, std::string("aZéß"_cp)},
        {fields.Dialog().number, "9"},
        {fields.Dialog().path, "aZ9-_./~"},
    };
    for (const auto& [line, text] : expected) {
        // The init capture copies the pointer, since C++17 does not let a lambda capture a
        // structured binding by name.
        d.Call([view = line] { view->Select(); });
        d.Type(typed);
        // The two checks together demand the exact text: the first compares the beginning, cut to
        // maxLen, and the second rules out extra characters behind it.
        EXPECT_EQ(line->data.substr(0, text.size()), text.substr(0, static_cast<size_t>(line->maxLen))) << d.Dump();
        EXPECT_LE(line->data.size(), text.size());
    }
}

TEST(InputLinesTest, EnterAndArrowsMoveThroughTheNewFileFields) {
    TFieldsRun fields(false);
    tv::TTestDriver& d = fields.run.driver;
    TFieldsDialog& dialog = fields.Dialog();

    d.Press(tv::kbEnter);
    EXPECT_EQ(fields.Focused(), dialog.name) << "Enter on an empty name stays";
    d.Type("test");
    d.Press(tv::kbEnter);
    EXPECT_EQ(fields.Focused(), dialog.language);
    EXPECT_EQ(dialog.language->data, "") << "the list announces no item before the user moves in it";

    // The first Down only moves the focus into the list, where the cursor is on Englisch; the
    // second moves the cursor to Französisch, and that reaches the line.
    d.Press(tv::kbDown);
    EXPECT_EQ(fields.Focused(), dialog.list);
    d.Press(tv::kbDown);
    EXPECT_EQ(dialog.language->data, "Französisch"_cp) << "the line shows the language under the list cursor";
    d.Press(tv::kbEnter);
    EXPECT_EQ(fields.Focused(), dialog.number);

    d.Press(tv::kbTab);
    EXPECT_EQ(fields.Focused(), dialog.name) << "Tab in the number line goes to the name line";
    d.Press(tv::kbUp);
    EXPECT_EQ(fields.Focused(), dialog.path) << "Up goes to the previous control";

    d.Call([&dialog] { dialog.language->Select(); });
    d.Press(tv::kbTab);
    EXPECT_EQ(fields.Focused(), dialog.number) << "Tab in the language line skips the list";
    d.Call([&dialog] { dialog.language->Select(); });
    d.Press(tv::kbEnter);
    EXPECT_EQ(fields.Focused(), dialog.number) << "Enter in a filled language line skips the list";

    d.Press(tv::kbEnter);
    EXPECT_EQ(dialog.checkedOKs, 0) << "an empty number posts nothing";
    d.Type("30");
    d.Press(tv::kbEnter);
    EXPECT_EQ(dialog.checkedOKs, 1);
    EXPECT_FALSE(fields.run.ended);
}

TEST(InputLinesTest, WithEnterConfirmsAFilledNameEndsTheDialog) {
    TFieldsRun fields(true);
    tv::TTestDriver& d = fields.run.driver;
    d.Call([&fields] { fields.Dialog().path->Select(); });
    d.Press(tv::kbDown);
    EXPECT_EQ(fields.Focused(), fields.Dialog().name) << "Down in the path line moves on (wrapping)";

    d.Call([&fields] { fields.Dialog().name->Select(); });
    d.Press(tv::kbEnter);
    EXPECT_FALSE(fields.run.ended);
    d.Type("NEU");
    d.Press(tv::kbEnter);
    EXPECT_TRUE(fields.run.ended);
    EXPECT_EQ(fields.run.result, tv::cmOK);
}

TEST(LanguagesTest, TheMotherTongueGivesWayToDeutsch) {
    const std::vector<std::string> usual = NewFileLanguages("Deutsch");
    ASSERT_EQ(usual.size(), 14u);
    EXPECT_EQ(usual.front(), "Englisch");
    EXPECT_EQ(usual.back(), "Fachbegriff");

    const std::vector<std::string> english = NewFileLanguages("Englisch");
    ASSERT_EQ(english.size(), 14u);
    // Deutsch takes the place of the mother tongue: index 0 held Englisch in the usual list, and
    // the count stays 14.
    EXPECT_EQ(english[0], "Deutsch");
    EXPECT_EQ(english[1], "Französisch"_cp);
    EXPECT_EQ(std::count(english.begin(), english.end(), "Englisch"), 0);
}

}  // namespace
}  // namespace store

#include "tv/controls/label.h"

#include <gtest/gtest.h>

#include "tests/tv/controls/dialog_run.h"
#include "tv/controls/button.h"
#include "tv/controls/inputline.h"
#include "tv/keys.h"

namespace tv {
namespace {

// Two labelled lines and a button, in a dialog at the desktop's top left: the label
// "~N~ame" is at screen column 3, row 3, its line below it.
struct TForm {
    TInputLine* language = nullptr;
    TInputLine* name = nullptr;
    TButton* ok = nullptr;
    std::unique_ptr<TDialog> operator()() {
        auto d = std::make_unique<TDialog>(TRect(0, 0, 43, 11), ""_cp);
        language = d->Insert(std::make_unique<TInputLine>(TRect(15, 3, 32, 4), 20));
        d->Insert(std::make_unique<TLabel>(TRect(15, 2, 23, 3), "~S~prache"_cp, language));
        name = d->Insert(std::make_unique<TInputLine>(TRect(3, 3, 13, 4), 8));
        d->Insert(std::make_unique<TLabel>(TRect(3, 2, 8, 3), "~N~ame"_cp, name));
        ok = d->Insert(std::make_unique<TButton>(TRect(9, 7, 19, 9), "~O~k"_cp, cmOK, bfDefault));
        language->Select();
        return d;
    }
};

bool Focused(TDialogRun& run, TView* view) {
    bool focused = false;
    run.driver.Call([&] { focused = view->GetState(sfFocused); });
    return focused;
}

TEST(LabelTest, HotKeyAndClickFocusTheLinkedLine) {
    TForm form;
    TDialogRun run(std::ref(form));
    TTestDriver& d = run.driver;
    EXPECT_EQ(d.Text(3, 3, 5), " Name") << d.Dump();
    EXPECT_EQ(d.Attr(4, 3), 0x7E);  // hot letter
    EXPECT_EQ(d.Attr(5, 3), 0x70);
    EXPECT_EQ(d.Attr(16, 3), 0x7E);
    EXPECT_EQ(d.Attr(17, 3), 0x7F);  // "Sprache" is lit: its line has the focus

    d.Press(CharKeyCode('n'));  // the focused line takes the letter
    EXPECT_FALSE(Focused(run, form.name));
    d.Alt('n');
    EXPECT_TRUE(Focused(run, form.name));
    EXPECT_EQ(d.Attr(5, 3), 0x7F) << d.Dump();
    EXPECT_EQ(d.Attr(17, 3), 0x70);

    d.Click(20, 3);  // on "Sprache"
    EXPECT_TRUE(Focused(run, form.language));

    // With the focus on a button, the plain letter works too.
    d.Call([&] { form.ok->Select(); });
    d.Press(CharKeyCode('n'));
    EXPECT_TRUE(Focused(run, form.name));
    EXPECT_FALSE(run.ended);
}

}  // namespace
}  // namespace tv

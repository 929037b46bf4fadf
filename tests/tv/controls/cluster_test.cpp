#include "tv/controls/cluster.h"

#include <gtest/gtest.h>

#include "tests/tv/controls/dialog_run.h"
#include "tv/controls/button.h"
#include "tv/cp437.h"
#include "tv/keys.h"

namespace tv {
namespace {

// Check boxes and radio buttons like those of the query options, in a dialog at the
// desktop's top left (dialog row y is screen row y + 1).
struct TOptions {
    TCheckBoxes* boxes = nullptr;
    TRadioButtons* radios = nullptr;
    std::unique_ptr<TDialog> operator()() {
        auto d = std::make_unique<TDialog>(TRect(0, 0, 43, 12), ""_cp);
        boxes = d->Insert(std::make_unique<TCheckBoxes>(
            TRect(4, 3, 21, 6), std::vector<TCpText>{"~A~kzente"_cp, "~G~roß/Klein"_cp, "~K~lammern"_cp}));
        radios = d->Insert(std::make_unique<TRadioButtons>(
            TRect(22, 2, 39, 5), std::vector<TCpText>{"~1~ Versuch"_cp, "~2~ Versuche"_cp, "~3~ Versuche"_cp}));
        d->Insert(std::make_unique<TButton>(TRect(9, 8, 19, 10), "~O~k"_cp, cmOK, bfDefault));
        boxes->Select();
        return d;
    }
};

uint16_t ValueOf(TDialogRun& run, TCluster* cluster) {
    uint16_t value = 0;
    run.driver.Call([&] { cluster->GetData(&value); });
    return value;
}

TEST(ClusterTest, ItemsAreDrawnWithTheirMarks) {
    TOptions options;
    TDialogRun run(std::ref(options));
    TTestDriver& d = run.driver;
    d.Call([&] {
        const uint16_t marks = 0x05;
        options.boxes->SetData(&marks);
        const uint16_t third = 2;
        options.radios->SetData(&third);
    });
    EXPECT_EQ(d.Text(4, 4, 17), " [X] Akzente     ") << d.Dump();
    EXPECT_EQ(d.Text(4, 5, 17), " [ ] Groß/Klein  ");
    EXPECT_EQ(d.Text(4, 6, 17), " [X] Klammern    ");
    EXPECT_EQ(d.Text(22, 3, 17), " ( ) 1 Versuch   ");
    EXPECT_EQ(d.Text(22, 5, 17), " (•) 3 Versuche  ");
    // The focused item is highlighted, hot letters stand out; the cursor is in the box.
    EXPECT_EQ(d.Attr(4, 4), 0x3F);
    EXPECT_EQ(d.Attr(9, 4), 0x3E);
    EXPECT_EQ(d.Attr(10, 4), 0x3F);
    EXPECT_EQ(d.Attr(10, 5), 0x30);
    EXPECT_EQ(d.Attr(9, 5), 0x3E);
    EXPECT_EQ(d.Cursor(), (TPoint{6, 4}));
    EXPECT_TRUE(d.CursorVisible());

    d.Call([] { TView::showMarkers = true; });
    d.Press(kbDown);
    d.Call([] { TView::showMarkers = false; });
    EXPECT_EQ(d.Text(4, 5, 6), "»[ ] G") << d.Dump();
    EXPECT_EQ(d.Text(4, 4, 6), " [X] A");
}

TEST(ClusterTest, SpaceArrowsAndHotLettersToggleCheckBoxes) {
    TOptions options;
    TDialogRun run(std::ref(options));
    TTestDriver& d = run.driver;
    d.Press(kbSpace);
    EXPECT_EQ(ValueOf(run, options.boxes), 0x01);
    d.Press(kbDown);
    d.Press(kbSpace);
    EXPECT_EQ(ValueOf(run, options.boxes), 0x03);
    d.Press(kbUp);
    d.Press(kbUp);  // wraps to the last item
    d.Press(kbSpace);
    EXPECT_EQ(ValueOf(run, options.boxes), 0x07);
    d.Press(CharKeyCode('g'));  // its own plain hot letter while it has the focus
    EXPECT_EQ(ValueOf(run, options.boxes), 0x05);
    EXPECT_EQ(d.Cursor(), (TPoint{6, 5}));

    // Another cluster's plain hot letter (post-process): focuses it and chooses.
    d.Press(CharKeyCode('2'));
    EXPECT_EQ(ValueOf(run, options.radios), 1);
    EXPECT_EQ(d.Cursor(), (TPoint{24, 4}));
    d.Alt('k');
    EXPECT_EQ(ValueOf(run, options.boxes), 0x01);
    EXPECT_EQ(d.Cursor(), (TPoint{6, 6}));
    EXPECT_FALSE(run.ended);
}

TEST(ClusterTest, RadioButtonsFollowTheFocusedItem) {
    TOptions options;
    TDialogRun run(std::ref(options));
    TTestDriver& d = run.driver;
    d.Press(kbTab);
    d.Press(kbDown);
    EXPECT_EQ(ValueOf(run, options.radios), 1);
    d.Press(kbDown);
    d.Press(kbDown);  // wraps to the first
    EXPECT_EQ(ValueOf(run, options.radios), 0);
    d.Press(kbLeft);  // one column: left of the first is the last
    EXPECT_EQ(ValueOf(run, options.radios), 2);
    d.Press(kbRight);
    EXPECT_EQ(ValueOf(run, options.radios), 0);
}

TEST(ClusterTest, MouseReleaseOverAnItemPressesIt) {
    TOptions options;
    TDialogRun run(std::ref(options));
    TTestDriver& d = run.driver;
    d.Click(30, 4);  // "2 Versuche"
    EXPECT_EQ(ValueOf(run, options.radios), 1);
    d.Click(12, 6);  // "Klammern"
    EXPECT_EQ(ValueOf(run, options.boxes), 0x04);
    d.MouseDown(12, 5);
    d.MouseMove(12, 9);  // off the items
    d.MouseUp(12, 9);
    EXPECT_EQ(ValueOf(run, options.boxes), 0x04);
}

TEST(ClusterTest, ItemsFillColumnsOfTheViewsHeight) {
    TRadioButtons* radios = nullptr;
    TDialogRun run([&] {
        auto d = std::make_unique<TDialog>(TRect(0, 0, 43, 12), ""_cp);
        radios = d->Insert(std::make_unique<TRadioButtons>(
            TRect(2, 2, 40, 4), std::vector<TCpText>{"~E~ins"_cp, "~Z~wei"_cp, "~D~rei"_cp, "~V~ier"_cp, "~F~ünf"_cp}));
        return d;
    });
    TTestDriver& d = run.driver;
    EXPECT_EQ(d.Text(2, 3, 32), " (•) Eins  ( ) Drei  ( ) Fünf   ") << d.Dump();
    EXPECT_EQ(d.Text(2, 4, 32), " ( ) Zwei  ( ) Vier" + std::string(13, ' '));
    d.Press(kbRight);
    EXPECT_EQ(ValueOf(run, radios), 2);
    d.Press(kbRight);
    d.Press(kbRight);  // past the last column: the next row of the first
    EXPECT_EQ(ValueOf(run, radios), 1);
    d.Press(kbLeft);
    EXPECT_EQ(ValueOf(run, radios), 4);
    d.Click(18, 4);  // "Vier"
    EXPECT_EQ(ValueOf(run, radios), 3);
}

}  // namespace
}  // namespace tv

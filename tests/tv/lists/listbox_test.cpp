/*
 * Checks a list box together with its scroll bar inside a modal dialog, by sending input through
 * the headless driver and comparing the list's state with the screen. SetUp fills a collection,
 * builds the dialog in the program and starts it; the tests then work while the dialog is still
 * running. List and bar mirror each other: a key or click in the list moves the bar's value, and
 * an arrow, page area or thumb of the bar moves the list's focus. Two small subclasses record item
 * selections and focus changes, and the screen origins taken in SetUp turn list rows into screen
 * positions.
 */
#include "tv/lists/listbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "tv/dialog.h"
#include "tv/headless/driver.h"
#include "tv/keys.h"
#include "tv/program.h"

namespace tv {
namespace {

// Attributes of the grey dialog in the colour palette.
constexpr uint8_t kListNormal = 0x30;
constexpr uint8_t kListFocused = 0x2F;
constexpr uint8_t kListSelected = 0x3E;
constexpr uint8_t kScrollBar = 0x13;

// Notes every item a list selects (double click).
class TRecordingDialog : public TDialog {
public:
    using TDialog::TDialog;
    // The broadcast is noted before the base class handles the event, as that may change it. The
    // cast relies on the sender having put itself, a TListViewer, into infoPtr.
    void HandleEvent(TEvent& event) override {
        if (event.what == evBroadcast && event.message.command == cmListItemSelected) {
            selections.push_back(static_cast<TListViewer*>(event.message.infoPtr)->focused);
        }
        TDialog::HandleEvent(event);
    }
    std::vector<int> selections;
};

// Notes every focus change, as a list box announcing its item would.
class TAnnouncingListBox : public TListBox {
public:
    using TListBox::TListBox;
    // Records the item as it was asked for, after the base class has acted on it; the value kept
    // in focused may differ.
    void FocusItem(int item) override {
        TListBox::FocusItem(item);
        announced.push_back(item);
    }
    std::vector<int> announced;
};

// Numbers from 1 and pads to two digits: 0 gives "Eintrag 01", 9 gives "Eintrag 10". The min keeps
// the subtraction from wrapping round once a number has three digits.
std::string ItemText(int i) {
    std::string number = std::to_string(i + 1);
    return "Eintrag " + std::string(2 - std::min<size_t>(2, number.size()), '0') + number;
}

// A list box of 40 items in 8 rows with its scroll bar, and a second control to take the
// focus, in a modal dialog.
class ListBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 40; ++i) {
            items.Insert(ItemText(i));
        }
        d.Call([this] {
            dialog = std::make_unique<TRecordingDialog>(TRect(10, 2, 60, 16), "Liste"_cp);
            // The bar stands directly right of the list and has the same eight rows: an arrow at 0
            // and 7, and six track cells between them, which the thumb crosses in five steps.
            bar = dialog->Insert(std::make_unique<TScrollBar>(TRect(41, 2, 42, 10)));
            other = dialog->Insert(std::make_unique<TListBox>(TRect(44, 2, 48, 4), 1, nullptr));
            // Comes after the bar, because the list needs the pointer to it.
            list = dialog->Insert(std::make_unique<TAnnouncingListBox>(TRect(2, 2, 41, 10), 1, bar));
            list->NewList(&items);
            // Drops whatever NewList announced, so a test finds its own first focus change at the
            // front.
            list->announced.clear();
            // The dialog stays the fixture's property; ExecView gets a plain pointer. Call comes
            // back while the dialog is still waiting for input, which lets the next Call run
            // inside it.
            TProgram::deskTop->ExecView(dialog.get());
        });
        // A second call, because the dialog has its place on the screen only after ExecView has
        // put it into the desktop.
        d.Call([this] {
            origin = list->MakeGlobal({0, 0});
            barOrigin = bar->MakeGlobal({0, 0});
        });
    }

    // The text of list row y, without the blank in front.
    std::string RowText(int y) const { return d.Text(origin.x + 1, origin.y + y, 10); }
    // Column 5 lies inside the word "Eintrag", clear of the edge cells where markers can appear.
    uint8_t RowAttr(int y) const { return d.Attr(origin.x + 5, origin.y + y); }
    // Looks at the track cells 1 to 6 and leaves out the arrows; -1 means that no thumb was drawn.
    int ThumbRow() const {
        for (int y = 1; y < 7; ++y) {
            if (d.Text(barOrigin.x, barOrigin.y + y, 1) == "■") {
                return y;
            }
        }
        return -1;
    }

    // The list box keeps a pointer to its collection and no copy. Members are destroyed in reverse
    // order, so both collections, declared ahead of the driver, are still there when the program
    // ends.
    TCollection items;
    TCollection spare;                         // a second list to show
    std::unique_ptr<TRecordingDialog> dialog;  // outlives the driver's program
    TTestDriver d{[] {
        TApplication app;
        app.Run();
    }};
    TScrollBar* bar = nullptr;
    TListBox* other = nullptr;
    TAnnouncingListBox* list = nullptr;
    TPoint origin;
    TPoint barOrigin;
};

TEST_F(ListBoxTest, DrawsItemsFocusAndScrollBar) {
    EXPECT_EQ(RowText(0), "Eintrag 01") << d.Dump();
    EXPECT_EQ(RowText(7), "Eintrag 08");
    EXPECT_EQ(RowAttr(0), kListFocused);
    EXPECT_EQ(RowAttr(1), kListNormal);
    EXPECT_EQ(d.Text(barOrigin.x, barOrigin.y, 1), "▲");
    EXPECT_EQ(d.Text(barOrigin.x, barOrigin.y + 7, 1), "▼");
    EXPECT_EQ(d.Text(barOrigin.x, barOrigin.y + 2, 1), "▒");
    EXPECT_EQ(ThumbRow(), 1);
    EXPECT_EQ(d.Attr(barOrigin.x, barOrigin.y), kScrollBar);
    EXPECT_EQ(d.Attr(barOrigin.x, barOrigin.y + 3), kScrollBar);

    // Without the focus the list shows its item in the selected colour.
    d.Press(kbTab);
    ASSERT_TRUE(other->GetState(sfSelected));
    EXPECT_EQ(RowAttr(0), kListSelected);
    EXPECT_EQ(RowAttr(1), kListNormal);

    // A click on its scroll bar gives the list the focus back.
    d.Click(barOrigin.x, barOrigin.y + 7);
    EXPECT_TRUE(list->GetState(sfSelected));
    // The click hit the bar's down arrow, so besides returning the focus it moved it from item 0
    // to item 1.
    EXPECT_EQ(RowAttr(1), kListFocused);
}

TEST_F(ListBoxTest, KeysMoveTheFocusAndScroll) {
    struct Step {
        uint16_t key;
        int focused;
        int topItem;
    };
    // Each step goes on from the state the one before left. PgDn adds the eight rows and scrolls
    // just far enough: 1 + 8 = 9, and 9 - 7 = 2 becomes the top item. Home and End stay on the
    // visible page, 10 to 17, while Ctrl with PgUp or PgDn goes to the ends of the list.
    const Step steps[] = {
        {kbUp, 0, 0},   {kbDown, 1, 0},       {kbPgDn, 9, 2},   {kbPgDn, 17, 10}, {kbHome, 10, 10},   {kbEnd, 17, 10},
        {kbPgUp, 9, 9}, {kbCtrlPgDn, 39, 32}, {kbDown, 39, 32}, {kbPgDn, 39, 32}, {kbCtrlPgUp, 0, 0},
    };
    for (const Step& step : steps) {
        d.Press(step.key);
        EXPECT_EQ(list->focused, step.focused) << "key " << step.key;
        EXPECT_EQ(list->topItem, step.topItem) << "key " << step.key;
        EXPECT_EQ(bar->value, step.focused) << "key " << step.key;
        EXPECT_EQ(RowText(0), ItemText(step.topItem)) << "key " << step.key;
        EXPECT_EQ(RowAttr(step.focused - step.topItem), kListFocused) << "key " << step.key;
    }
}

TEST_F(ListBoxTest, PgDnShowsTheNextScreenful) {
    d.Press(kbPgDn);
    // The focus goes from 0 to 8, but one row of scrolling is enough to show it, so the top item
    // is the second one.
    EXPECT_EQ(RowText(0), "Eintrag 02") << d.Dump();
    EXPECT_EQ(RowText(7), "Eintrag 09");
    EXPECT_EQ(RowAttr(7), kListFocused);
    // Item 8 of 0 to 39 is 8 * 5 / 39, about one track step, so the thumb is one cell below its
    // first place.
    EXPECT_EQ(ThumbRow(), 2);
    d.Press(kbCtrlPgDn);
    EXPECT_EQ(RowText(7), "Eintrag 40");
    EXPECT_EQ(ThumbRow(), 6);
}

TEST_F(ListBoxTest, DraggingTheThumbScrolls) {
    d.Drag({barOrigin.x, barOrigin.y + 1}, {barOrigin.x, barOrigin.y + 6});
    EXPECT_EQ(list->focused, 39);
    EXPECT_EQ(RowText(0), "Eintrag 33") << d.Dump();
    EXPECT_EQ(RowText(7), "Eintrag 40");
    EXPECT_EQ(ThumbRow(), 6);

    d.Drag({barOrigin.x, barOrigin.y + 6}, {barOrigin.x, barOrigin.y + 3});
    EXPECT_EQ(list->focused, 16);  // two of the five track steps down: 2 * 39 / 5, rounded
    EXPECT_EQ(ThumbRow(), 3);
    // The row is worked out from topItem, so the check holds wherever the list has scrolled to.
    EXPECT_EQ(RowText(list->focused - list->topItem), ItemText(16));

    // Dragging beyond the bar stops at its ends; a press without a move changes nothing.
    d.Drag({barOrigin.x, barOrigin.y + 3}, {barOrigin.x, barOrigin.y - 3});
    EXPECT_EQ(list->focused, 0);
    d.Click(barOrigin.x, barOrigin.y + 1);
    EXPECT_EQ(list->focused, 0);
}

TEST_F(ListBoxTest, ArrowsAndPageAreasOfTheBarStep) {
    d.Click(barOrigin.x, barOrigin.y + 7);  // down arrow
    EXPECT_EQ(list->focused, 1);
    // With the thumb in row 1, row 5 is page area. The bar steps by seven, 1 + 7 = 8, where the
    // PgDn key steps by eight.
    d.Click(barOrigin.x, barOrigin.y + 5);  // page area below the thumb: a screenful less one
    EXPECT_EQ(list->focused, 8);
    d.Click(barOrigin.x, barOrigin.y);  // up arrow
    EXPECT_EQ(list->focused, 7);

    // Held down, the arrow repeats.
    d.MouseDown(barOrigin.x, barOrigin.y + 7);
    d.Advance(2000);
    d.MouseUp(barOrigin.x, barOrigin.y + 7);
    // From 7 a single step would give 8, so a value above 10 needs repeats. The loose bound keeps
    // the test independent of the exact repeat rate.
    EXPECT_GT(list->focused, 10);
    EXPECT_EQ(bar->value, list->focused);
}

TEST_F(ListBoxTest, ClickFocusesDoubleClickSelectsWheelScrolls) {
    d.Click(origin.x + 3, origin.y + 3);
    EXPECT_EQ(list->focused, 3);
    EXPECT_TRUE(dialog->selections.empty());
    d.Advance(1000);
    d.Click(origin.x + 3, origin.y + 6);
    d.Advance(1000);  // too late for a double click
    d.Click(origin.x + 3, origin.y + 6);
    EXPECT_TRUE(dialog->selections.empty());

    // Separates the last single click from the double click, so that just one selection, item 5,
    // is recorded.
    d.Advance(1000);
    d.DoubleClick(origin.x + 3, origin.y + 5);
    EXPECT_EQ(list->focused, 5);
    EXPECT_EQ(dialog->selections, std::vector<int>{5});

    d.Wheel(origin.x + 3, origin.y + 3, mwDown);
    // One wheel notch moves the focus by three items: 5 to 8, which scrolls the eight-row list by
    // one.
    EXPECT_EQ(list->focused, 8);
    EXPECT_EQ(list->topItem, 1);
    d.Wheel(origin.x + 3, origin.y + 3, mwUp);
    EXPECT_EQ(list->focused, 5);

    // A click below the items of a short list focuses its last item.
    for (int i = 0; i < 3; ++i) {
        spare.Insert(ItemText(i));
    }
    d.Call([&] { list->NewList(&spare); });
    d.Click(origin.x + 3, origin.y + 6);
    EXPECT_EQ(list->focused, 2);
    EXPECT_EQ(RowText(3), "          ");
}

TEST_F(ListBoxTest, HeldBeyondTheLastRowTheListScrollsOn) {
    d.MouseDown(origin.x + 3, origin.y + 6);
    d.MouseMove(origin.x + 3, origin.y + 7);
    // Row 7 is still inside the list, so the focus simply follows the mouse.
    EXPECT_EQ(list->focused, 7);
    d.MouseMove(origin.x + 3, origin.y + 9);
    d.Advance(2000);
    d.MouseUp(origin.x + 3, origin.y + 9);
    // The mouse stands still two rows below the last one; the time passed makes the list move on,
    // with the focus held on its bottom row.
    EXPECT_GT(list->focused, 9);
    EXPECT_EQ(RowAttr(7), kListFocused);
    EXPECT_EQ(RowText(7), ItemText(list->focused));
}

TEST_F(ListBoxTest, ColumnsFillTopToBottomThenLeftToRight) {
    for (const char* item : {"Aa", "Bb", "Cc", "Dd", "Ee", "Ff"}) {
        spare.Insert(item);
    }
    TListBox* columns = nullptr;
    TPoint at;
    d.Call([&] {
        // Once inserted, the new box receives the keys pressed below, without a Tab to reach it.
        columns = dialog->Insert(std::make_unique<TListBox>(TRect(2, 11, 30, 13), 2, nullptr));
        columns->NewList(&spare);
        at = columns->MakeGlobal({0, 0});
    });
    // Two columns of 15 cells, the second one cut by the list's edge; "│" between them.
    EXPECT_EQ(d.Text(at.x, at.y, 18), " Aa           │ Cc") << d.Dump();
    EXPECT_EQ(d.Text(at.x, at.y + 1, 18), " Bb           │ Dd");
    struct Step {
        uint16_t key;
        int focused;
        int topItem;
    };
    // With two rows to a column, Right and Left move by two items: 3 to 5 and back. Item 5 is in
    // the third column, so the list scrolls by a whole column and the top item becomes 2. PgUp
    // would go back four items from 3 and stops at 0.
    const Step steps[] = {{kbRight, 2, 0}, {kbDown, 3, 0}, {kbRight, 5, 2}, {kbLeft, 3, 2}, {kbPgUp, 0, 0}};
    for (const Step& step : steps) {
        d.Press(step.key);
        EXPECT_EQ(columns->focused, step.focused) << "key " << step.key;
        EXPECT_EQ(columns->topItem, step.topItem) << "key " << step.key;
    }
}

TEST_F(ListBoxTest, EveryFocusChangeIsAnnounced) {
    d.Press(kbDown);
    d.Click(origin.x + 3, origin.y + 4);
    // After the click on item 4 the thumb is no longer in its first cell, so its row is looked up
    // before the drag.
    d.Drag({barOrigin.x, barOrigin.y + ThumbRow()}, {barOrigin.x, barOrigin.y + 6});
    TListBoxRec record{&items, 12};
    d.Call([&] { list->SetData(&record); });
    EXPECT_EQ(list->announced.back(), 12);
    EXPECT_EQ(list->announced.front(), 1);
    // Searched for and not compared by position, because a drag may announce further items on its
    // way to 39.
    EXPECT_NE(std::find(list->announced.begin(), list->announced.end(), 4), list->announced.end());
    EXPECT_NE(std::find(list->announced.begin(), list->announced.end(), 39), list->announced.end());
}

TEST_F(ListBoxTest, DataRecordHoldsCollectionAndFocus) {
    for (const char* item : {"a", "b", "c"}) {
        spare.Insert(item);
    }
    TListBoxRec in{&spare, 2};
    TListBoxRec out;
    d.Call([&] {
        list->SetData(&in);
        list->GetData(&out);
    });
    EXPECT_EQ(list->DataSize(), sizeof(TListBoxRec));
    // The same address comes back: the record passes the collection by pointer.
    EXPECT_EQ(out.items, &spare);
    EXPECT_EQ(out.selection, 2);
    EXPECT_EQ(list->range, 3);
    EXPECT_EQ(RowText(2).substr(0, 1), "c");
    EXPECT_EQ(RowAttr(2), kListFocused);

    // A selection beyond the list focuses its last item; an empty list focuses nothing.
    TListBoxRec beyond{&items, 77};
    d.Call([&] { list->SetData(&beyond); });
    EXPECT_EQ(list->focused, 39);
    // Emptied while the list shows items, and handed over only afterwards, so the list never
    // displays a collection that changes under it.
    spare.FreeAll();
    TListBoxRec empty{&spare, 0};
    d.Call([&] { list->SetData(&empty); });
    EXPECT_EQ(list->range, 0);
    d.Press(kbDown);
    // With nothing to move to, the key leaves the focus at 0.
    EXPECT_EQ(list->focused, 0);
}

TEST_F(ListBoxTest, MarkersShowTheFocusedItem) {
    d.Call([&] {
        // showMarkers is static and shared by the views, so the list must be redrawn by hand, and
        // the flag is put back below for later tests. The EXPECT checks between do not end the
        // test when they fail, so the reset is still reached.
        TView::showMarkers = true;
        list->DrawView();
    });
    EXPECT_EQ(d.Text(origin.x, origin.y, 1), "»");
    // The list is 39 cells wide, from 2 to 41, so 38 is its last column.
    EXPECT_EQ(d.Text(origin.x + 38, origin.y, 1), "«");
    EXPECT_EQ(d.Text(origin.x, origin.y + 1, 1), " ");
    d.Call([&] {
        TView::showMarkers = false;
        list->DrawView();
    });
    EXPECT_EQ(d.Text(origin.x, origin.y, 1), " ");
}

}  // namespace
}  // namespace tv

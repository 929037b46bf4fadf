#pragma once

#include <string>

#include "tv/lists/scrollbar.h"
#include "tv/view.h"

namespace tv {

// A list of range items in numCols columns, one item per row of a column, with a focused
// item. The vertical scroll bar's value is the focused item; the horizontal one scrolls the
// texts sideways. Keys: Up, Down, PgUp, PgDn (a screenful), Home, End (first and last
// visible item), Ctrl-PgUp, Ctrl-PgDn (first and last item), and Left, Right with more than
// one column. A click focuses the item under the mouse (dragging follows it, beyond the edges
// the list scrolls); a double click selects it (SelectItem). The scroll bars are shown while
// the list's window is active. With TView::showMarkers the focused item is framed by "»«"
// and a selected one by "→←". Draw puts the view's cursor at column 1 of the focused row
// (a subclass that wants it elsewhere sets it after focusing).
//
// Palette (dialog entries): 1 active normal -> 26, 2 inactive normal -> 26, 3 focused -> 27,
// 4 selected -> 28, 5 column divider -> 29.
class TListViewer : public TView {
public:
    TListViewer(const TRect& bounds, int aNumCols, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar);

    void ChangeBounds(const TRect& bounds) override;
    void Draw() override;
    TPalette GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    void SetState(uint16_t aState, bool enable) override;

    // Makes item the focused one and scrolls it into view. Every change of focus (keys,
    // mouse, scroll bar, SetData) goes through here: a subclass overrides it to announce
    // the new item.
    virtual void FocusItem(int item);
    // The text of an item, at most maxLen characters.
    virtual std::string GetText(int item, int maxLen);
    virtual bool IsSelected(int item);
    // Broadcasts cmListItemSelected (infoPtr: this list) to the owner.
    virtual void SelectItem(int item);
    void SetRange(int aRange);
    // FocusItem after limiting item to 0..range-1; nothing for an empty list.
    void FocusItemNum(int item);

    TScrollBar* hScrollBar;
    TScrollBar* vScrollBar;
    int numCols;
    int topItem = 0;
    int focused = 0;
    int range = 0;

private:
    int ColumnWidth() const;
    int ItemsPerScreen() const;
    int ItemAt(TPoint local) const;
    void ScrollIntoView(int item);
    void UpdateScrollSteps();
    bool HandleKey(uint16_t keyCode);
    void TrackMouse(TEvent& event);
};

}  // namespace tv

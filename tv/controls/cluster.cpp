/*
 * Draws a group of items in columns and turns keys and clicks into changes of sel and value.
 * HandleEvent passes keys to HandleKey and clicks to TrackMouse; both move the focused item
 * through MoveSel and change value through the virtual Press. Column and ItemAt share one layout,
 * item i standing in row i % size.y, so drawing and hit testing agree. The subclasses at the end
 * decide how value encodes the marks.
 */
#include "tv/controls/cluster.h"

#include <algorithm>
#include <cstring>

#include "tv/controls/markers.h"
#include "tv/hotkey.h"
#include "tv/keys.h"

namespace tv {

namespace {

constexpr char kPalette[] = "\x10\x11\x12\x12\x1F";
constexpr int kIconWidth = 5;
constexpr int kColumnGap = 6;  // icon plus one blank

}  // namespace

TCluster::TCluster(const TRect& bounds, const std::vector<TCpText>& items) : TView(bounds) {
    for (const TCpText& item : items) items_.push_back(item.Bytes());
    options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
    state |= sfCursorVis;
    SetCursor(2, 0);
}

TPalette TCluster::GetPalette() const { return {kPalette, sizeof kPalette - 1}; }

// Adds up the widths of the full columns before the item's own. With three rows, item 4 passes
// only the column of items 0 to 2; if its widest text is 8 cells, the result is 14. At least one
// row is assumed, or start would never advance in a view of no height.
int TCluster::Column(int item) const {
    const int rows = std::max(size.y, 1);
    int x = 0;
    for (int start = 0; start + rows <= item; start += rows) {
        int widest = 0;
        for (int i = start; i < start + rows && i < Count(); ++i)
            widest = std::max(widest, CStrLen(items_[static_cast<size_t>(i)]));
        x += widest + kColumnGap;
    }
    return x;
}

// Takes the last column whose left edge is not right of the point, so the gap after a column
// belongs to it. With 7 items in 3 rows, row 1 of the third column gives 7, which is no item,
// hence -1.
int TCluster::ItemAt(TPoint local) const {
    if (local.y < 0 || local.y >= size.y || local.x < 0) return -1;
    int found = -1;
    for (int start = 0; start < Count(); start += size.y)
        if (local.x >= Column(start)) found = start + local.y;
    return found < Count() ? found : -1;
}

void TCluster::Draw() {
    const uint16_t normal = GetColor(0x0301);
    const uint16_t focused = GetColor(0x0402);
    const uint16_t disabled = GetColor(0x0505);
    for (int y = 0; y < size.y; ++y) {
        TDrawBuffer b;
        b.MoveChar(0, ' ', static_cast<uint8_t>(normal & 0xFF), size.x);
        for (int item = y; item < Count(); item += size.y) {
            const int x = Column(item);
            const bool current = item == sel && GetState(sfFocused);
            const uint16_t colors = GetState(sfDisabled) ? disabled : current ? focused : normal;
            b.MoveStr(x, Icon(), static_cast<uint8_t>(colors & 0xFF));
            if (Marked(item)) b.PutChar(x + 2, Mark());
            b.MoveCStr(x + kIconWidth, items_[static_cast<size_t>(item)], colors);
            if (current && showMarkers) b.PutChar(x, kMarkerFocused);
        }
        WriteLine(0, y, size.x, 1, b);
    }
    SetCursor(Column(sel) + 2, size.y > 0 ? sel % size.y : 0);
}

void TCluster::SetState(uint16_t aState, bool enable) {
    TView::SetState(aState, enable);
    if (aState & (sfSelected | sfFocused | sfActive | sfDisabled)) DrawView();
}

void TCluster::MovedTo(int) {}

// MovedTo runs before the draw, so a radio button's new choice appears at once.
void TCluster::MoveSel(int item) {
    sel = item;
    MovedTo(item);
    DrawView();
}

size_t TCluster::DataSize() { return sizeof value; }
void TCluster::GetData(void* record) { std::memcpy(record, &value, sizeof value); }
void TCluster::SetData(const void* record) {
    std::memcpy(&value, record, sizeof value);
    DrawView();
}

bool TCluster::HandleKey(const TEvent& event) {
    const bool focused = GetState(sfFocused);
    const bool postProcess = InPostProcess(*this);
    for (int i = 0; i < Count(); ++i) {
        if (IsHotKey(event, HotKey(items_[static_cast<size_t>(i)]), focused || postProcess)) {
            Select();
            MoveSel(i);
            Press(i);
            // MoveSel drew before Press changed value, so the mark needs a second draw.
            DrawView();
            return true;
        }
    }
    if (!focused || Count() == 0) return false;
    const int rows = std::max(size.y, 1);
    switch (event.keyDown.keyCode) {
        case kbUp: MoveSel(sel > 0 ? sel - 1 : Count() - 1); return true;
        case kbDown: MoveSel(sel + 1 < Count() ? sel + 1 : 0); return true;
        case kbRight: {
            int next = sel + rows;
            // Past the last column, Right goes on in the next row of the first column: with 7
            // items in 3 rows, item 4 leads to 2, and item 5, in the bottom row, to 0.
            if (next >= Count()) next = (sel % rows + 1 < std::min(rows, Count())) ? sel % rows + 1 : 0;
            MoveSel(next);
            return true;
        }
        case kbLeft: {
            int next = sel - rows;
            if (next < 0) {
                const int row = sel % rows - 1;
                // Left from the first column goes to the last item of the row above: with 7 items
                // in 3 rows, item 1 leads to 6 and item 2 to 4.
                next = row < 0 ? Count() - 1 : row + rows * ((Count() - 1 - row) / rows);
            }
            MoveSel(next);
            return true;
        }
        default: break;
    }
    if (event.keyDown.charCode() == ' ') {
        Press(sel);
        DrawView();
        return true;
    }
    return false;
}

void TCluster::TrackMouse(TEvent& event) {
    do {
        const int item = ItemAt(MakeLocal(event.mouse.where));
        if (item >= 0 && item != sel) {
            // Sets sel without MoveSel, so dragging over radio buttons chooses nothing until the
            // release.
            sel = item;
            DrawView();
        }
    } while (MouseEvent(event, evMouseMove));
    const int item = ItemAt(MakeLocal(event.mouse.where));
    if (item >= 0) {
        MoveSel(item);
        Press(item);
        DrawView();
    }
}

void TCluster::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (GetState(sfDisabled)) return;
    if (event.what == evMouseDown) {
        TrackMouse(event);
        ClearEvent(event);
    } else if (event.what == evKeyDown && HandleKey(event)) {
        ClearEvent(event);
    }
}

bool TCheckBoxes::Marked(int item) const { return (value >> item) & 1; }
void TCheckBoxes::Press(int item) { value = static_cast<uint16_t>(value ^ (1u << item)); }

bool TRadioButtons::Marked(int item) const { return value == item; }
void TRadioButtons::Press(int item) { value = static_cast<uint16_t>(item); }
void TRadioButtons::MovedTo(int item) { value = static_cast<uint16_t>(item); }
void TRadioButtons::SetData(const void* record) {
    TCluster::SetData(record);
    // A record may hold an index beyond the items; sel is held within them (0 for an empty group),
    // while value stays as given and marks nothing.
    sel = std::min<int>(value, std::max(Count() - 1, 0));
    DrawView();
}

}  // namespace tv

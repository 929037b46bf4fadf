/*
 * Draws a list in one or more columns, filled top to bottom and then left to right, and moves the
 * focus by keys, mouse and scroll bar. Texts come from GetText, which derived classes override.
 * Keys, mouse and vertical bar go through FocusItemNum, which clamps the item, and FocusItem,
 * which scrolls, sets the bar and redraws. The vertical bar's value mirrors focused, not topItem;
 * the horizontal bar only shifts the text within the columns.
 */
#include "tv/lists/listviewer.h"

#include <algorithm>

#include "tv/keys.h"

namespace tv {

namespace {

constexpr uint8_t kDivider = 0xB3;  // │
// Marker pairs around an item when markers are shown: focused "»«", selected "→←", other.
constexpr uint8_t kMarkers[3][2] = {{0xAF, 0xAE}, {0x1A, 0x1B}, {' ', ' '}};
// Row indexes into kMarkers.
enum { kFocusedMarker, kSelectedMarker, kNoMarker };

}  // namespace

TListViewer::TListViewer(const TRect& bounds, int aNumCols, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar)
    : TView(bounds), hScrollBar(aHScrollBar), vScrollBar(aVScrollBar), numCols(std::max(1, aNumCols)) {
    options |= ofFirstClick | ofSelectable;
    eventMask |= evBroadcast | evMouseWheel;
    UpdateScrollSteps();
}

TPalette TListViewer::GetPalette() const {
    static constexpr char kPalette[] = "\x1A\x1A\x1B\x1C\x1D";
    return TPalette(kPalette, 5);
}

// Includes the divider cell. With size.x 40 and 2 columns it is 21: the first divider stands at
// 20, and the last one falls at 41, outside the view. With one column the divider lies just past
// the right edge.
int TListViewer::ColumnWidth() const { return size.x / numCols + 1; }

int TListViewer::ItemsPerScreen() const { return size.y * numCols; }

// With 10 rows, 2 columns in a width of 40 and topItem 20, a click at column 25, row 3 gives 20 +
// 3 + 10 * 1 = 33. The result may lie beyond the last item; FocusItemNum clamps it.
int TListViewer::ItemAt(TPoint local) const { return topItem + local.y + size.y * (local.x / ColumnWidth()); }

void TListViewer::UpdateScrollSteps() {
    if (vScrollBar != nullptr) {
        if (numCols == 1) {
            // A page is one less than the height, so one line stays visible as context. With
            // several columns the arrows step by a whole column instead.
            vScrollBar->SetStep(size.y - 1, 1);
        } else {
            vScrollBar->SetStep(ItemsPerScreen(), size.y);
        }
    }
    if (hScrollBar != nullptr) {
        hScrollBar->SetStep(size.x / numCols, 1);
    }
}

void TListViewer::ChangeBounds(const TRect& bounds) {
    SetBounds(bounds);
    // Steps and scroll position are worked out from the new size, so SetBounds has to come first.
    UpdateScrollSteps();
    ScrollIntoView(focused);
    DrawView();
}

void TListViewer::ScrollIntoView(int item) {
    // Also keeps the % size.y below from dividing by zero.
    if (size.y <= 0) {
        return;  // nothing shows; no rows to count in
    }
    if (item < topItem) {
        // With several columns topItem moves to the top of the item's column: with 10 rows, item
        // 17 gives 10.
        topItem = numCols == 1 ? item : item - item % size.y;
    } else if (item >= topItem + ItemsPerScreen()) {
        // The item ends up in the last row, or in the last column: with 10 rows and 2 columns,
        // item 25 gives 25 - 5 - 10 = 10, showing 10 to 29.
        topItem = numCols == 1 ? item - size.y + 1 : item - item % size.y - size.y * (numCols - 1);
    }
    topItem = std::max(0, topItem);
}

void TListViewer::Draw() {
    const bool active = GetState(sfSelected | sfActive);
    const uint8_t normalColor = MapColor(active ? 1 : 2);
    const uint8_t focusedColor = MapColor(3);
    const uint8_t selectedColor = MapColor(4);
    const uint8_t dividerColor = MapColor(5);
    const int colWidth = ColumnWidth();
    const int indent = hScrollBar != nullptr ? std::max(0, hScrollBar->value) : 0;

    for (int row = 0; row < size.y; ++row) {
        TDrawBuffer b;
        for (int col = 0; col < numCols; ++col) {
            const int item = col * size.y + row + topItem;
            const int curCol = col * colWidth;
            uint8_t color = normalColor;
            int marker = kNoMarker;
            // An empty list has focused 0 as well; the range check keeps its blank first row from
            // being highlighted.
            if (active && item == focused && range > 0) {
                color = focusedColor;
                marker = kFocusedMarker;
                SetCursor(curCol + 1, row);
            } else if (item < range && IsSelected(item)) {
                color = selectedColor;
                marker = kSelectedMarker;
            }
            b.MoveChar(curCol, ' ', color, std::min(colWidth, TDrawBuffer::kSize - curCol));
            if (item < range) {
                // Asks for the scrolled-off characters as well, as they are cut from the front
                // below.
                std::string text = GetText(item, colWidth + indent);
                if (static_cast<int>(text.size()) > indent) {
                    // Leaves a cell free on the left and one for the divider: in a column 21 wide
                    // the text takes cells 1 to 19. The right marker, when shown, overwrites cell
                    // 19.
                    b.MoveStr(curCol + 1, std::string_view(text).substr(indent, colWidth - 2), color);
                }
            }
            if (showMarkers) {
                b.PutChar(curCol, kMarkers[marker][0]);
                b.PutChar(curCol + colWidth - 2, kMarkers[marker][1]);
            }
            if (curCol + colWidth - 1 < TDrawBuffer::kSize) {
                b.MoveChar(curCol + colWidth - 1, kDivider, dividerColor, 1);
            }
        }
        WriteLine(0, row, size.x, 1, b);
    }
}

// Takes the item unchecked; FocusItemNum is the way in for a position that may be out of range.
void TListViewer::FocusItem(int item) {
    focused = item;
    ScrollIntoView(item);
    if (vScrollBar != nullptr) {
        // focused is already set, so if the bar reports this change, HandleEvent finds its value
        // equal and does not focus again.
        vScrollBar->SetValue(item);
    }
    DrawView();
}

void TListViewer::FocusItemNum(int item) {
    // An empty list has no item to focus, and its clamp bounds would be reversed.
    if (range > 0) {
        FocusItem(std::clamp(item, 0, range - 1));
    }
}

std::string TListViewer::GetText(int /*item*/, int /*maxLen*/) { return {}; }

bool TListViewer::IsSelected(int item) { return item == focused; }

// Tells the owner by broadcast, with this list as the sender, so that the owner can tell several
// lists apart.
void TListViewer::SelectItem(int /*item*/) { Message(owner, evBroadcast, cmListItemSelected, this); }

void TListViewer::SetRange(int aRange) {
    range = std::max(0, aRange);
    // When a list shrinks from 100 to 5 items, a focus on 42 becomes 4 and a topItem of 40 is
    // pulled back to 4 as well. An empty list keeps focused at 0.
    focused = std::clamp(focused, 0, std::max(0, range - 1));
    topItem = std::min(topItem, focused);
    ScrollIntoView(focused);
    if (vScrollBar != nullptr) {
        // Passes the bar's own steps back, so only value and limits change.
        vScrollBar->SetParams(focused, 0, std::max(0, range - 1), vScrollBar->pgStep, vScrollBar->arStep);
    }
    DrawView();
}

// Works out a target that may lie outside the list and leaves the clamping to FocusItemNum. False
// means the key is not used here and HandleEvent leaves it uncleared.
bool TListViewer::HandleKey(uint16_t keyCode) {
    int newItem = focused;
    switch (keyCode) {
        case kbUp: newItem = focused - 1; break;
        case kbDown: newItem = focused + 1; break;
        case kbLeft:
            // A single column has no use for Left and Right, so they stay available to others.
            if (numCols == 1) {
                return false;
            }
            newItem = focused - size.y;
            break;
        case kbRight:
            if (numCols == 1) {
                return false;
            }
            newItem = focused + size.y;
            break;
        case kbPgUp: newItem = focused - ItemsPerScreen(); break;
        case kbPgDn: newItem = focused + ItemsPerScreen(); break;
        // Home and End stay within the visible page; Ctrl-PgUp and Ctrl-PgDn go to the ends of the
        // list.
        case kbHome: newItem = topItem; break;
        case kbEnd: newItem = topItem + ItemsPerScreen() - 1; break;
        case kbCtrlPgUp: newItem = 0; break;
        case kbCtrlPgDn: newItem = range - 1; break;
        default: return false;
    }
    FocusItemNum(newItem);
    return true;
}

void TListViewer::TrackMouse(TEvent& event) {
    // Follows the mouse while the button is held; held beyond the top or bottom edge (or,
    // with columns, the sides) the list moves on by one item per repeat.
    do {
        // The body runs before the first wait, so a plain click without any movement also focuses
        // its item.
        TPoint local = MakeLocal(event.mouse.where);
        int newItem = focused;
        if (MouseInView(event.mouse.where)) {
            newItem = ItemAt(local);
        } else if (event.what == evMouseAuto) {
            if (local.y < 0) {
                newItem = focused - 1;
            } else if (local.y >= size.y) {
                newItem = focused + 1;
            } else if (numCols > 1 && local.x < 0) {
                newItem = focused - size.y;
            } else if (numCols > 1 && local.x >= size.x) {
                newItem = focused + size.y;
            }
        }
        if (newItem != focused) {
            FocusItemNum(newItem);
        }
    } while (MouseEvent(event, evMouseMove | evMouseAuto));
}

void TListViewer::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    switch (event.what) {
        case evMouseDown: {
            // Read before TrackMouse, which reuses event for the mouse events that follow.
            const bool doubleClick = event.mouse.doubleClick;
            TrackMouse(event);
            // Fails for an empty list, where focused and range are both 0.
            if (doubleClick && focused < range) {
                SelectItem(focused);
            }
            ClearEvent(event);
            break;
        }
        case evMouseWheel: PassWheel(event, hScrollBar, vScrollBar); break;
        case evKeyDown:
            if (HandleKey(event.keyDown.keyCode)) {
                ClearEvent(event);
            }
            break;
        case evBroadcast: {
            void* bar = event.message.infoPtr;
            // A null sender has to be dropped first: it would equal a scroll bar this list does
            // not have, and the code below would read through that null pointer.
            if (bar == nullptr || (bar != vScrollBar && bar != hScrollBar)) {
                break;
            }
            if (event.message.command == cmScrollBarClicked && (options & ofSelectable) != 0) {
                Select();
            } else if (event.message.command == cmScrollBarChanged) {
                // An equal value is the echo of FocusItem's own SetValue and needs no work.
                if (bar == vScrollBar && vScrollBar->value != focused) {
                    FocusItemNum(vScrollBar->value);
                } else if (bar == hScrollBar) {
                    // The horizontal position is read only in Draw, so a redraw is enough.
                    DrawView();
                }
            }
            break;
        }
        default: break;
    }
}

void TListViewer::SetState(uint16_t aState, bool enable) {
    TView::SetState(aState, enable);
    // These states decide the colours and whether the scroll bars show.
    if ((aState & (sfSelected | sfActive | sfVisible)) != 0) {
        ShowScrollBarsOf(*this, hScrollBar, vScrollBar);
        DrawView();
    }
}

}  // namespace tv

/*
 * Edits one line of text, kept in data together with a cursor, a scroll offset and a selection,
 * all counted as indexes into data. HandleEvent sends keys to EditKey and clicks to TrackMouse,
 * but only while the line is selected. A key first changes data or curPos, then drops the
 * selection, scrolls and redraws; Draw turns indexes into columns by subtracting firstPos and
 * adding 1.
 */
#include "tv/controls/inputline.h"

#include <algorithm>
#include <cstring>

#include "tv/keys.h"

namespace tv {

namespace {

constexpr char kPalette[] = "\x13\x13\x14\x15";
constexpr uint8_t kLeftArrow = 0x11;   // "◄"
constexpr uint8_t kRightArrow = 0x10;  // "►"

}  // namespace

TInputLine::TInputLine(const TRect& bounds, int aMaxLen) : TView(bounds), maxLen(std::max(0, aMaxLen)) {
    options |= ofSelectable | ofFirstClick;
    state |= sfCursorVis;
    SetCursor(1, 0);
}

TPalette TInputLine::GetPalette() const { return {kPalette, sizeof kPalette - 1}; }

bool TInputLine::AcceptsChar(uint8_t ch) const { return ch >= 0x20; }

void TInputLine::Draw() {
    const uint8_t color = MapColor(GetState(sfFocused) ? 2 : 1);
    const int width = TextWidth();
    TDrawBuffer b;
    b.MoveChar(0, ' ', color, size.x);
    // substr throws when it starts beyond the text, which could happen after data was shortened
    // directly, so the offset is clamped first.
    const int first = std::clamp(firstPos, 0, Length());
    if (width > 0)
        b.MoveStr(1, std::string_view(data).substr(static_cast<size_t>(first), static_cast<size_t>(width)), color);
    if (GetState(sfFocused)) {
        const uint8_t selected = MapColor(3);
        // Clips the selection to the visible part: with first 5, width 10 and selection [3, 9),
        // cells 0 to 3 are coloured, which are columns 1 to 4.
        const int from = std::max(selStart - first, 0);
        const int to = std::min(selEnd - first, width);
        for (int i = from; i < to; ++i) b.PutAttribute(1 + i, selected);
    }
    const uint8_t arrows = MapColor(4);
    if (first > 0) {
        b.PutChar(0, kLeftArrow);
        b.PutAttribute(0, arrows);
    }
    if (Length() - first > width && size.x > 1) {
        b.PutChar(size.x - 1, kRightArrow);
        b.PutAttribute(size.x - 1, arrows);
    }
    WriteLine(0, 0, size.x, size.y, b);
    SetCursor(curPos - first + 1, 0);
}

void TInputLine::ScrollToCursor() {
    if (firstPos > curPos) firstPos = curPos;
    // The cursor may stand one cell behind the visible text. With a width of 10 and curPos 15,
    // firstPos becomes 5 and the cursor lands in column 11, the last one.
    if (curPos - firstPos > TextWidth()) firstPos = curPos - TextWidth();
    firstPos = std::max(firstPos, 0);
}

void TInputLine::SelectAll(bool enable) {
    selStart = 0;
    selEnd = enable ? Length() : 0;
    curPos = selEnd;
    firstPos = 0;
    ScrollToCursor();
    DrawView();
}

void TInputLine::SetText(std::string_view text) {
    data.assign(text.substr(0, static_cast<size_t>(maxLen)));
    SelectAll(GetState(sfSelected));
}

void TInputLine::SetState(uint16_t aState, bool enable) {
    TView::SetState(aState, enable);
    if (aState & sfSelected) SelectAll(enable);
    else if (aState & (sfFocused | sfActive | sfCursorIns)) DrawView();
}

size_t TInputLine::DataSize() { return static_cast<size_t>(maxLen) + 1; }

void TInputLine::GetData(void* record) {
    auto* out = static_cast<char*>(record);
    std::memset(out, 0, DataSize());
    // data holds at most maxLen characters, so a NUL from the memset is left at the end.
    std::memcpy(out, data.data(), data.size());
}

void TInputLine::SetData(const void* record) {
    const auto* in = static_cast<const char*>(record);
    // Looks at no more than maxLen bytes, so a record without a NUL is still read within its
    // bounds.
    SetText(std::string_view(in, strnlen(in, static_cast<size_t>(maxLen))));
}

bool TInputLine::DeleteSelection() {
    if (selStart >= selEnd) return false;
    data.erase(static_cast<size_t>(selStart), static_cast<size_t>(selEnd - selStart));
    curPos = selStart;
    selEnd = selStart;
    return true;
}

void TInputLine::TypeChar(uint8_t ch) {
    // Runs first because it moves curPos and makes room: a full line that is wholly selected still
    // takes the new character.
    DeleteSelection();
    const auto at = static_cast<size_t>(curPos);
    if (Overwrite() && curPos < Length()) {
        data[at] = static_cast<char>(ch);
        ++curPos;
    } else if (Length() < maxLen) {
        data.insert(at, 1, static_cast<char>(ch));
        ++curPos;
    }
}

bool TInputLine::EditKey(const TEvent& event) {
    switch (event.keyDown.keyCode) {
        case kbLeft:
            if (curPos > 0) --curPos;
            break;
        case kbRight:
            if (curPos < Length()) ++curPos;
            break;
        case kbHome: curPos = 0; break;
        case kbEnd: curPos = Length(); break;
        case kbBack:
            if (!DeleteSelection() && curPos > 0) data.erase(static_cast<size_t>(--curPos), 1);
            break;
        case kbDel:
            if (!DeleteSelection() && curPos < Length()) data.erase(static_cast<size_t>(curPos), 1);
            break;
        case kbIns: SetState(sfCursorIns, !Overwrite()); break;
        default: {
            const uint8_t ch = event.keyDown.charCode();
            // Returning false leaves the event uncleared, so other views can still use the key.
            if (ch < 0x20) return false;
            // A refused character changes nothing, the selection included.
            if (!AcceptsChar(ch)) return true;
            TypeChar(ch);
            break;
        }
    }
    // Comes after the switch because DeleteSelection still needs the old range there.
    selStart = selEnd = 0;
    ScrollToCursor();
    DrawView();
    return true;
}

void TInputLine::TrackMouse(TEvent& event) {
    if (event.mouse.doubleClick) {
        SelectAll(true);
        return;
    }
    auto positionAt = [this](TPoint where) {
        // Column 1 shows firstPos, so with firstPos 5 column 4 means index 8. The clamp keeps the
        // result in the visible text, so dragging needs no ScrollToCursor.
        return std::clamp(firstPos + MakeLocal(where).x - 1, firstPos, std::min(Length(), firstPos + TextWidth()));
    };
    const int anchor = positionAt(event.mouse.where);
    do {
        const int x = MakeLocal(event.mouse.where).x;
        // Scrolls one character per event while the mouse is beyond the text; the auto events keep
        // this going when the mouse is held still. curPos is computed afterwards, from the new
        // firstPos.
        if (x < 1 && firstPos > 0) --firstPos;
        else if (x >= size.x - 1 && Length() - firstPos > TextWidth()) ++firstPos;
        curPos = positionAt(event.mouse.where);
        selStart = std::min(anchor, curPos);
        selEnd = std::max(anchor, curPos);
        DrawView();
    } while (MouseEvent(event, evMouseMove | evMouseAuto));
}

void TInputLine::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (!GetState(sfSelected)) return;
    if (event.what == evMouseDown) {
        TrackMouse(event);
        ClearEvent(event);
    } else if (event.what == evKeyDown && EditKey(event)) {
        ClearEvent(event);
    }
}

}  // namespace tv

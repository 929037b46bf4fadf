#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tv/view.h"

namespace tv {

// A one-line text field of at most maxLen characters (code page 437, 20h and above).
//
// Keys: characters type (replacing the selection), Backspace, Del, Home, End, Left, Right;
// Ins toggles overwrite mode, which is the state flag sfCursorIns (block cursor; read it
// with Overwrite()). A full line refuses further characters. Every other key (Enter, Tab,
// Esc, arrows up and down, Alt keys, control characters) passes on, so descendants can
// handle Enter and the arrows themselves before or after calling HandleEvent. Characters
// AcceptsChar refuses are swallowed.
//
// The text scrolls horizontally; "◄" and "►" at the field ends show that text lies beyond.
// Text sits in columns 1 .. size.x - 2; the cursor may also stand in the last column.
// The whole text is selected when the line gets the focus; leaving it puts the cursor back
// to the start. Mouse: a click places the cursor, a drag selects, a double click selects all.
//
// Data record (SetData/GetData): char[maxLen + 1], the text NUL-terminated, the rest of
// the record NUL-filled.
//
// Palette (into the dialog's): 1 passive 19, 2 focused 19, 3 selection 20, 4 arrows 21.
class TInputLine : public TView {
public:
    TInputLine(const TRect& bounds, int maxLen);

    void Draw() override;
    void HandleEvent(TEvent& event) override;
    void SetState(uint16_t aState, bool enable) override;
    TPalette GetPalette() const override;

    size_t DataSize() override;
    void GetData(void* record) override;
    void SetData(const void* record) override;

    // Replaces the text (cut to maxLen); a focused line selects it all, else the cursor
    // goes to the start.
    void SetText(std::string_view text);
    // Selects the whole text with the cursor behind it, or nothing with the cursor at 0.
    void SelectAll(bool enable);
    bool Overwrite() const { return GetState(sfCursorIns); }

    // The character filter of typed characters (20h and above); refused ones are swallowed.
    virtual bool AcceptsChar(uint8_t ch) const;

    // Fields, for descendants and callers that edit the text directly (redraw afterwards).
    // Invariants: data.size() <= maxLen; 0 <= selStart <= selEnd <= data.size();
    // 0 <= firstPos <= curPos <= data.size().
    std::string data;
    const int maxLen;
    int curPos = 0;    // cursor, as an index into data
    int firstPos = 0;  // first character shown
    int selStart = 0;  // selection [selStart, selEnd)
    int selEnd = 0;

protected:
    // Keeps the cursor inside the visible part.
    void ScrollToCursor();

private:
    bool EditKey(const TEvent& event);  // true: the key was the line's (used or swallowed)
    void TypeChar(uint8_t ch);
    bool DeleteSelection();
    void TrackMouse(TEvent& event);
    int Length() const { return static_cast<int>(data.size()); }
    int TextWidth() const { return size.x - 2; }
};

}  // namespace tv

#pragma once

#include <string_view>

#include "tv/cp437.h"
#include "tv/view.h"

namespace tv {
class TInputLine;
}  // namespace tv

// The special-character picker: a small dialog "Sonderzeichen" with a grid of the accented
// letters a German keyboard lacks. Any input line can call it (F9 in the answer line, the
// entry and edit dialogs, the editor's search lines).
namespace query {

// The two rows of the grid: 19 characters each, a blank between two of them.
extern const tv::TCpView kSpecialRow1;
extern const tv::TCpView kSpecialRow2;

// Lets the learner pick a character and puts it into line at its cursor: in overwrite
// mode it replaces the character under the cursor (nothing behind the last one), else it
// is inserted when the line has room. Then the line is redrawn. Abbruch or Esc change nothing.
void PickSpecialChar(tv::TInputLine& line);

// Puts ch into line as the picker does.
void PutPickedChar(tv::TInputLine& line, char ch);

// The grid of the picker. Its cursor is the selection: rows 1 and 3, odd columns 1..37.
// Arrows, Tab, Home and End move it, Enter confirms, Esc cancels; a click selects, a
// double click confirms. Every redraw puts the selection back on the first character.
//
// Palette (into the dialog's): 1 text 6.
class TCharGrid : public tv::TView {
public:
    explicit TCharGrid(const tv::TRect& bounds);

    void Draw() override;
    void HandleEvent(tv::TEvent& event) override;
    tv::TPalette GetPalette() const override;

    // The character under the selection, the one the learner sees marked.
    char Picked() const;

private:
    void HandleKey(uint16_t keyCode);
    void TrackMouse(tv::TEvent& event);
    // Selects the character at a view position; false when the position holds none.
    bool SelectAt(tv::TPoint local);
};

}  // namespace query

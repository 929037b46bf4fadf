#pragma once

#include <cstdint>

#include "tv/controls/button.h"
#include "tv/cp437.h"
#include "tv/dialog.h"

namespace screen {

// Up and Down move the focus to the previous or the next control of group; true when the
// event was one of them (it is cleared).
bool WalkFocusWithArrows(tv::TGroup& group, tv::TEvent& event);

// A dialog that asks for one of a column of choices (the query direction, the half of the
// records): a button per choice, the arrow keys walk the buttons, and a choice's button ends
// the dialog with cmOK. Buttons the caller adds beside them ("Abbruch") work as usual.
class TButtonColumn : public tv::TDialog {
public:
    using tv::TDialog::TDialog;

    // Adds the button of the next choice; returns it.
    tv::TButton* AddChoice(const tv::TRect& bounds, tv::TCpView caption, uint16_t buttonFlags);
    // The choice whose button ended the dialog, counted from 0 in the order added; -1 for none.
    int Chosen() const { return chosen_; }

    void HandleEvent(tv::TEvent& event) override;

private:
    int choices_ = 0;
    int chosen_ = -1;
};

}  // namespace screen

/*
 * Gives a dialog a column of choice buttons: each gets the next command number, and a press turns
 * that number back into the choice's index before the dialog ends.
 */
#include "screen/button_column.h"

#include <memory>

#include "screen/commands.h"
#include "tv/keys.h"

namespace screen {

bool WalkFocusWithArrows(tv::TGroup& group, tv::TEvent& event) {
    if (event.what != tv::evKeyDown || (event.keyDown.keyCode != tv::kbUp && event.keyDown.keyCode != tv::kbDown))
        return false;
    group.SelectNext(event.keyDown.keyCode == tv::kbDown);
    group.ClearEvent(event);
    return true;
}

tv::TButton* TButtonColumn::AddChoice(const tv::TRect& bounds, tv::TCpView caption, uint16_t buttonFlags) {
    // The numbers run up from 1004; a fourth choice would get 1007, which is cmStartQuery.
    const auto command = static_cast<uint16_t>(cmColumnChoice1 + choices_++);
    return Insert(std::make_unique<tv::TButton>(bounds, caption, command, buttonFlags));
}

void TButtonColumn::HandleEvent(tv::TEvent& event) {
    // The dialog goes first, so an arrow key that a control has used up moves no focus.
    tv::TDialog::HandleEvent(event);
    if (WalkFocusWithArrows(*this, event) || event.what != tv::evCommand) return;
    const int choice = event.message.command - cmColumnChoice1;
    if (choice < 0 || choice >= choices_) return;
    chosen_ = choice;
    ClearEvent(event);
    EndModal(tv::cmOK);
}

}  // namespace screen

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tv/lists/collection.h"
#include "tv/lists/listbox.h"

// The language selection that the new-file dialog and the settings share: a list of names
// beside a language line.
namespace store {

// Lives for the whole run; a dialog fills it before it is built and empties it afterwards.
extern tv::TCollection LanguageList;

// The foreign languages offered for a new file, in table order; when the mother tongue is
// one of them, it gives way to "Deutsch" at the top.
std::vector<std::string> NewFileLanguages(std::string_view motherTongue);

// Fills the language list with names for one dialog and empties it again at scope end.
class TLanguageListFill {
public:
    explicit TLanguageListFill(const std::vector<std::string>& names);
    ~TLanguageListFill();
    TLanguageListFill(const TLanguageListFill&) = delete;
    TLanguageListFill& operator=(const TLanguageListFill&) = delete;
};

// One column of names with a scroll bar. Enter moves on to the next control; an item
// focused by key or mouse is announced to the dialog (screen::cmItemFocused with its text), so the
// language line beside it shows it.
class TLanguageListBox : public tv::TListBox {
public:
    TLanguageListBox(const tv::TRect& bounds, tv::TScrollBar* aVScrollBar);

    void FocusItem(int item) override;
    void HandleEvent(tv::TEvent& event) override;
    // Setting the dialog's data shows the list without announcing its first item.
    void SetData(const void* record) override;
    void NewList(tv::TCollection* list) override;

private:
    bool quiet_ = false;
};

}  // namespace store

/*
 * Connects a borrowed string collection to the list viewer, which asks for each text through
 * GetText, and exchanges collection and focus as a data record.
 */
#include "tv/lists/listbox.h"

#include <algorithm>
#include <cstring>

namespace tv {

TListBox::TListBox(const TRect& bounds, int aNumCols, TScrollBar* aVScrollBar)
    : TListViewer(bounds, aNumCols, nullptr, aVScrollBar) {}

void TListBox::ShowList(TCollection* aList) {
    items_ = aList;
    SetRange(aList != nullptr ? aList->GetCount() : 0);
}

void TListBox::NewList(TCollection* aList) {
    ShowList(aList);
    // ShowList only clamps the old focus into the new range, so it is moved to the top here.
    FocusItemNum(0);
}

std::string TListBox::GetText(int item, int maxLen) {
    if (items_ == nullptr || item < 0 || item >= items_->GetCount()) {
        return {};
    }
    return items_->At(item).substr(0, static_cast<size_t>(std::max(0, maxLen)));
}

size_t TListBox::DataSize() { return sizeof(TListBoxRec); }

void TListBox::GetData(void* record) {
    TListBoxRec data;
    data.items = items_;
    data.selection = static_cast<uint16_t>(focused);
    std::memcpy(record, &data, sizeof data);  // it may lie unaligned inside a dialog's record
}

void TListBox::SetData(const void* record) {
    TListBoxRec data;
    std::memcpy(&data, record, sizeof data);
    // The collection goes first, because the selection is clamped to its range: selection 7 in a
    // list of 5 focuses item 4.
    ShowList(data.items);
    FocusItemNum(data.selection);
}

}  // namespace tv

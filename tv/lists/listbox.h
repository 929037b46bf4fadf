#pragma once

#include <cstdint>
#include <string>

#include "tv/lists/collection.h"
#include "tv/lists/listviewer.h"

namespace tv {

// The data record of a list box: the collection it shows and the focused item.
struct TListBoxRec {
    TCollection* items = nullptr;
    uint16_t selection = 0;
};

// A one-or-more-column list of the strings of a collection, with a vertical scroll bar.
// The list box does not own the collection: whoever built it keeps it alive while the list
// box shows it, and hands the list box the new one (NewList) before dropping the old one.
class TListBox : public TListViewer {
public:
    TListBox(const TRect& bounds, int aNumCols, TScrollBar* aVScrollBar);

    // Shows aList (nullptr: nothing) and focuses its first item.
    virtual void NewList(TCollection* aList);

    std::string GetText(int item, int maxLen) override;

    size_t DataSize() override;  // sizeof(TListBoxRec)
    void GetData(void* record) override;
    void SetData(const void* record) override;  // shows the record's collection and focuses its selection

private:
    void ShowList(TCollection* aList);

    TCollection* items_ = nullptr;
};

}  // namespace tv

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tv/cp437.h"
#include "tv/view.h"

namespace tv {

// A group of items with hot letters ("~A~kzente"), laid out in columns of size.y items;
// each column is as wide as its longest item plus 6. An item shows its marker box (" [ ] "
// or " ( ) ") and its text behind it; the cursor stands in the box of the focused item
// (sel), which shows "»" in front when TView::showMarkers is on.
//
// Keys: Up/Down move through the items, Left/Right by a column (all wrap); Space presses
// the focused item; Alt+hot letter (and the plain hot letter while the cluster has the
// focus or in the post-process phase) focuses the cluster, moves to that item and presses
// it. Mouse: the item under the mouse when the button is released is pressed.
//
// Data record: uint16_t value (a bit mask for check boxes, the index for radio buttons).
//
// Palette (into the dialog's): 1 normal 16, 2 focused item 17, 3 hot letter 18,
// 4 focused item's hot letter 18, 5 disabled 31.
class TCluster : public TView {
public:
    TCluster(const TRect& bounds, const std::vector<TCpText>& items);

    void Draw() override;
    void HandleEvent(TEvent& event) override;
    void SetState(uint16_t aState, bool enable) override;
    TPalette GetPalette() const override;

    size_t DataSize() override;
    void GetData(void* record) override;
    void SetData(const void* record) override;

    // What an item shows: its marker box and the mark inside it when the item is on.
    virtual const char* Icon() const = 0;
    virtual uint8_t Mark() const = 0;
    virtual bool Marked(int item) const = 0;
    virtual void Press(int item) = 0;
    // The focus moved to item (radio buttons choose it).
    virtual void MovedTo(int item);

    const std::vector<std::string>& Items() const { return items_; }
    int Count() const { return static_cast<int>(items_.size()); }

    uint16_t value = 0;
    int sel = 0;  // the focused item

protected:
    int Column(int item) const;      // left edge of the item's column
    int ItemAt(TPoint local) const;  // -1 when none
    void MoveSel(int item);

private:
    bool HandleKey(const TEvent& event);
    void TrackMouse(TEvent& event);
    std::vector<std::string> items_;
};

// Items that are each on or off; value bit i is item i.
class TCheckBoxes : public TCluster {
public:
    using TCluster::TCluster;
    const char* Icon() const override { return " [ ] "; }
    uint8_t Mark() const override { return 'X'; }
    bool Marked(int item) const override;
    void Press(int item) override;
};

// One item of the group is chosen; value is its index.
class TRadioButtons : public TCluster {
public:
    using TCluster::TCluster;
    const char* Icon() const override { return " ( ) "; }
    uint8_t Mark() const override { return 0x07; }  // "•"
    bool Marked(int item) const override;
    void Press(int item) override;
    void MovedTo(int item) override;
    void SetData(const void* record) override;
};

}  // namespace tv

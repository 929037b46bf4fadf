#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tv/cp437.h"
#include "tv/view.h"

namespace tv {

// A key of the status line; an empty text makes it a key without a visible label.
// Texts are code page 437; "~" marks the highlighted part ("~F1~ Hilfe").
struct TStatusItem {
    TCpText text;
    uint16_t keyCode = 0;
    uint16_t command = 0;
};

// The keys that apply while the current help context lies in min..max.
struct TStatusDef {
    uint16_t min = 0;
    uint16_t max = 0xFFFF;
    std::vector<TStatusItem> items;
};

// The bottom row: the keys of the definition for the current help context, drawn side by
// side. It sees keys and presses before every other view (the program hands them to it
// first), so its keys also work inside modal dialogs and open menus.
// Palette: the menu palette (MenuPalette).
class TStatusLine : public TView {
public:
    TStatusLine(const TRect& bounds, std::vector<TStatusDef> aDefs);

    void Draw() override;
    void HandleEvent(TEvent& event) override;
    TPalette GetPalette() const override;

    // The keys that apply now (none when no definition covers the current help context).
    const std::vector<TStatusItem>* CurrentItems() const;

    std::vector<TStatusDef> defs;

private:
    // The visible key whose label covers column x.
    const TStatusItem* ItemAt(int x) const;
    // Follows a press on a label until the button is released; the command of the label
    // it was released on, if enabled.
    std::optional<uint16_t> TrackPress(const TStatusItem* pressed);

    const TStatusItem* selected_ = nullptr;
};

}  // namespace tv

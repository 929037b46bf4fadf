#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "tv/help/helpfile.h"
#include "tv/lists/scroller.h"
#include "tv/window.h"

namespace tv {

// Shows one topic of a help file and follows its cross references: Tab and Shift-Tab
// highlight the next or previous reference, Enter or a double click follows it, Backspace
// or Alt-F1 (or the command cmHelpBack) returns to the topic before; every topic followed
// is kept in the history. The text scrolls with the keys and both scroll bars.
//
// Palette (window entries): 1 normal text -> 6, 2 cross reference -> 7,
// 3 highlighted cross reference -> 8.
class THelpViewer : public TScroller {
public:
    THelpViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar, std::unique_ptr<THelpFile> file,
                uint16_t context);

    void ChangeBounds(const TRect& bounds) override;
    void Draw() override;
    TPalette GetPalette() const override;
    void HandleEvent(TEvent& event) override;

    // Shows another topic; the one shown so far goes into the history.
    void SwitchToTopic(uint16_t context);
    // Back to the topic before, where it was left; false when there is none.
    bool GoBack();

    uint16_t Context() const { return context_; }

private:
    struct Visit {
        uint16_t context;
        int selected;
        TPoint delta;
    };
    void ShowTopic(const Visit& visit);
    void Layout();
    void SelectRef(int index);
    int RefAt(TPoint where) const;  // in the laid-out text; -1 when none

    std::unique_ptr<THelpFile> file_;
    std::unique_ptr<THelpTopic> topic_;
    uint16_t context_ = 0;
    int selected_ = -1;
    std::vector<Visit> history_;
};

// The help window: 75 x 18 at column 2, row 2 of the desktop, titled "Hilfe", with a help
// viewer and both scroll bars. It owns the help file. Esc closes it.
//
// Palette: the help window's entries of the application palette (frame passive, frame
// active, frame icon, scroll bar page, scroll bar controls, text, cross reference,
// highlighted cross reference).
class THelpWindow : public TWindow {
public:
    THelpWindow(std::unique_ptr<THelpFile> file, uint16_t context);

    TPalette GetPalette() const override;
    void HandleEvent(TEvent& event) override;

    THelpViewer* viewer = nullptr;
};

}  // namespace tv

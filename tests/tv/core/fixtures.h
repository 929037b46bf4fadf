/*
 * Supplies a view that paints a flat fill and logs the events reaching it as short strings such as
 * p:key or p:cmd200, and a counter for those strings, so that tests can compare event routes as
 * text. The log belongs to the test and has to outlive the probe's use of it.
 */
#pragma once

#include <string>
#include <vector>

#include "tv/program.h"

namespace tv::testing {

// A view that fills itself with one character in its colour 1 and records what reaches it.
class TProbe : public TView {
public:
    TProbe(const TRect& bounds, uint8_t fill, std::vector<std::string>* log = nullptr, std::string name = {})
        : TView(bounds), fill_(fill), log_(log), name_(std::move(name)) {
        options |= ofSelectable;
        eventMask |= evBroadcast | evMouseUp | evMouseMove | evMouseAuto;
    }
    void Draw() override {
        TDrawBuffer b;
        b.MoveChar(0, fill_, MapColor(1), size.x);
        WriteLine(0, 0, size.x, size.y, b);
    }
    TPalette GetPalette() const override { return palette; }
    void HandleEvent(TEvent& event) override {
        // The base class goes first; an event it clears is not logged. A key equal to consumeKey
        // is logged before it is cleared, so the log shows who used it up.
        TView::HandleEvent(event);
        if (event.what == evNothing) return;
        if (log_) log_->push_back(name_ + ":" + Describe(event));
        if (event.what == evKeyDown && event.keyDown.keyCode == consumeKey) ClearEvent(event);
    }
    std::string Describe(const TEvent& event) const {
        switch (event.what) {
            case evKeyDown: return "key";
            case evCommand: return "cmd" + std::to_string(event.message.command);
            case evBroadcast: return "bc" + std::to_string(event.message.command);
            case evMouseDown: return event.mouse.doubleClick ? "double" : "down";
            case evMouseAuto: return "auto";
            default: return "other";
        }
    }

    // Maps colour 1 to entry 6 of the owner's palette.
    TPalette palette = "\x06";
    uint16_t consumeKey = 0;

private:
    uint8_t fill_;
    std::vector<std::string>* log_;
    std::string name_;
};

// The number of entries of log equal to entry.
inline int Count(const std::vector<std::string>& log, const std::string& entry) {
    int n = 0;
    for (const auto& e : log) n += e == entry;
    return n;
}

}  // namespace tv::testing

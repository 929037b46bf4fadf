/*
 * Finds the letter marked by a tilde in a text, matches key events against it and tells whether a
 * view is being called in its owner's post-process phase.
 */
#include "tv/hotkey.h"

#include <cctype>

#include "tv/group.h"
#include "tv/keys.h"

namespace tv {

namespace {

char Upper(unsigned char c) { return static_cast<char>(std::toupper(c)); }

}  // namespace

char HotKey(std::string_view text) {
    const auto start = text.find('~');
    if (start == std::string_view::npos || start + 1 >= text.size()) return 0;
    return Upper(static_cast<unsigned char>(text[start + 1]));
}

bool IsHotKey(const TEvent& event, char hot, bool plainToo) {
    // A hot of 0 must fail here: AltChar also answers 0 for keys that are no Alt code, and the two
    // would match.
    if (event.what != evKeyDown || hot == 0) return false;
    if (AltChar(event.keyDown.keyCode) == hot) return true;
    const uint8_t ch = event.keyDown.charCode();
    return plainToo && ch != 0 && Upper(ch) == hot;
}

bool InPostProcess(const TView& view) { return view.owner != nullptr && view.owner->phase == TPhase::PostProcess; }

}  // namespace tv

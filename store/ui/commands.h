#pragma once

#include <cstdint>

// Commands of the shared dialog pieces; the dialogs of every feature use them.
namespace store {

enum : uint16_t {
    cmItemFocused = 1000,  // broadcast: a language list announces its focused item (infoPtr: std::string)
    cmCheckedOK = 1001,    // OK of a dialog that validates its data before it closes
    cmNoticeStart = 1012,  // starts a timed notice (or a popup's delay)
    cmNoticeTick = 1016,   // a timed notice's own clock
    cmFileChosen = 1028,   // the file list's OK, Enter and double click
};

}  // namespace store

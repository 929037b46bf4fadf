#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "tv/cp437.h"
#include "tv/dialog.h"

// The dialogs that ask for the name of a file: a text, the name line, "Ok" and "Abbruch".
namespace store {

// Bounds inside the dialog, except the dialog's own (on the desktop).
struct TNameDialogLayout {
    tv::TRect bounds;
    tv::TCpView title;
    uint16_t helpCtx;
    tv::TRect textBounds;
    tv::TCpView text;
    tv::TRect lineBounds;
    tv::TRect okBounds;
    tv::TRect cancelBounds;
};

// Runs the dialog with the focus on the name line (at most 8 characters); addFirst inserts
// controls before the text. Returns the command it ended with; name receives the typed name
// upper-cased, without trailing blanks.
uint16_t AskFileName(const TNameDialogLayout& layout, std::string& name,
                     const std::function<void(tv::TDialog&)>& addFirst = {});

}  // namespace store

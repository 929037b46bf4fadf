#pragma once

#include <cstdint>

#include "tv/controls/inputline.h"

// The input lines that many dialogs share: file names, paths, numbers and language names.
// Each refuses (swallows) the printable characters it does not accept; control keys pass.
namespace store {

// Set by a dialog's builder: true in the single-field dialogs (Enter in a filled name line
// confirms), false in the dialogs of several fields.
extern bool EnterConfirms;

// A vocabulary file name: A-Z, a-z, 0-9, "-" and "_". Enter on a filled line moves on to the
// next control and, with EnterConfirms, posts cmOK; Up goes back to the previous control.
class TFileNameLine : public tv::TInputLine {
public:
    using tv::TInputLine::TInputLine;
    void HandleEvent(tv::TEvent& event) override;
    bool AcceptsChar(uint8_t ch) const override;
};

// A directory: letters, digits and "-", "_", ".", "/", "~". With EnterConfirms, Down moves on.
class TPathLine : public tv::TInputLine {
public:
    using tv::TInputLine::TInputLine;
    void HandleEvent(tv::TEvent& event) override;
    bool AcceptsChar(uint8_t ch) const override;
};

// Digits only. Without EnterConfirms, Tab goes to the dialog's name line and Enter on a
// filled line posts screen::cmCheckedOK.
class TNumberLine : public tv::TInputLine {
public:
    using tv::TInputLine::TInputLine;
    void HandleEvent(tv::TEvent& event) override;
    bool AcceptsChar(uint8_t ch) const override;
};

// A language name: letters, the accented letters, "ß" and the Greek letters of code page 437.
// Up and Down go to the language list beside it, Tab and a filled Enter skip over it. While
// it has not the focus it shows the language the list's cursor is on (screen::cmItemFocused).
class TLanguageLine : public tv::TInputLine {
public:
    TLanguageLine(const tv::TRect& bounds, int aMaxLen);
    void HandleEvent(tv::TEvent& event) override;
    bool AcceptsChar(uint8_t ch) const override;
};

}  // namespace store

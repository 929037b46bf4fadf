#pragma once

#include <cstdint>

#include "tv/controls/inputline.h"

// The dialog "Systemeinstellungen": mother tongue, printer port, dialog language, the three
// switches, data path, time loop and separators, checked on OK and saved on request.
namespace settings {

// Only the digits and ".".
class TDecimalLine : public tv::TInputLine {
public:
    using tv::TInputLine::TInputLine;
    bool AcceptsChar(uint8_t ch) const override;
};

// Only the punctuation that can separate synonyms and alternatives (no blank, no
// parentheses, no question mark, no at sign).
class TSeparatorLine : public tv::TInputLine {
public:
    using tv::TInputLine::TInputLine;
    bool AcceptsChar(uint8_t ch) const override;
};

// The command "Systemeinstellungen".
void SystemSettings();

}  // namespace settings

#pragma once

#include <cstdint>

#include "tv/controls/inputline.h"

namespace editor {

// A search term's line: F9 opens the special-character picker (with the dialog moved up
// out of its way); the line-drawing characters cannot be typed.
class TSearchLine : public tv::TInputLine {
public:
    using tv::TInputLine::TInputLine;
    void HandleEvent(tv::TEvent& event) override;
    bool AcceptsChar(uint8_t ch) const override;
};

enum class TOpening { Cancelled, Retry, Confirmed };

// The editor's opening dialog: a search term (Search.SearchTerm, empty = all records), then
// the half it concerns or the display order. Retry: the half chooser was cancelled.
TOpening AskSearchTerm();

enum class THitList { Built, DiskFull, NoMatch };

// Builds the hit list for Search.SearchTerm (wildcards taken off) with a notice while a
// larger file is searched. NoMatch has told the user.
THitList BuildHitListShown();

// Searches the editor's list for a new term (start 0) or for the last one after list
// position start, and shows the entry found.
void SearchRecords(uint32_t start);

}  // namespace editor

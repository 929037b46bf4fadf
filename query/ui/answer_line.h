#pragma once

#include "tv/controls/inputline.h"

namespace query {

// The line the answer is typed into: Enter hands the text to the query window and empties
// the line; every other key edits as usual.
class TAnswerLine : public tv::TInputLine {
public:
    using tv::TInputLine::TInputLine;
    void HandleEvent(tv::TEvent& event) override;
};

}  // namespace query

/*
 * Passes a typed answer to the owning TQueryWindow on Enter, then applies the step Answer
 * returned.
 */
#include "query/ui/answer_line.h"

#include <string>

#include "query/ui/query_window.h"

namespace query {

void TAnswerLine::HandleEvent(tv::TEvent& event) {
    if (event.what == tv::evKeyDown && event.keyDown.charCode() == '\r') {
        ClearEvent(event);
        const std::string text = data;
        data.clear();
        // These positions index into data, so they go back to 0 with it.
        curPos = firstPos = selStart = selEnd = 0;
        auto* window = static_cast<TQueryWindow*>(owner);
        const TQueryWindow::TStep step = window->Answer(text);
        DrawView();
        window->Apply(step);
    }
    tv::TInputLine::HandleEvent(event);
}

}  // namespace query

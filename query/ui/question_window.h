#pragma once

#include <cstdint>

#include "tv/dialog.h"

namespace query {

// A window that shows the current question above its own controls (the standard, quick and
// multiple-choice query).
class TQuestionWindow : public tv::TDialog {
public:
    using tv::TDialog::TDialog;
    void Draw() override;
    // The run's events; a set damaged since it was opened ends the run with the notice.
    void HandleEvent(tv::TEvent& event) final;
    // The frame repaints the whole window when it turns active or passive and when a drag
    // starts or ends: the question is drawn again with it.
    void SetState(uint16_t aState, bool enable) override;

protected:
    virtual void HandleRunEvent(tv::TEvent& event) { tv::TDialog::HandleEvent(event); }
    virtual void EndDamagedRun() = 0;
};

}  // namespace query

#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "tv/dialog.h"

// A notice that closes itself: about two and a half seconds, or earlier on a key or a
// mouse press after the first quarter of a second (the key stays for the next view).
namespace store {

class TTimedNotice : public tv::TDialog {
public:
    using tv::TDialog::TDialog;
    void HandleEvent(tv::TEvent& event) override;

private:
    // Waits one tick for input; posts the next tick or ends the notice.
    void Tick();

    uint64_t startMs_ = 0;
    tv::TEvent held_;  // the key or press that ends the notice, for the next view
};

// The standard notice: untitled, 50 x 5 at desktop row 7, centred, fixed, holding text.
std::unique_ptr<TTimedNotice> MakeTimedNotice(tv::TCpView text);
// Posts screen::cmNoticeStart and runs the notice modally until it closes itself.
void RunTimedNotice(std::unique_ptr<TTimedNotice> notice);

// The shape of the standard notice, for a notice that closes on another signal.
std::unique_ptr<tv::TDialog> MakeNoticeDialog(tv::TCpView text);

}  // namespace store

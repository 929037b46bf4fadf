/*
 * Runs the window's own event handling first, then turns the keys it left over into queued
 * messages instead of acting on them directly. A cancel therefore comes back as an ordinary
 * command, and the command branch ends the modal run.
 */
#include "tv/dialog.h"

namespace tv {

TDialog::TDialog(const TRect& bounds, TCpView aTitle) : TWindow(bounds, aTitle, wnNoNumber) {
    growMode = 0;
    flags = wfMove | wfClose;
    palette = wpGrayWindow;
}

TPalette TDialog::GetPalette() const {
    return "\x20\x21\x22\x23\x24\x25\x26\x27\x28\x29\x2A\x2B\x2C\x2D\x2E\x2F"
           "\x30\x31\x32\x33\x34\x35\x36\x37\x38\x39\x3A\x3B\x3C\x3D\x3E\x3F";
}

void TDialog::HandleEvent(TEvent& event) {
    TWindow::HandleEvent(event);
    switch (event.what) {
        case evKeyDown:
            if (event.keyDown.keyCode == kbEsc) {
                PutEvent(TEvent::Command(evCommand, cmCancel));
                ClearEvent(event);
            } else if (event.keyDown.keyCode == kbEnter) {
                PutEvent(TEvent::Command(evBroadcast, cmDefault));
                ClearEvent(event);
            }
            break;
        case evCommand:
            switch (event.message.command) {
                case cmOK:
                case cmCancel:
                case cmYes:
                case cmNo:
                    // When the dialog is not modal, the command stays uncleared so that others can
                    // still handle it.
                    if (state & sfModal) {
                        EndModal(event.message.command);
                        ClearEvent(event);
                    }
                    break;
                default: break;
            }
            break;
        default: break;
    }
}

// Cancelling skips TWindow::Valid, so no check made there can keep a user inside the dialog.
bool TDialog::Valid(uint16_t command) { return command == cmCancel || TWindow::Valid(command); }

}  // namespace tv

/*
 * Sets up the screen's main views and feeds them events. GetEvent takes an event from the one-slot
 * pending_ or from the input queue, lets the status line translate it, and hands it to the modal
 * loop that asked; Idle runs between events to bring the display up to date. Dialogs run their own
 * modal loop on the desktop through the same GetEvent. Views that remove themselves while their
 * handler is running are parked in doomed_ and freed once no modal run is left.
 */
#include "tv/program.h"

#include "tv/backend.h"
#include "tv/checks.h"
#include "tv/keys.h"

namespace tv {

TProgram* TProgram::application = nullptr;
TDeskTop* TProgram::deskTop = nullptr;
TView* TProgram::menuBar = nullptr;
TView* TProgram::statusLine = nullptr;
uint16_t TProgram::appPalette = apColor;

// The background.

TBackground::TBackground(const TRect& bounds, uint8_t aPattern) : TView(bounds), pattern(aPattern) {
    growMode = gfGrowHiX | gfGrowHiY;
}

void TBackground::Draw() {
    TDrawBuffer b;
    b.MoveChar(0, pattern, MapColor(1), size.x);
    WriteLine(0, 0, size.x, size.y, b);
}

TPalette TBackground::GetPalette() const { return "\x01"; }

// The desktop.

TDeskTop::TDeskTop(const TRect& bounds) : TGroup(bounds) {
    growMode = gfGrowHiX | gfGrowHiY;
    // Inserted before any window, so the windows lie in front of it.
    background = Insert(std::make_unique<TBackground>(GetExtent()));
}

void TDeskTop::HandleEvent(TEvent& event) {
    // The subviews go first; cmNext is acted on here if none of them cleared it.
    TGroup::HandleEvent(event);
    if (event.what == evCommand && event.message.command == cmNext) {
        // From the front window forwards wraps to the backmost one: every window in turn.
        FocusNext(true);
        ClearEvent(event);
    }
}

void TDeskTop::SetPattern(uint8_t pattern) {
    background->pattern = pattern;
    background->DrawView();
}

// The program.

TProgram::TProgram(TProgInit init) : TGroup(TRect(0, 0, TScreenBuffer::kWidth, TScreenBuffer::kHeight)) {
    // Both pointers are set before the views are built, because those may already ask for the
    // program or the current help context.
    application = this;
    current = this;
    theTopView = nullptr;
    state = sfVisible | sfSelected | sfFocused | sfModal;
    options = 0;
    ResetCommands();
    const int w = TScreenBuffer::kWidth;
    const int h = TScreenBuffer::kHeight;
    // The lower edge is exclusive: with 25 rows the desktop covers rows 1 to 23, leaving row 0 and
    // row 24 free.
    TRect deskBounds(0, 1, w, h - 1);
    deskTop = Insert(init.deskTop ? init.deskTop(deskBounds) : std::make_unique<TDeskTop>(deskBounds));
    if (init.statusLine) statusLine = Insert(init.statusLine(TRect(0, h - 1, w, h)));
    if (init.menuBar) menuBar = Insert(init.menuBar(TRect(0, 0, w, 1)));
}

TProgram::~TProgram() {
    // Parked views are destroyed while the static pointers still hold. The remaining subviews go
    // later, in the base class destructor, and find these pointers null.
    doomed_.clear();
    application = nullptr;
    current = nullptr;
    deskTop = nullptr;
    menuBar = nullptr;
    statusLine = nullptr;
    theTopView = nullptr;
}

void TProgram::Run() {
    DrawView();
    Execute();
}

// An idle turn follows a real event unless another is pending: with keys A and B queued,
// successive calls give A, nothing, B, nothing. Thus Idle gets its turn even under steady input.
void TProgram::GetEvent(TEvent& event) {
    // Inside a modal run, a handler further out may belong to a view that took itself out.
    if (theTopView == nullptr) doomed_.clear();
    if (pending_.what != evNothing) {
        event = pending_;
        pending_ = TEvent{};
    } else if (idleDue_) {
        event = TEvent{};
    } else {
        PlaceCursor();
        // Waits up to the next full second of the clock: at 12345 ms that is 655 ms, at 12000 ms a
        // whole 1000.
        int untilSecond = static_cast<int>(1000 - Backend().NowMs() % 1000);
        if (!queue_.Next(event, untilSecond)) event = TEvent{};
    }
    if (event.what == evNothing) {
        idleDue_ = false;
        Idle();
        return;
    }
    idleDue_ = true;
    bool forStatusLine =
        event.what == evKeyDown || (event.what == evMouseDown && statusLine && statusLine->ContainsMouse(event));
    // The event may come back as a command or cleared, and the caller sees that result. This
    // happens before any modal view gets the event, pending ones included.
    if (statusLine && forStatusLine) statusLine->HandleEvent(event);
}

void TProgram::PutEvent(const TEvent& event) {
    if (kRunTimeChecks && pending_.what != evNothing)
        throw std::logic_error("PutEvent: an unread event (what " + std::to_string(pending_.what) + ", command " +
                               std::to_string(pending_.message.command) + ") still waits and would be lost");
    // With the checks off, an event still waiting is overwritten.
    pending_ = event;
}

bool TProgram::WaitForEvent(TEvent& event, int timeoutMs) {
    if (pending_.what != evNothing) {
        event = pending_;
        pending_ = TEvent{};
        return true;
    }
    PlaceCursor();
    const uint64_t deadline = Backend().NowMs() + static_cast<uint64_t>(timeoutMs < 0 ? 0 : timeoutMs);
    // The back end may return early without input (a test's call ran): wait again for the rest.
    while (true) {
        // The remaining time is worked out anew each round: if a 500 ms wait returns empty after
        // 200, the next lasts 300. A timeout of 0 polls the queue once; a negative one keeps left
        // at -1.
        int left = -1;
        if (timeoutMs >= 0) {
            const uint64_t now = Backend().NowMs();
            left = now < deadline ? static_cast<int>(deadline - now) : 0;
        }
        if (queue_.Next(event, left)) return true;
        if (left == 0) return false;
    }
}

void TProgram::DiscardPendingInput() {
    pending_ = TEvent{};
    TEvent dropped;
    while (queue_.Next(dropped, 0)) {}
}

void TProgram::Idle() {
    if (statusLine) {
        uint16_t h = CurrentHelpCtx();
        // The status line looks up its items while drawing, so a redraw is enough to show the new
        // context's keys.
        if (h != lastHelpCtx_) {
            lastHelpCtx_ = h;
            statusLine->DrawView();
        }
    }
    if (TakeCommandSetChanged()) Message(this, evBroadcast, cmCommandSetChanged, nullptr);
}

void TProgram::HandleEvent(TEvent& event) {
    if (event.what == evKeyDown) {
        char c = AltChar(event.keyDown.keyCode);
        if (c >= '1' && c <= '9' && deskTop) {
            // Alt-3 becomes a broadcast carrying 3. A cleared broadcast means a window took it,
            // and the key is used up; otherwise the key goes on to the views as usual.
            TEvent select = TEvent::Command(evBroadcast, cmSelectWindowNum, nullptr, c - '0');
            deskTop->HandleEvent(select);
            if (select.what == evNothing) {
                ClearEvent(event);
                return;
            }
        }
    }
    // Views see cmQuit before the program does and can clear it to keep the program running.
    TGroup::HandleEvent(event);
    if (event.what == evCommand && event.message.command == cmQuit) {
        EndModal(cmQuit);
        ClearEvent(event);
    }
}

TPalette TProgram::GetPalette() const { return AppPalette(appPalette); }

void TProgram::Draw() {
    TDrawBuffer b;
    b.MoveChar(0, ' ', 0x07, size.x);
    WriteLine(0, 0, size.x, size.y, b);
    // The subviews are drawn over the blank fill, so the order matters.
    Redraw();
}

void TProgram::SetScreenMode(uint16_t mode) {
    // Modes above apBlackWhite fall back to apColor.
    appPalette = mode <= apBlackWhite ? mode : static_cast<uint16_t>(apColor);
    if (HasBackend()) Backend().ResetRgbColours();
    DrawView();
}

// A null bar leaves the old one in place. The neighbour in front is looked up before Remove, which
// shifts the indices; it stays null if the old bar was frontmost.
void TProgram::SetMenuBar(std::unique_ptr<TView> bar) {
    if (!bar) return;
    TView* behind = nullptr;  // the view the new bar goes behind: the old bar's place
    if (menuBar) {
        int at = IndexOf(menuBar);
        if (at >= 0 && at + 1 < static_cast<int>(Children().size()))
            behind = Children()[static_cast<size_t>(at) + 1].get();
        // The old bar may be the view whose handler asked for the change.
        DestroyLater(Remove(menuBar));
    }
    // The pointer must be taken before the move empties bar.
    menuBar = bar.get();
    InsertView(std::move(bar), behind);
}

uint16_t TProgram::ExecuteDialog(std::unique_ptr<TDialog> d) { return ExecuteDialogData(std::move(d), nullptr, 0); }

// A null or invalid dialog counts as cancelled and leaves the record untouched. The desktop only
// borrows the dialog, which is destroyed on return, so GetData has to run before that. Any result
// other than cmCancel copies the controls back.
uint16_t TProgram::ExecuteDialogData(std::unique_ptr<TDialog> d, void* data, size_t recordSize) {
    if (kRunTimeChecks && d && data && d->DataSize() != recordSize)
        throw std::logic_error("ExecuteDialog: the record has " + std::to_string(recordSize) +
                               " bytes, the dialog's controls take " + std::to_string(d->DataSize()));
    if (!d || !d->Valid(cmValid)) return cmCancel;
    if (data) d->SetData(data);
    const uint16_t result = deskTop->ExecView(d.get());
    if (result != cmCancel && data) d->GetData(data);
    return result;
}

uint16_t TProgram::ExecuteDialog(TDialog& d) {
    if (!d.Valid(cmValid)) return cmCancel;
    return deskTop->ExecView(&d);
}

// A window that fails Valid is destroyed here and nullptr returned; otherwise the desktop owns it
// and the result is a plain reference to it.
TWindow* TProgram::InsertWindow(std::unique_ptr<TWindow> w) {
    if (!w || !w->Valid(cmValid)) return nullptr;
    return deskTop->Insert(std::move(w));
}

uint16_t TProgram::CurrentHelpCtx() {
    TView* top = TopView();
    return top ? top->GetHelpCtx() : static_cast<uint16_t>(hcNoContext);
}

bool TProgram::InputWaiting() { return pending_.what != evNothing || (HasBackend() && Backend().KeyWaiting()); }

void TProgram::DestroyLater(std::unique_ptr<TView> view) {
    if (view) doomed_.push_back(std::move(view));
}

// Follows the current views down to the innermost one. The cursor is hidden if there is none, if
// that view lacks the focus or a visible cursor, or if another view covers the cell; the old
// position then stays as it was.
void TProgram::PlaceCursor() {
    TView* v = this;
    while (auto* g = dynamic_cast<TGroup*>(v)) {
        if (!g->Current()) break;
        v = g->Current();
    }
    TScreenBuffer& s = Screen();
    bool shown = v != this && v->GetState(sfCursorVis | sfFocused) && v->CellCover(v->cursor) != TCover::Hidden;
    s.cursorVisible = shown;
    if (!shown) return;
    s.cursor = v->MakeGlobal(v->cursor);
    s.cursorBlock = v->GetState(sfCursorIns);
}

// The application.

TApplication::TApplication(TProgInit init) : TProgram(std::move(init)) {}

}  // namespace tv

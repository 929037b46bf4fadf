#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "tv/dialog.h"
#include "tv/eventqueue.h"
#include "tv/group.h"
#include "tv/host.h"
#include "tv/palettes.h"
#include "tv/window.h"

namespace tv {

// The desktop's background: the whole area filled with one pattern character.
// Palette: 1 background (the application's desktop colour).
class TBackground : public TView {
public:
    static constexpr uint8_t kDefaultPattern = 0xB0;  // "░"

    explicit TBackground(const TRect& bounds, uint8_t aPattern = kDefaultPattern);
    void Draw() override;
    TPalette GetPalette() const override;

    uint8_t pattern;
};

// The area between the menu bar and the status line that holds the windows.
class TDeskTop : public TGroup {
public:
    explicit TDeskTop(const TRect& bounds);
    void HandleEvent(TEvent& event) override;
    // Changes the background pattern and redraws the desktop.
    void SetPattern(uint8_t pattern);

    TBackground* background = nullptr;
};

// How a program builds its three main views.
struct TProgInit {
    std::function<std::unique_ptr<TView>(TRect)> statusLine;  // screen row 24
    std::function<std::unique_ptr<TView>(TRect)> menuBar;     // screen row 0
    std::function<std::unique_ptr<TDeskTop>(TRect)> deskTop;  // rows 1..23 (default TDeskTop)
};

// The program: the whole screen with the desktop, the menu bar and the status line; its
// event loop reads the back end's input.
class TProgram : public TGroup, public TViewHost {
public:
    explicit TProgram(TProgInit init = {});
    ~TProgram() override;

    static TProgram* application;
    static TDeskTop* deskTop;
    static TView* menuBar;
    static TView* statusLine;
    static uint16_t appPalette;

    void Run();  // until cmQuit
    // One pending slot first; else the next input event; evNothing (after Idle) once after
    // each event and whenever a whole second passes without one. Keys and presses on the
    // status line reach the status line first.
    void GetEvent(TEvent& event) override;
    // Holds one event for the next GetEvent. With run-time checks on, posting while an
    // unread event waits throws std::logic_error: that event would be lost.
    void PutEvent(const TEvent& event) override;
    // The next event within at most timeoutMs (negative: no limit): the pending one first,
    // then input, double clicks and auto-repeat marked as for GetEvent but without idle
    // time or the status line's look. False when the time ran out.
    bool WaitForEvent(TEvent& event, int timeoutMs);
    // Drops the pending event and every input event already waiting.
    void DiscardPendingInput();
    // Broadcasts a changed command set and redraws the status line when the help context
    // of the top view changed.
    virtual void Idle();
    void HandleEvent(TEvent& event) override;  // Alt-1..9 select windows, cmQuit ends Run
    TPalette GetPalette() const override;      // the table chosen by appPalette
    void Draw() override;
    // Takes the palette index (apColor ...), gives the terminal its own colours back and
    // redraws everything.
    virtual void SetScreenMode(uint16_t mode);
    void SetMenuBar(std::unique_ptr<TView> bar);  // replaces the menu bar in place
    // Runs a dialog modally. With a record: SetData before, GetData after unless cancelled.
    // The record is a trivially copyable struct laid out as the controls' data in
    // insertion order, without padding; with run-time checks on, a size other than the
    // dialog's DataSize() throws std::logic_error before the dialog shows.
    uint16_t ExecuteDialog(std::unique_ptr<TDialog> d);
    // The same for a dialog the caller keeps, to read its views once the run is over.
    uint16_t ExecuteDialog(TDialog& d);
    template <typename Rec>
    uint16_t ExecuteDialog(std::unique_ptr<TDialog> d, Rec* data) {
        static_assert(std::is_trivially_copyable_v<Rec>, "a dialog record must be trivially copyable");
        static_assert(!std::is_pointer_v<Rec> && !std::is_void_v<Rec>, "pass the record itself");
        return ExecuteDialogData(std::move(d), data, sizeof(Rec));
    }
    TWindow* InsertWindow(std::unique_ptr<TWindow> w);

    const TView* RootView() const override { return this; }
    // The help context of the view running modally (or of the focused window).
    uint16_t CurrentHelpCtx() override;
    // A pending event or a key waits.
    bool InputWaiting() override;
    // Keeps a view that took itself out until no handler of it can still run: the next
    // event outside every modal run.
    void DestroyLater(std::unique_ptr<TView> view) override;
    // Places the screen cursor from the focused chain.
    void PlaceCursor();

private:
    uint16_t ExecuteDialogData(std::unique_ptr<TDialog> d, void* data, size_t recordSize);

    TEvent pending_;
    bool idleDue_ = true;
    uint16_t lastHelpCtx_ = 0xFFFF;
    TEventQueue queue_;
    std::vector<std::unique_ptr<TView>> doomed_;
};

class TApplication : public TProgram {
public:
    explicit TApplication(TProgInit init = {});
};

}  // namespace tv

// A small program on the terminal back end for the end-to-end tests and the idle
// measurement: the desktop, one window, and a line that tells where the mouse was pressed.
// Alt-X ends it; Alt-A aborts it (to show that a crash still gives the terminal back).
#include <cstdlib>
#include <string>

#include "tv/keys.h"
#include "tv/program.h"
#include "tv/terminal/run.h"
#include "tv/window.h"

namespace {

using namespace tv;

class TClickView : public TView {
public:
    explicit TClickView(const TRect& bounds) : TView(bounds) {}

    void Draw() override {
        WriteChar(0, 0, ' ', MapColor(6), size.x);
        WriteStr(0, 0, TCpText::FromBytes(text_), MapColor(6));
    }

    void HandleEvent(TEvent& event) override {
        TView::HandleEvent(event);
        if (event.what != evMouseDown) return;
        text_ = "Klick bei " + std::to_string(event.mouse.where.x) + "," + std::to_string(event.mouse.where.y);
        DrawView();
        ClearEvent(event);
    }

private:
    std::string text_ = "Noch kein Klick";
};

class TDemoApp : public TApplication {
public:
    TDemoApp() {
        auto window = std::make_unique<TWindow>(TRect(10, 3, 50, 10), "Demo"_cp, 1);
        window->Insert(std::make_unique<TClickView>(TRect(2, 2, 38, 3)));
        InsertWindow(std::move(window));
    }

    void HandleEvent(TEvent& event) override {
        if (event.what == evKeyDown && event.keyDown.keyCode == kbAltA) std::abort();
        if (event.what == evKeyDown && event.keyDown.keyCode == kbAltX) event = TEvent::Command(evCommand, cmQuit);
        TApplication::HandleEvent(event);
    }
};

}  // namespace

int main() {
    return tv::RunInTerminal([] {
        TDemoApp app;
        app.Run();
        return 0;
    });
}

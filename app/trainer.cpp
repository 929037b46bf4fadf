#include "app/trainer.h"
#include "platform/run_error.h"
#include "store/file_set.h"
#include "store/records.h"

#include "app/common/commands.h"
#include "app/common/shell.h"
#include "app/dispatch.h"
#include "app/help.h"
#include "app/menus.h"
#include "app/startup.h"
#include "app/statusviews.h"
#include "tv/keys.h"

namespace app {

namespace {

tv::TRect TopRow(tv::TRect extent) {
    extent.b.y = extent.a.y + 1;
    return extent;
}

tv::TRect BottomRow(tv::TRect extent) {
    extent.a.y = extent.b.y - 1;
    return extent;
}

// The last columns of the top row, where the clock lies over the menu bar.
tv::TRect ClockBounds(tv::TRect extent) {
    extent.a.x = extent.b.x - 9;
    extent.b.y = extent.a.y + 1;
    return extent;
}

tv::TProgInit TrainerInit(const std::vector<std::string>& args) {
    SetInitialPalette();
    tv::TProgInit init;
    init.statusLine = [](tv::TRect r) { return MakeStatusLine(BottomRow(r)); };
    // The settings come first: the main menu bar is built after them.
    init.menuBar = [&args](tv::TRect r) {
        InitialiseSettings(args);
        return MakeMainMenuBar(TopRow(r));
    };
    return init;
}

}  // namespace

TTrainerApp::TTrainerApp(const std::vector<std::string>& args) : TApplication(TrainerInit(args)) {
    Shell.InfoWindow = deskTop->Insert(MakeInfoWindow());
    Shell.Clock = Insert(std::make_unique<TClockView>(ClockBounds(GetExtent())));
    OpenCommandLineFile(args);
    PutEvent(tv::TEvent::Command(tv::evCommand, cmAbout));
}

TTrainerApp::~TTrainerApp() {
    if (!store::State.PositionList.IsOpen()) return;
    try {
        store::DropPositionList();
    } catch (const platform::TRunError&) {
        // The next start erases it.
    }
}

void TTrainerApp::GetEvent(tv::TEvent& event) {
    TApplication::GetEvent(event);
    if (event.what == tv::evCommand && event.message.command == tv::cmHelp && !Shell.InHelp) ShowHelp(event);
}

void TTrainerApp::HandleEvent(tv::TEvent& event) {
    TApplication::HandleEvent(event);
    switch (event.what) {
        case tv::evKeyDown:
            if (event.keyDown.keyCode == tv::kbEsc) {
                ClearEvent(event);
                PutEvent(tv::TEvent::Command(tv::evCommand, cmExit));
            } else if (event.keyDown.charCode() == ' ') {
                ClearEvent(event);
                PutEvent(tv::TEvent::Key(tv::kbAltD));
            }
            break;
        case tv::evBroadcast:
            if (event.message.command == cmUseMainMenu || event.message.command == cmUseEditorMenu ||
                event.message.command == cmUseQueryMenu) {
                SwitchMenuBar(event.message.command);
                ClearEvent(event);
            }
            break;
        case tv::evCommand:
            DispatchCommand(event.message.command);
            ClearEvent(event);
            break;
        default: break;
    }
}

void TTrainerApp::Idle() {
    TApplication::Idle();
    if (Shell.Clock != nullptr) Shell.Clock->Update();
}

void TTrainerApp::SwitchMenuBar(uint16_t command) {
    const tv::TRect bounds = TopRow(GetExtent());
    SetMenuBar(command == cmUseEditorMenu  ? MakeEditorMenuBar(bounds)
               : command == cmUseQueryMenu ? MakeQueryMenuBar(bounds)
                                           : MakeMainMenuBar(bounds));
    // One clock, in front of the new bar.
    Shell.Clock->Locate(ClockBounds(GetExtent()));
    Shell.Clock->MakeFirst();
}

}  // namespace app

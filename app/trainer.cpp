/*
 * Assembles the application and routes its events. The base constructor builds status line and
 * menu bar through the two callbacks, and the settings are loaded inside the menu callback. The
 * constructor body then adds the info window and the clock and opens the file from the command
 * line. Later, keys and broadcasts are turned into commands or a change of menu bar, and commands
 * go to DispatchCommand. The clock is kept in front of whichever bar is shown.
 */
#include "app/trainer.h"
#include "platform/run_error.h"
#include "store/file_set.h"
#include "store/records.h"

#include "app/dispatch.h"
#include "app/help.h"
#include "app/menus.h"
#include "app/startup.h"
#include "app/statusviews.h"
#include "query/grading.h"
#include "query/ui/learning_schedule.h"
#include "screen/commands.h"
#include "screen/shell.h"
#include "tv/keys.h"

namespace app {

namespace {

// The end coordinate lies one past the last row, so adding 1 to the start gives a height of one.
// The rectangle is a copy; the caller's stays as it is.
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
    // Nine columns: on an 80-column screen 71 to 79, eight for the time and one blank.
    extent.a.x = extent.b.x - 9;
    extent.b.y = extent.a.y + 1;
    return extent;
}

// Evaluated as the argument of the base constructor, so the palette is set before that constructor
// builds a view. The menu callback holds args by reference, which works because the caller's
// vector outlives the construction.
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
    // The desktop takes ownership; the pointer kept in Shell only refers to the window.
    screen::Shell.InfoWindow = deskTop->Insert(MakeInfoWindow());
    clock_ = Insert(std::make_unique<TClockView>(ClockBounds(GetExtent())));
    // Needs the views above in place, because a refused file draws the application before its
    // message.
    OpenCommandLineFile(args);
    // Every graded answer of every run teaches the open file's learning schedule.
    query::GradeReport = query::RecordGrade;
    // Only queued here; it is handled once the event loop runs.
    PutEvent(tv::TEvent::Command(tv::evCommand, screen::cmAbout));
}

TTrainerApp::~TTrainerApp() {
    if (!store::State.PositionList.IsOpen()) return;
    // An exception leaving a destructor would end the program at once, so a failed deletion is
    // swallowed.
    try {
        store::DropPositionList();
    } catch (const platform::TRunError&) {
        // The next start erases it.
    }
}

// Help is caught as events are fetched, before a view handles them, so it also works while a
// dialog is fetching its events through the application. InHelp keeps a second help window from
// opening out of the first.
void TTrainerApp::GetEvent(tv::TEvent& event) {
    TApplication::GetEvent(event);
    if (event.what == tv::evCommand && event.message.command == tv::cmHelp && !screen::Shell.InHelp) ShowHelp(event);
}

void TTrainerApp::HandleEvent(tv::TEvent& event) {
    // The views get the event first; what they have cleared matches no case below.
    TApplication::HandleEvent(event);
    switch (event.what) {
        case tv::evKeyDown:
            // Esc and the space bar are replaced by a new event instead of acting directly, so
            // they take the same path as the quit command and Alt-D.
            if (event.keyDown.keyCode == tv::kbEsc) {
                ClearEvent(event);
                PutEvent(tv::TEvent::Command(tv::evCommand, screen::cmExit));
            } else if (event.keyDown.charCode() == ' ') {
                ClearEvent(event);
                PutEvent(tv::TEvent::Key(tv::kbAltD));
            }
            break;
        case tv::evBroadcast:
            if (event.message.command == screen::cmUseMainMenu || event.message.command == screen::cmUseEditorMenu ||
                event.message.command == screen::cmUseQueryMenu) {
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
    // The pointer is null until the constructor has inserted the clock.
    if (clock_ != nullptr) clock_->Update();
}

// Any command other than the editor's or the query's selects the main bar.
void TTrainerApp::SwitchMenuBar(uint16_t command) {
    const tv::TRect bounds = TopRow(GetExtent());
    SetMenuBar(command == screen::cmUseEditorMenu  ? MakeEditorMenuBar(bounds)
               : command == screen::cmUseQueryMenu ? MakeQueryMenuBar(bounds)
                                                   : MakeMainMenuBar(bounds));
    // One clock, in front of the new bar.
    clock_->Locate(ClockBounds(GetExtent()));
    // The new bar covers the same row and would otherwise hide the clock.
    clock_->MakeFirst();
}

}  // namespace app

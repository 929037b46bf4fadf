/*
 * Asks in which direction the words are queried and keeps the answer in Run.QueryDirection. The
 * dialog takes its width from the name of the first direction, and the number of the pressed
 * choice is translated through a table, so rows and table must stay in the same order. While no
 * run is going, a confirmed choice also posts the command that starts one.
 */
#include <memory>
#include <string>

#include "help/helpcontexts.h"
#include "query/run.h"
#include "query/ui/run_views.h"
#include "screen/button_column.h"
#include "screen/commands.h"
#include "screen/message.h"
#include "tv/controls/button.h"
#include "tv/cp437.h"
#include "tv/dialog.h"
#include "tv/program.h"

namespace query {

using tv::operator""_cp;

namespace {

constexpr int kTop = 3;
constexpr int kHeight = 12;

std::unique_ptr<screen::TButtonColumn> MakeDirectionDialog() {
    const tv::TCpText firstHalf = tv::TCpText::FromBytes(DirectionName(kAskFirstHalf));
    const tv::TCpText secondHalf = tv::TCpText::FromBytes(DirectionName(kAskSecondHalf));
    const int length = static_cast<int>(firstHalf.size());
    const int width = length + 20;
    auto dialog =
        std::make_unique<screen::TButtonColumn>(screen::CentredAcross(width, kHeight, kTop), "Abfragereihenfolge"_cp);
    dialog->helpCtx = hcQueryOrder;
    // Since width is length + 20, this is 7 for each name length: the buttons are length + 6 wide
    // and leave 7 cells at both sides.
    const int b = (width - length) / 2 - 3;
    auto choice = [&](int row, tv::TCpView title, uint16_t flags) {
        return dialog->AddChoice(tv::TRect(b, row, b + length + 6, row + 2), title, flags);
    };
    tv::TView* first = choice(2, firstHalf, tv::bfDefault);
    choice(4, secondHalf, tv::bfNormal);
    choice(6, "~G~emischt"_cp, tv::bfNormal);
    const int cancel = (width - 10) / 2;
    dialog->Insert(
        std::make_unique<tv::TButton>(tv::TRect(cancel, 9, cancel + 11, 11), "Abbruch"_cp, tv::cmCancel, tv::bfNormal));
    first->Select();
    return dialog;
}

}  // namespace

void ChooseDirection() {
    auto dialog = MakeDirectionDialog();
    const uint16_t result = tv::TProgram::application->ExecuteDialog(*dialog);
    // The choices in their order: first half, second half, mixed.
    static constexpr uint8_t kDirections[] = {kAskFirstHalf, kAskSecondHalf, kAskMixed};
    if (result == tv::cmOK) Run.QueryDirection = kDirections[dialog->Chosen()];
    // RunIdle is cleared before the start command is posted. With a run already going, or after
    // "Abbruch", nothing is started and an open quick query gets its focus back.
    if (result == tv::cmOK && Run.RunIdle) {
        Run.RunIdle = false;
        tv::TProgram::application->PutEvent(
            tv::TEvent::Command(tv::evCommand, ChoiceMode() ? screen::cmStartMultipleChoice : screen::cmStartQuery));
    } else if (Views.window != nullptr && Views.window->quick) {
        Views.window->solutionButton->Select();
    }
}

}  // namespace query

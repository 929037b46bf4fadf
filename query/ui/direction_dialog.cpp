#include <memory>
#include <string>

#include "help/helpcontexts.h"
#include "query/run.h"
#include "query/ui/query_window.h"
#include "screen/commands.h"
#include "settings/profile.h"
#include "store/file_set.h"
#include "tv/controls/button.h"
#include "tv/cp437.h"
#include "tv/dialog.h"
#include "tv/program.h"

namespace query {

using tv::operator""_cp;

namespace {

// "Abfragereihenfolge": a button per direction; the arrow keys walk them.
class TDirectionDialog : public tv::TDialog {
public:
    using tv::TDialog::TDialog;

    void HandleEvent(tv::TEvent& event) override {
        tv::TDialog::HandleEvent(event);
        if (WalkFocusWithArrows(*this, event) || event.what != tv::evCommand) return;
        switch (event.message.command) {
            case screen::cmAskFirstHalf: Run.QueryDirection = kAskFirstHalf; break;
            case screen::cmAskSecondHalf: Run.QueryDirection = kAskSecondHalf; break;
            case screen::cmAskMixed: Run.QueryDirection = kAskMixed; break;
            default: return;
        }
        ClearEvent(event);
        EndModal(tv::cmOK);
    }
};

constexpr int kTop = 3;
constexpr int kHeight = 12;

std::unique_ptr<TDirectionDialog> MakeDirectionDialog() {
    const std::string& mother = settings::State.Profile.MotherTongue;
    const std::string& language = store::State.CurrentFile.LanguageName;
    const tv::TCpText firstHalf = tv::TCpText::FromBytes(mother + " - " + language);
    const tv::TCpText secondHalf = tv::TCpText::FromBytes(language + " - " + mother);
    const int length = static_cast<int>(firstHalf.size());
    const int width = length + 20;
    auto dialog =
        std::make_unique<TDirectionDialog>(tv::TRect(0, kTop, width, kTop + kHeight), "Abfragereihenfolge"_cp);
    dialog->options |= tv::ofCenterX;
    dialog->helpCtx = hcQueryOrder;
    const int b = (width - length) / 2 - 3;
    auto button = [&](int row, tv::TCpView title, uint16_t command, uint16_t flags) {
        return dialog->Insert(
            std::make_unique<tv::TButton>(tv::TRect(b, row, b + length + 6, row + 2), title, command, flags));
    };
    tv::TView* first = button(2, firstHalf, screen::cmAskFirstHalf, tv::bfDefault);
    button(4, secondHalf, screen::cmAskSecondHalf, tv::bfNormal);
    button(6, "~G~emischt"_cp, screen::cmAskMixed, tv::bfNormal);
    const int cancel = (width - 10) / 2;
    dialog->Insert(
        std::make_unique<tv::TButton>(tv::TRect(cancel, 9, cancel + 11, 11), "Abbruch"_cp, tv::cmCancel, tv::bfNormal));
    first->Select();
    return dialog;
}

}  // namespace

void ChooseDirection() {
    auto dialog = MakeDirectionDialog();
    const uint16_t result = tv::TProgram::deskTop->ExecView(dialog.get());
    if (result == tv::cmOK && Run.RunIdle) {
        Run.RunIdle = false;
        tv::TProgram::application->PutEvent(
            tv::TEvent::Command(tv::evCommand, ChoiceMode() ? screen::cmStartMultipleChoice : screen::cmStartQuery));
    } else if (Views.window != nullptr && Views.window->quick) {
        Views.window->solutionButton->Select();
    }
}

}  // namespace query

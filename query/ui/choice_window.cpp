/*
 * Runs the multiple choice round as a modal dialog over the shared Run and Choices.
 * RunMultipleChoice starts the run and loads the first question before the dialog executes. A
 * button's command then reaches Choose, which scores the answer, calls ChooseChoices and redraws.
 * The modal result tells RunMultipleChoice how to end the run.
 */
#include <memory>
#include <string>

#include "help/helpcontexts.h"
#include "query/choices.h"
#include "query/run.h"
#include "query/ui/result_popup.h"
#include "query/ui/run_views.h"
#include "query/verdict.h"
#include "query/wording.h"
#include "screen/button_column.h"
#include "screen/commands.h"
#include "screen/message.h"
#include "settings/profile.h"
#include "store/file_set.h"
#include "tv/controls/button.h"
#include "tv/cp437.h"
#include "tv/dialog.h"
#include "tv/program.h"

namespace query {

using tv::operator""_cp;

namespace {

constexpr int kWidth = 68;
constexpr int kHeight = 20;
constexpr int kTextColumn = 10;
constexpr size_t kChoiceLineLimit = 56;
constexpr uint16_t kBlackWhitePalette = 6;

// Multiple choice: the question, four answers beside their buttons, the quote.
class TChoiceWindow : public TQuestionWindow {
public:
    TChoiceWindow();
    void Draw() override;

protected:
    void HandleRunEvent(tv::TEvent& event) override;
    // RunMultipleChoice turns this modal result into TRunEnd::Damaged; any other counts as
    // Stopped.
    void EndDamagedRun() override { EndModal(screen::cmRunDamaged); }

private:
    void Choose(uint32_t slot);
    void RightChoice();
    void WrongChoice();
    void DrawChoice(size_t i);

    tv::TButton* firstChoice_ = nullptr;
};

TChoiceWindow::TChoiceWindow() : TQuestionWindow(screen::CentredAcross(kWidth, kHeight, 0), ""_cp) {
    options |= tv::ofTopSelect;
    flags = tv::wfMove;
    helpCtx = hcMultipleChoice;
    static constexpr tv::TCpView kTitles[kChoiceCount] = {"[~1~]"_cp, "[~2~]"_cp, "[~3~]"_cp, "[~4~]"_cp};
    for (size_t i = 0; i < kChoiceCount; ++i) {
        // Tops 5, 8, 11 and 14 match the rows DrawChoice computes, so each button stands beside
        // its text. The commands follow on from cmChoice1 in the same order, which HandleRunEvent
        // relies on to get the slot back.
        const int top = 5 + 3 * static_cast<int>(i);
        tv::TButton* button = Insert(std::make_unique<tv::TButton>(
            tv::TRect(1, top, 8, top + 2), kTitles[i], static_cast<uint16_t>(screen::cmChoice1 + i), tv::bfNormal));
        if (i == 0) firstChoice_ = button;
    }
    Insert(std::make_unique<tv::TButton>(tv::TRect(19, 17, 34, 19), "~R~eihenfolge"_cp, screen::cmQueryOrder,
                                         tv::bfNormal));
    Insert(std::make_unique<tv::TButton>(tv::TRect(35, 17, 50, 19), "Abbruch"_cp, screen::cmQueryEnd, tv::bfNormal));
    firstChoice_->Select();
}

void TChoiceWindow::DrawChoice(size_t i) {
    // RightSlot counts from 1, i from 0.
    const bool highlighted = Choices.ShowRight && i + 1 == Choices.RightSlot;
    const uint8_t colour = !highlighted ? 1 : settings::State.CurrentPalette == kBlackWhitePalette ? 4 : 16;
    const std::string& text = Choices.Texts[i];
    const int row = 3 * static_cast<int>(i + 1) + 2;
    if (text.size() <= kChoiceLineLimit) {
        WriteStr(kTextColumn, row, tv::TCpText::FromBytes(text), colour);
        return;
    }
    // A longer text takes a second row, which the spacing of three rows leaves free.
    const auto [line1, line2] = BreakInTwo(text, kChoiceLineLimit);
    WriteStr(kTextColumn, row, tv::TCpText::FromBytes(line1), colour);
    WriteStr(kTextColumn, row + 1, tv::TCpText::FromBytes(line2), colour);
}

void TChoiceWindow::Draw() {
    TQuestionWindow::Draw();
    for (size_t i = 0; i < kChoiceCount; ++i) DrawChoice(i);
    WriteStr(55, 18, "Quote: "_cp + tv::TCpText::FromBytes(QuoteText(Run.Quote)) + "%"_cp, 1);
    WriteStr(3, 18, "Durchgang: "_cp + tv::TCpText::Number(Run.AskedCount + 1), 1);
}

void TChoiceWindow::RightChoice() {
    ++Run.KnownCount;
    RunTimedPopup(MakeChoicePopup(true));
    ++Run.AskedCount;
    Run.Score += 1;
    // AskedCount was raised just before, so the divisor is not 0: a Score of 3 after 4 answers
    // gives 100 / 4 * 3 = 75.
    Run.Quote = 100.0 / Run.AskedCount * Run.Score;
    RemoveKnownAsking(kWidth);
}

// Score stays as it is while AskedCount grows, so the quote falls or remains 0.
void TChoiceWindow::WrongChoice() {
    Run.WrongFlag = true;
    ++Run.AskedCount;
    Run.Quote = 100.0 / Run.AskedCount * Run.Score;
    auto popup = MakeChoicePopup(false);
    // The flag makes DrawChoice highlight the right answer, and it stays set until the popup and
    // the wait are over. Clearing it draws nothing; the highlight goes with the redraw in Choose,
    // after ChooseChoices.
    Choices.ShowRight = true;
    DrawView();
    RunTimedPopup(std::move(popup));
    Linger(TimeLoopMs());
    Choices.ShowRight = false;
}

// slot counts from 1 like RightSlot. The scoring needs the current Choices, so ChooseChoices must
// come after it.
void TChoiceWindow::Choose(uint32_t slot) {
    if (slot == Choices.RightSlot) RightChoice();
    else WrongChoice();
    ChooseChoices();
    DrawView();
    PostRequestedEnd();
}

void TChoiceWindow::HandleRunEvent(tv::TEvent& event) {
    if (screen::WalkFocusWithArrows(*this, event)) return;
    if (event.what == tv::evKeyDown && event.keyDown.keyCode == tv::kbEsc) {
        ClearEvent(event);
        // Esc is posted as the command of the Abbruch button, so both take the same path through
        // the confirmation.
        PutEvent(tv::TEvent::Command(tv::evCommand, screen::cmQueryEnd));
    } else if (event.what == tv::evCommand) {
        const uint16_t command = event.message.command;
        if (command >= screen::cmChoice1 && command < screen::cmChoice1 + kChoiceCount) {
            ClearEvent(event);
            Choose(command - screen::cmChoice1 + 1u);
        } else if (command == screen::cmQueryEnd) {
            ClearEvent(event);
            // Focus moves off the pressed button first, so the first choice is selected if the
            // user goes on.
            firstChoice_->Select();
            if (ConfirmQueryEnd()) EndModal(tv::cmOK);
        } else if (command == screen::cmQueryOrder) {
            ClearEvent(event);
            firstChoice_->Select();
            ChooseDirection();
        }
    }
    TQuestionWindow::HandleRunEvent(event);
}

}  // namespace

void RunMultipleChoice() {
    // Clears the highlight before the first draw. If StartRun fails, EndRun is not called.
    Choices.ShowRight = false;
    if (!StartRun()) return;
    auto window = std::make_unique<TChoiceWindow>();
    try {
        LoadNextQuestion();
        ChooseChoices();
    } catch (const store::TDamagedFile&) {
        // A damaged file found here ends the run before the dialog is ever shown.
        EndRun(TRunEnd::Damaged);
        return;
    }
    const uint16_t end = tv::TProgram::application->ExecuteDialog(*window);
    // The window is destroyed before EndRun, so the closing steps run without it.
    window.reset();
    EndRun(end == screen::cmRunDamaged ? TRunEnd::Damaged : TRunEnd::Stopped);
}

}  // namespace query

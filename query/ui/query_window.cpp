/*
 * Conducts a query run in its windows. OpenQueryWindows prepares the run and puts the progress and
 * query windows on the desktop; HandleRunEvent and Answer then turn input into a step, which Apply
 * carries out. Right and wrong answers both lead to FinishQuestion, which reports the grade,
 * credits the question and resets Run.AttemptsUsed; a count of 0 afterwards tells Answer that the
 * question is over. The windows share their state through Run and Views, whose pointers name
 * windows the desktop owns.
 */
#include "query/ui/query_window.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "editor/editor_state.h"
#include "help/helpcontexts.h"
#include "platform/strings.h"
#include "query/answer.h"
#include "query/grading.h"
#include "query/options.h"
#include "query/run.h"
#include "query/ui/result_popup.h"
#include "query/ui/run_views.h"
#include "query/ui/special_chars.h"
#include "query/verdict.h"
#include "query/wording.h"
#include "screen/commands.h"
#include "screen/message.h"
#include "screen/shell.h"
#include "screen/work_window.h"
#include "settings/profile.h"
#include "store/file_set.h"
#include "tv/controls/statictext.h"
#include "tv/cp437.h"
#include "tv/program.h"

namespace query {

using tv::operator""_cp;

TRunViews Views;

namespace {

using TStep = TQueryWindow::TStep;

constexpr int kMinWidth = 54;
constexpr int kMaxWidth = 77;
constexpr int kProgressWidth = 54;
constexpr uint16_t kManyTerms = 50;  // more need a notice while the stack is written
constexpr size_t kShortContext = 110;
constexpr int kContextPerRow = 60;

// Only queues the command; it is handled after the present event is done with.
void PostCommand(uint16_t command) { tv::TProgram::application->PutEvent(tv::TEvent::Command(tv::evCommand, command)); }

int QueryWindowWidth() {
    const auto& file = store::State.CurrentFile;
    // A language name of 20 characters and terms of 20 would give 40, which is raised to 54, wide
    // enough for the four buttons that end at column 52; a sum of 90 is cut to 77.
    return std::clamp(static_cast<int>(file.LanguageName.size()) + file.TermLength, kMinWidth, kMaxWidth);
}

// A window the run shows beside its questions: fixed, without icons, never focused.
std::unique_ptr<tv::TDialog> FixedWindow(const tv::TRect& bounds, tv::TCpView title) {
    auto window = std::make_unique<tv::TDialog>(bounds, title);
    window->options &= static_cast<uint16_t>(~tv::ofSelectable);
    window->flags = 0;
    return window;
}

void OpenContextWindow() {
    const tv::TCpText context = tv::TCpText::FromBytes(Run.ContextText);
    auto window = FixedWindow(screen::DeskRect(8, 14, 64, 6), "Kontext"_cp);
    // The text field has four rows. A context below 110 characters starts one row lower, a longer
    // one gets all the rows.
    const tv::TCpText text = context.size() < kShortContext ? "\r"_cp + tv::Centred(context) : tv::Centred(context);
    window->Insert(std::make_unique<tv::TStaticText>(tv::TRect(2, 1, 62, 5), text));
    Views.contextWindow = tv::TProgram::deskTop->Insert(std::move(window));
}

// Clears the pointer with the window, so it can be called for each new question, whether a context
// is showing or not.
void CloseContextWindow() {
    if (Views.contextWindow == nullptr) return;
    tv::TProgram::deskTop->Destroy(Views.contextWindow);
    Views.contextWindow = nullptr;
}

// The notice while a long stack is written.
screen::TWorkWindowShape StackNotice() {
    return {screen::CentredAcross(40, 7, 6), "Information"_cp, tv::TRect(1, 2, 39, 5),
            tv::Centred("Bitte warten Sie einen Moment."_cp) + "\r\r"_cp +
                tv::Centred("Es wird eine Indexdatei erzeugt."_cp)};
}

void ShowContextLineMessage(TResultMode mode) {
    const uint16_t show = Options.ShowFlags;
    const bool afterAnswer =
        mode == TResultMode::Right || mode == TResultMode::Solution || mode == TResultMode::RightWithSolution;
    // The message appears only when the question is settled and the context line is switched on.
    // With the permanent setting it is left out, since LoadNextQuestion shows the context in its
    // own window.
    if (!(show & qsContextLine) || (show & qsPermanent) || Run.ContextText.empty() || !afterAnswer) return;
    // One more row for each full 60 characters: a context of 150 gives 150 / 60 + 9 = 11.
    const int height = static_cast<int>(Run.ContextText.size()) / kContextPerRow + 9;
    screen::MessageWindow(
        screen::DeskRect(8, 5, 64, height),
        tv::Centred("────── KONTEXTZEILE ──────"_cp) + "\r\r"_cp + tv::Centred(tv::TCpText::FromBytes(Run.ContextText)),
        screen::mfError | screen::mfOKButton, tv::bfDefault, tv::hcNoContext);
}

void FinishQuestion(bool answeredRight);

// The learner's judgement in the quick query finishes the question; the next one follows.
void JudgeQuickQuestion(bool selfRight) {
    if (selfRight) {
        ++Run.KnownCount;
        FinishQuestion(true);
        RemoveKnownAsking(Views.window->size.x);
    } else {
        // Counts the question as failed with all attempts used, which is what the grade and the
        // crediting in FinishQuestion read.
        Run.AttemptsUsed = Run.MaxAttempts;
        FinishQuestion(false);
    }
    LoadNextQuestion();
    Views.window->DrawView();
}

// The popup of a mode, then the context line of the question it was about.
void ShowResult(TResultMode mode) {
    auto popup = MakeResultPopup(mode, QuickMode());
    if (!QuickMode()) {
        RunTimedPopup(std::move(popup));
        ShowContextLineMessage(mode);
        return;
    }
    tv::TProgram::application->ExecuteDialog(*popup);
    // Input typed ahead during the popup is dropped, so that it does not act on the next question.
    tv::TProgram::application->DiscardPendingInput();
    ShowContextLineMessage(mode);
    // Comes after the context message because it loads the next question, and Run.ContextText
    // would then belong to that one.
    JudgeQuickQuestion(popup->selfRight);
}

// The question's grade goes to the learning schedule, with the record's halves as asked.
void ReportQuestionGrade(bool answeredRight) {
    const bool firstAsked = Run.AskDirection == kAskFirstHalf;
    // The halves are handed over in the record's order, not in that of question and answer: when
    // the second half was asked, the solution is the first half.
    ReportGrade({Run.CurrentRecord, Run.AskDirection, GradeAnswer(answeredRight, Run.AttemptsUsed, Run.PartlyRightSeen),
                 firstAsked ? Run.QuestionTerm : Run.Solution, firstAsked ? Run.Solution : Run.QuestionTerm});
}

void FinishQuestion(bool answeredRight) {
    // The grade is worked out first, as it reads AttemptsUsed and PartlyRightSeen, which are reset
    // further down.
    ReportQuestionGrade(answeredRight);
    if (Run.Scheduled) SettleCard(answeredRight);
    Run.PartlyRightSeen = false;
    CreditQuestion(answeredRight);
    // Reaching the limit means the question was failed, so the solution is shown. The quick query
    // is left out: it gets here from ShowResult itself, when the learner has already seen the
    // solution.
    if (Run.AttemptsUsed >= Run.MaxAttempts && !QuickMode()) ShowResult(TResultMode::Solution);
    // Reset only after the test above; Answer takes the 0 as the sign that the question is
    // finished.
    Run.AttemptsUsed = 0;
    if (Views.progress != nullptr) Views.progress->Refresh();
}

void AnswerRight() {
    ++Run.KnownCount;
    // The popup runs before FinishQuestion refreshes the progress window, so the counts beneath it
    // are still those from before this answer.
    ShowResult((Options.ShowFlags & qsSolution) ? TResultMode::RightWithSolution : TResultMode::Right);
    FinishQuestion(true);
    RemoveKnownAsking(Views.window->size.x);
}

// With two attempts, the first wrong answer shows the "wrong" popup and keeps the question; the
// second shows none here, and FinishQuestion brings the solution. A partly right answer gets its
// popup even on the last attempt, before the solution.
void AnswerWrong() {
    Run.Match.extraParts.clear();
    ++Run.AttemptsUsed;
    Run.WrongFlag = true;
    // Once set, it holds for the remaining attempts of this question, because the grade takes it
    // into account; FinishQuestion clears it.
    Run.PartlyRightSeen = Run.PartlyRightSeen || Run.Match.partlyRight;
    if (Run.Match.partlyRight) {
        ShowResult(TResultMode::PartlyRight);
    } else if (Run.AttemptsUsed < Run.MaxAttempts) {
        ShowResult(TResultMode::Wrong);
    }
    if (Run.AttemptsUsed >= Run.MaxAttempts) FinishQuestion(false);
}

}  // namespace

bool QuickMode() { return screen::Shell.QuickQuery; }
bool ChoiceMode() { return screen::Shell.MultipleChoice; }

TQueryWindow::TQueryWindow(const tv::TRect& bounds, bool isQuick, int termLength)
    : TQuestionWindow(bounds, ""_cp), quick(isQuick) {
    options |= tv::ofTopSelect;
    flags = tv::wfMove;
    helpCtx = hcQuickQuery;
    const int width = bounds.Width();
    if (!quick) {
        auto button = [this](int x1, int x2, tv::TCpView text, uint16_t command) {
            Insert(std::make_unique<tv::TButton>(tv::TRect(x1, 8, x2, 10), text, command, tv::bfNormal));
        };
        button(1, 16, "~R~eihenfolge"_cp, screen::cmQueryOrder);
        button(16, 29, "~K~orrektur"_cp, screen::cmCorrection);
        button(29, 41, "~O~ptionen"_cp, screen::cmQueryOptions);
        button(41, 52, "Abbruch"_cp, screen::cmQueryEnd);
    }
    const int e = (width - termLength) / 2;
    // The line is two cells wider than the term: in a window of 60 with terms of 30, e is 15 and
    // the line runs from 14 to 46. When too little margin is left, it takes the window's width
    // less two cells at each side.
    const tv::TRect lineBounds = e > 2 ? tv::TRect(e - 1, 5, e + termLength + 1, 6) : tv::TRect(2, 5, width - 2, 6);
    answerLine = Insert(std::make_unique<TAnswerLine>(lineBounds, termLength));
    answerLine->helpCtx = hcQuery;
    if (quick) {
        // Hidden but still created, because the direction command and F8 use the answer line
        // without asking for the mode.
        answerLine->Hide();
        const int x = (width - 22) / 2;
        solutionButton = Insert(std::make_unique<tv::TButton>(tv::TRect(x, 5, x + 22, 9), "Lösung"_cp,
                                                              screen::cmShowSolution, tv::bfNormal));
        DisableCommands({screen::cmSpecialChars, screen::cmQueryOptions});
    } else {
        // Enabled expressly, since an earlier quick query may have left these commands disabled.
        EnableCommands({screen::cmSpecialChars, screen::cmQueryOptions});
    }
    // A scheduled run asks each card in its own direction.
    if (Run.Scheduled) DisableCommands({screen::cmQueryOrder});
    else EnableCommands({screen::cmQueryOrder});
    // Has to follow the creation of both controls, as it selects one of them.
    FocusInput();
}

TQueryWindow::~TQueryWindow() {
    // An idle run has nothing left to close. Otherwise the window is going away in the middle of a
    // run, which is then closed here.
    if (Run.RunIdle) return;
    Run.RunIdle = true;
    CloseRun();
}

void TQueryWindow::FocusInput() {
    if (quick) solutionButton->Select();
    else answerLine->Select();
}

TStep TQueryWindow::Answer(const std::string& text) {
    switch (EvaluateAnswer(text, Run.Solution, CurrentMatchRules(), Run.Match)) {
        case TAnswerOutcome::GivenUp:
            // Giving up uses all attempts at once, so FinishQuestion shows the solution without
            // further tries.
            Run.AttemptsUsed = Run.MaxAttempts;
            FinishQuestion(false);
            break;
        case TAnswerOutcome::Right: AnswerRight(); break;
        case TAnswerOutcome::Wrong: AnswerWrong(); break;
    }
    // A count other than 0 means the same question stays for another attempt. Otherwise it is
    // finished, and a scheduled run ends once its last card is settled.
    if (Run.AttemptsUsed != 0) return TStep::Redraw;
    return Run.Scheduled && Run.Cards.empty() ? TStep::EndRun : TStep::NextQuestion;
}

void TQueryWindow::Apply(TStep step) {
    switch (step) {
        case TStep::Stay: break;
        case TStep::NextQuestion: LoadNextQuestion(); [[fallthrough]];
        case TStep::Redraw: DrawView(); break;
        // Leaves without PostRequestedEnd, as a run that is being ended needs no further end
        // command.
        case TStep::EndRun: EndRun(); return;
    }
    PostRequestedEnd();
}

void TQueryWindow::CorrectPreviousRecord() {
    // Record numbers count from 1 here; 0 means no question lies behind the learner yet, and the
    // notice is shown instead.
    if (Run.PreviousRecord > 0 && Views.editRecord != nullptr) {
        Views.editRecord(Run.PreviousRecord);
        return;
    }
    screen::MessageWindow(
        screen::DeskRect(5, 3, 60, 8),
        tv::Centred("Diese Funktion ist erst nach der Eingabe von mindestens einem Datensatz verfügbar."_cp),
        screen::mfInformation | screen::mfOKButton, tv::bfDefault, tv::hcNoContext);
}

TStep TQueryWindow::ChangeOptions() {
    QueryOptionsDialog();
    answerLine->Select();
    // The marking is removed and the cursor put at the end, so that after the dialog the learner
    // goes on typing behind the text already entered.
    answerLine->selStart = answerLine->selEnd = 0;
    answerLine->curPos = static_cast<int>(answerLine->data.size());
    answerLine->DrawView();
    return TStep::Stay;
}

void TQueryWindow::RecallLastAnswer() {
    std::string text = Run.Match.lastAnswer;
    // Drops the last character of the stored answer. The test is needed because pop_back on an
    // empty string is undefined.
    if (!text.empty()) text.pop_back();
    text = platform::TrimRight(text).substr(0, static_cast<size_t>(answerLine->maxLen));
    answerLine->data = text;
    const int length = static_cast<int>(text.size());
    // The cursor stays where it was if the recalled text reaches that far: at position 12, a text
    // of 7 characters moves it to 7. The scroll position is then held at or before the cursor.
    answerLine->curPos = std::min(answerLine->curPos, length);
    answerLine->firstPos = std::min(answerLine->firstPos, answerLine->curPos);
    answerLine->selStart = answerLine->selEnd = 0;
    answerLine->DrawView();
}

TStep TQueryWindow::HandleCommand(uint16_t command) {
    switch (command) {
        case screen::cmShowSolution: ShowResult(TResultMode::Solution); return TStep::Redraw;
        // The focus is set before the question is put, so after a "no" the learner is back at the
        // input.
        case screen::cmQueryEnd: FocusInput(); return ConfirmQueryEnd() ? TStep::EndRun : TStep::Stay;
        case screen::cmQueryOrder:
            // In the quick query ChooseDirection afterwards moves the focus to the solution
            // button.
            answerLine->Select();
            ChooseDirection();
            return TStep::Stay;
        case screen::cmQueryOptions: return ChangeOptions();
        case screen::cmCorrection:
            FocusInput();
            CorrectPreviousRecord();
            return TStep::Stay;
        case screen::cmSpecialChars: PickSpecialChar(*answerLine); return TStep::Stay;
        // Turned into the end command, so that closing the window asks for confirmation in the
        // same way as "Abbruch".
        case tv::cmCancel: PostCommand(screen::cmQueryEnd); return TStep::Stay;
        default: break;
    }
    return TStep::Stay;
}

TStep TQueryWindow::HandleKey(uint16_t keyCode) {
    // F9 does nothing in the quick query, where no answer is typed; F8 works in both modes.
    if (keyCode == tv::kbF9 && !quick) PickSpecialChar(*answerLine);
    else if (keyCode == tv::kbF8) RecallLastAnswer();
    return TStep::Stay;
}

void TQueryWindow::EndDamagedRun() { EndRun(TRunEnd::Damaged); }

void TQueryWindow::HandleRunEvent(tv::TEvent& event) {
    TQuestionWindow::HandleRunEvent(event);
    // Must name each command HandleCommand answers: one missing here never reaches it.
    static constexpr uint16_t kHandled[] = {
        screen::cmShowSolution, screen::cmQueryEnd,     screen::cmQueryOrder, screen::cmQueryOptions,
        screen::cmCorrection,   screen::cmSpecialChars, tv::cmCancel};
    TStep step = TStep::Stay;
    if (event.what == tv::evCommand && std::ranges::find(kHandled, event.message.command) != std::end(kHandled)) {
        // Copied out first, because ClearEvent resets the event; it is cleared before the
        // handling, which may open dialogs of its own.
        const uint16_t command = event.message.command;
        ClearEvent(event);
        step = HandleCommand(command);
    } else if (event.what == tv::evKeyDown &&
               (event.keyDown.keyCode == tv::kbF8 || event.keyDown.keyCode == tv::kbF9)) {
        const uint16_t key = event.keyDown.keyCode;
        ClearEvent(event);
        step = HandleKey(key);
    } else {
        return;
    }
    Apply(step);
}

// ---- The run

bool StartRun() {
    // The commands that lead here have already cleared RunIdle, so a failed start has to set it
    // back and drop the scheduled cards, or the next ordinary run would find them.
    if (!StackFits()) {
        screen::DiskFullNotice();
        Run.RunIdle = true;
        Run.Scheduled = false;
        Run.Cards.clear();
        return false;
    }
    screen::HideInfoWindow();
    // The optional keeps the notice up until the function returns, and so while BeginRun works.
    // With 50 terms or fewer it stays empty.
    std::optional<screen::TWorkWindow> notice;
    if (TermCount() > kManyTerms) notice.emplace(StackNotice());
    BeginRun();
    return true;
}

void LoadNextQuestion() {
    // Comes first, as the lines below use the new record and context. It can throw TDamagedFile,
    // which OpenQueryWindows catches for the first question.
    NextQuestion();
    editor::Editor.CurrentRecord = Run.CurrentRecord;
    CloseContextWindow();
    if (!QuickMode() && !Run.ContextText.empty() && (Options.ShowFlags & qsPermanent)) OpenContextWindow();
}

void RemoveKnownAsking(int windowWidth) {
    if (!RemoveKnown()) return;
    // The whole file is the stack again.
    if (Views.progress != nullptr) Views.progress->Refresh();
    const uint16_t answer = screen::MessageWindow(
        screen::DeskRect(10, windowWidth > 60 ? 2 : 1, 60, 10),
        tv::Centred("Sie haben nun alle Vokabeln vollständig"_cp) + "\r"_cp +
            tv::Centred("durchgearbeitet und beherrschen sie auch."_cp) + "\r\r"_cp +
            tv::Centred("Möchten Sie mit dem Lernen dieser Datei fortfahren?"_cp),
        screen::mfInformation | screen::mfYesButton | screen::mfNoButton, tv::bfNormal, tv::hcNoContext);
    // Only notes the wish: the callers still have to finish the question and load the next one.
    // PostRequestedEnd turns the note into a command.
    if (answer == tv::cmNo) Views.endRequested = true;
}

void PostRequestedEnd() {
    if (!Views.endRequested) return;
    // Cleared before posting, so one "no" leads to one end command.
    Views.endRequested = false;
    PostCommand(screen::cmQueryEnd);
}

bool ConfirmQueryEnd() {
    if (settings::State.SoundOn) screen::WarningSound();
    return screen::AskYesNo(screen::DeskRect(15, 6, 50, 7), tv::Centred("Möchten Sie wirklich aufhören?"_cp),
                            tv::bfNormal, tv::hcNoContext);
}

void OpenQueryWindows(TRecordEditor editRecord) {
    if (!StartRun()) return;
    Views.editRecord = editRecord;
    const bool quick = QuickMode();
    tv::TProgram::application->PutEvent(tv::TEvent::Command(tv::evBroadcast, screen::cmUseQueryMenu));
    auto progressWindow = FixedWindow(screen::CentredAcross(kProgressWidth, 6, quick ? 13 : 14), ""_cp);
    Views.progress = progressWindow->Insert(std::make_unique<TQueryProgressView>(tv::TRect(1, 1, 53, 5)));
    Views.progressWindow = tv::TProgram::deskTop->Insert(std::move(progressWindow));
    const int width = QueryWindowWidth();
    auto window = std::make_unique<TQueryWindow>(screen::CentredAcross(width, quick ? 10 : 11, 1), quick,
                                                 store::State.CurrentFile.TermLength);
    Run.MaxAttempts = OptionsMaxAttempts();
    try {
        // The first question is loaded before the query window goes onto the desktop. On a damaged
        // file the window is never inserted, and its unique_ptr destroys it on return.
        LoadNextQuestion();
    } catch (const store::TDamagedFile&) {
        EndRun(TRunEnd::Damaged);
        return;
    }
    Views.window = tv::TProgram::deskTop->Insert(std::move(window));
}

}  // namespace query

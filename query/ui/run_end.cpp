/*
 * Brings a run to its end. EndRun takes the query windows off the desktop, shows the score or the
 * notice about a damaged set, may offer to save the terms not yet known to a new file, and then
 * closes the run and hands the screen back. Run and Views are shared with the rest of the query,
 * so the order counts: the messages read Run before CloseRun, and each view pointer is cleared
 * once its window is gone.
 */
#include <memory>
#include <optional>
#include <string>

#include "editor/editor_state.h"
#include "help/helpcontexts.h"
#include "platform/strings.h"
#include "query/learning_state.h"
#include "query/run.h"
#include "query/ui/learning_schedule.h"
#include "query/ui/run_views.h"
#include "query/verdict.h"
#include "screen/commands.h"
#include "screen/message.h"
#include "screen/shell.h"
#include "screen/work_window.h"
#include "settings/profile.h"
#include "store/file_set.h"
#include "store/ui/file_commands.h"
#include "store/ui/input_lines.h"
#include "store/vocab_files.h"
#include "tv/controls/button.h"
#include "tv/controls/statictext.h"
#include "tv/cp437.h"
#include "tv/program.h"

namespace query {

using tv::operator""_cp;

namespace {

constexpr uint16_t kManyTerms = 50;  // more show the progress of the saving
constexpr int kNameLength = 8;

// The score and its comment; a Lernkartei run adds what comes next (one row more).
void ResultMessage(bool choice, tv::TCpView coming) {
    tv::TCpText text = tv::Centred(tv::TCpText::FromBytes(QuoteText(Run.Quote)) + "% richtige Antworten "_cp +
                                   CountText(Run.AskedCount)) +
                       "\r\r"_cp + tv::Centred(DrawVerdict(Run.Quote));
    if (!coming.empty()) text += "\r\r"_cp + tv::Centred(coming);
    screen::MessageWindow(screen::DeskRect(3, choice ? 4 : 1, 74, coming.empty() ? 10 : 11), text,
                          screen::mfError | screen::mfOKButton, tv::bfDefault, tv::hcNoContext);
}

bool SaveQuestion() {
    return screen::MessageWindow(
               screen::DeskRect(5, 2, 70, 8),
               tv::Centred("Möchten Sie die noch nicht abgefragten bzw. nicht gewußten Vokabeln in "_cp
                           "einer separaten Datei abspeichern?"_cp),
               screen::mfError | screen::mfYesButton | screen::mfNoButton, tv::bfDefault,
               hcSaveLearningState) == tv::cmYes;
}

struct TNameAnswer {
    uint16_t result = tv::cmCancel;
    std::string name;
};

// The name dialog, once: the button that closed it and the name typed, in upper case.
TNameAnswer AskName() {
    auto dialog = std::make_unique<tv::TDialog>(screen::DeskRect(17, 2, 46, 9), "Abspeichern des Lernstandes"_cp);
    dialog->helpCtx = hcSaveLearningState;
    dialog->Insert(std::make_unique<tv::TStaticText>(tv::TRect(6, 3, 29, 4), "Name der neuen Datei:"_cp));
    auto* line = dialog->Insert(std::make_unique<store::TFileNameLine>(tv::TRect(29, 3, 39, 4), kNameLength));
    dialog->Insert(std::make_unique<tv::TButton>(tv::TRect(11, 6, 21, 8), "~O~k"_cp, tv::cmOK, tv::bfDefault));
    dialog->Insert(std::make_unique<tv::TButton>(tv::TRect(24, 6, 35, 8), "Abbruch"_cp, tv::cmCancel, tv::bfNormal));
    // Puts the focus in the name field, although the buttons were inserted after it.
    line->Select();
    TNameAnswer answer;
    answer.result = tv::TProgram::application->ExecuteDialog(*dialog);
    // The dialog owns the line, so the text is copied out before the dialog goes at the end of the
    // function. It is filled in after a cancel as well, so callers must check result.
    answer.name = platform::UpStr(line->data);
    return answer;
}

void SaveLearningState() {
    // Checked before the name is asked for, so that nobody types one in vain.
    if (!LearningStateFits()) {
        screen::DiskFullNotice();
        return;
    }
    store::EnterConfirms = true;
    TNameAnswer answer = AskName();
    // A name already found in DataPath brings the notice and then a fresh dialog.
    while (store::FindMember(store::State.DataPath, answer.name, store::kInf)) {
        screen::SameNameNotice();
        answer = AskName();
    }
    const std::string name = platform::TrimRight(answer.name);
    // A name of blanks only is trimmed to nothing and counts as a cancel: no file is written.
    if (answer.result != tv::cmOK || name.empty()) return;
    std::optional<screen::TWorkWindow> window;
    // 50 terms are written without a window; 51 open one whose progress runs up to 51. The
    // optional closes it when the function returns.
    if (UnknownCount() > kManyTerms)
        window.emplace(screen::TWorkWindowShape{screen::CentredAcross(46, 7, 4), ""_cp, tv::TRect(2, 2, 44, 4),
                                                tv::Centred("Die neue Datei wird angelegt..."_cp)},
                       tv::TRect(3, 4, 44, 5), UnknownCount());
    // The callback holds window by reference and is called for small sets too, hence the test
    // inside.
    WriteLearningState(name, [&window](uint16_t i) {
        if (window) window->Update(i);
    });
}

}  // namespace

void EndRun(TRunEnd how) {
    // Both facts are noted before the teardown; scheduled is still needed after CloseRun.
    const bool choice = ChoiceMode();
    // The schedule is the learning state of a Lernkartei run: nothing to save beside it.
    const bool scheduled = Run.Scheduled;
    editor::Editor.CurrentRecord = 0;
    Run.RunIdle = true;
    // A request left standing would carry over into the next run.
    Views.endRequested = false;
    if (Views.window != nullptr) {
        // EndRun can be reached from this window's own event handling, where deleting it at once
        // would free an object whose method is still running. It leaves the desktop now, before
        // the messages appear, and is destroyed later.
        tv::TProgram::application->DestroyLater(tv::TProgram::deskTop->Remove(Views.window));
        Views.window = nullptr;
    }
    if (Views.contextWindow != nullptr) {
        tv::TProgram::deskTop->Destroy(Views.contextWindow);
        Views.contextWindow = nullptr;
    }
    if (how == TRunEnd::Damaged) {
        store::DamagedFileNotice();
    } else {
        // A run stopped before the first answer has no score to show.
        if (Run.AskedCount > 0) ResultMessage(choice, scheduled ? ComingCardsText() : tv::TCpText());
        // The question comes last in the condition, so it appears only when the other tests hold.
        // With no term known yet, the new file would merely repeat the whole set.
        if (!choice && !scheduled && Run.KnownCount > 0 && SaveQuestion()) SaveLearningState();
    }
    if (!choice) {
        if (Views.progressWindow != nullptr) tv::TProgram::deskTop->Destroy(Views.progressWindow);
        Views.progressWindow = nullptr;
        Views.progress = nullptr;
        // Only queued here: the menu changes when the event loop runs again, after EndRun has
        // finished.
        tv::TProgram::application->PutEvent(tv::TEvent::Command(tv::evBroadcast, screen::cmUseMainMenu));
    }
    // Stays behind the score and the saving, which still work on the run.
    CloseRun();
    if (scheduled) tv::TView::EnableCommands({screen::cmQueryOrder});
    editor::Editor.CurrentRecord = 1;
    screen::ShowInfoWindow();
}

}  // namespace query

/*
 * Paints the question in Run over the dialog and hands each event to the subclass's
 * HandleRunEvent, so that damage met in any handler ends the run through EndDamagedRun.
 */
#include "query/ui/question_window.h"

#include "query/run.h"
#include "query/wording.h"
#include "store/file_set.h"
#include "tv/cp437.h"

namespace query {

void TQuestionWindow::Draw() {
    TDialog::Draw();
    for (const TQuestionPiece& piece :
         LayoutQuestion(size.x, Run.QuestionTerm, Run.AnswerLanguage, store::State.CurrentFile.LanguageName))
        WriteStr(piece.x, piece.y, tv::TCpText::FromBytes(piece.text), piece.term ? 16 : 1);
}

void TQuestionWindow::HandleEvent(tv::TEvent& event) {
    try {
        HandleRunEvent(event);
    } catch (const store::TDamagedFile&) {
        // The event is spent before the run ends, so nothing acts on it afterwards.
        ClearEvent(event);
        EndDamagedRun();
    }
}

void TQuestionWindow::SetState(uint16_t aState, bool enable) {
    TDialog::SetState(aState, enable);
    if (aState & (tv::sfActive | tv::sfDragging)) DrawView();
}

}  // namespace query

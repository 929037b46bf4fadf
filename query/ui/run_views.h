#pragma once

#include "query/ui/progress_view.h"
#include "query/ui/query_run.h"
#include "query/ui/query_window.h"
#include "tv/dialog.h"

// What the windows of a running query share, and the steps of the run.
namespace query {

// What the query windows share while a run lasts.
struct TRunViews {
    TQueryWindow* window = nullptr;  // the standard or quick query window
    tv::TDialog* progressWindow = nullptr;
    TQueryProgressView* progress = nullptr;
    tv::TDialog* contextWindow = nullptr;  // the permanent context window
    TRecordEditor editRecord = nullptr;
    // The learner answered "Nein" to going on: the end question comes once the answer is
    // handled, after any message still due for it.
    bool endRequested = false;
};

extern TRunViews Views;

bool QuickMode();
bool ChoiceMode();

// The run set-up: the disk check, the stack, the counters, the open files. False when the
// disk is too full (the notice was shown).
bool StartRun();
// The next question with its permanent context window.
void LoadNextQuestion();
// Counts the known term out of the stack; asks whether to go on once every term is known
// ("Nein" sets endRequested). windowWidth places the question.
void RemoveKnownAsking(int windowWidth);
// Posts cmQueryEnd when the learner asked to stop.
void PostRequestedEnd();
// "Möchten Sie wirklich aufhören?" with the warning sound; true for "Ja".
bool ConfirmQueryEnd();
// How a run ends: the learner stopped it, or its set turned out damaged (the damaged-file
// notice instead of the result and the offer to save).
enum class TRunEnd { Stopped, Damaged };
// Closes the run: the windows, the result message, the offer to save the learning state,
// the files and the stack; the main menu bar comes back.
void EndRun(TRunEnd how = TRunEnd::Stopped);

}  // namespace query

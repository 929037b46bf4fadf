#pragma once

#include <cstdint>

// The query runs as the menu commands start them: the direction dialog, the standard and the
// quick query in their modeless windows, multiple choice in its modal one, and the options.
namespace query {

// Opens the record edit dialog for a record of the open file (the correction command).
using TRecordEditor = void (*)(int32_t recNo);

// "Abfragereihenfolge": the learner picks the direction; from the idle program this starts
// the run the shell's query kind names (cmStartQuery or cmStartMultipleChoice is posted).
void ChooseDirection();
// The standard or quick query (by the shell's quick flag): the run set-up, the query menu
// bar, the progress window and the query window with the first question.
void OpenQueryWindows(TRecordEditor editRecord);
// Multiple choice: one modal window until the learner stops, then the result.
void RunMultipleChoice();
// "Lernkartei": the start dialog of the open file's learning schedule, with its options and
// the learning progress; "Starten" asks today's cards in the query window (cmStartQuery is
// posted).
void LearningSchedule();
// "Abfrageoptionen": shows, applies and on request saves the query options.
void QueryOptionsDialog();

}  // namespace query

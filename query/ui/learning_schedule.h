#pragma once

#include <string>

#include "query/grading.h"

#include "tv/cp437.h"

// The learning schedule on the screen: the grade report every run hands its graded answers
// to, and what the end of a Lernkartei run shows. The start dialog is LearningSchedule
// (query_run.h).
namespace query {

// The graded answer as an R event of the open file's NAME.LRN (created when the set has
// none yet); in a Lernkartei run its schedule moves on with it.
void RecordGrade(const TGradedAnswer& graded);

// "Morgen fällig: N, in 7 Tagen: M" for the directions of the Lernkartei run now ending.
tv::TCpText ComingCardsText();

}  // namespace query

/*
 * Turns the outcome of a question into a grade and passes graded answers to whatever callback is
 * installed, if any.
 */
#include "query/grading.h"

namespace query {

TGradeReport GradeReport;

TGrade GradeAnswer(bool answeredRight, uint8_t failedAttempts, bool partlyRightSeen) {
    if (answeredRight) return failedAttempts == 0 ? TGrade::Good : TGrade::Hard;
    return partlyRightSeen ? TGrade::Hard : TGrade::Again;
}

void ReportGrade(const TGradedAnswer& graded) {
    if (GradeReport) GradeReport(graded);
}

}  // namespace query

#pragma once

#include <cstdint>
#include <functional>
#include <string>

// How a finished question of the standard or quick query grades the card it asked: the
// typed answer grades itself, so the learner never has to. Every graded answer is handed
// to the grade report (the learning schedule records it).
namespace query {

enum class TGrade : uint8_t { Again = 1, Hard = 2, Good = 3, Easy = 4 };

// Right at the first attempt: good; right at a later attempt, or not right but partly
// right on the way: hard; otherwise again. The quick query's "Richtig" is a right answer
// without failed attempts, its "Falsch" one without a partly right answer.
TGrade GradeAnswer(bool answeredRight, uint8_t failedAttempts, bool partlyRightSeen);

// A graded question: the record, the direction asked (1 = first half, 2 = second half) and
// the record's two halves, trimmed, in code page 437.
struct TGradedAnswer {
    int32_t Record = 0;
    uint8_t Direction = 1;
    TGrade Grade = TGrade::Again;
    std::string First;
    std::string Second;
};

// Where graded answers go; empty: nowhere.
using TGradeReport = std::function<void(const TGradedAnswer&)>;
extern TGradeReport GradeReport;

// Hands a graded answer to the report when one is installed.
void ReportGrade(const TGradedAnswer& graded);

}  // namespace query

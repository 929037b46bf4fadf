#pragma once

#include <cstdint>

#include "app/common/commands.h"

// The commands of the query's own buttons. The menu commands the query windows answer
// (cmQueryEnd, cmCorrection ...) are the program's: app/common/commands.h.
namespace query {

inline constexpr uint16_t cmShowSolution = 133;   // "Lösung" in the quick query
inline constexpr uint16_t cmAskFirstHalf = 1004;  // the direction buttons
inline constexpr uint16_t cmAskSecondHalf = 1005;
inline constexpr uint16_t cmAskMixed = 1006;
inline constexpr uint16_t cmChoice1 = 1019;    // the multiple-choice buttons, cmChoice1 + slot - 1
inline constexpr uint16_t cmSelfRight = 1026;  // the quick query's own judgement
inline constexpr uint16_t cmSelfWrong = 1027;
inline constexpr uint16_t cmRunDamaged = 1040;  // ends multiple choice on a damaged set
inline constexpr uint16_t cmScheduleStart = 1050;  // the buttons of the Lernkartei's start dialog
inline constexpr uint16_t cmScheduleOptions = 1051;
inline constexpr uint16_t cmScheduleProgress = 1052;

}  // namespace query

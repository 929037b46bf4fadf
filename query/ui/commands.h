#pragma once

#include <cstdint>

// The commands the query windows answer. The menu commands among them carry the numbers of
// the program's command table; the others belong to the query's own buttons.
namespace query {

inline constexpr uint16_t cmStartMultipleChoice = 119;
inline constexpr uint16_t cmSpecialChars = 130;
inline constexpr uint16_t cmCorrection = 131;
inline constexpr uint16_t cmShowSolution = 133;  // "Lösung" in the quick query
inline constexpr uint16_t cmQueryOptions = 134;
inline constexpr uint16_t cmAskFirstHalf = 1004;  // the direction buttons
inline constexpr uint16_t cmAskSecondHalf = 1005;
inline constexpr uint16_t cmAskMixed = 1006;
inline constexpr uint16_t cmStartQuery = 1007;
inline constexpr uint16_t cmQueryEnd = 1008;
inline constexpr uint16_t cmQueryOrder = 1013;
inline constexpr uint16_t cmChoice1 = 1019;  // the multiple-choice buttons, cmChoice1 + slot - 1
inline constexpr uint16_t cmUseMainMenu = 1023;
inline constexpr uint16_t cmUseQueryMenu = 1025;
inline constexpr uint16_t cmSelfRight = 1026;  // the quick query's own judgement
inline constexpr uint16_t cmSelfWrong = 1027;

}  // namespace query

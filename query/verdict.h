#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tv/cp437.h"

// The result of a run: the percentage of right answers, the number of questions and a
// comment chosen by the percentage.
namespace query {

// The percentage rounded to the nearest integer (a half rounds up).
int RoundedPercent(double quote);
// Half the percentage, cut to an integer: the filled cells of the progress bar.
int HalfPercentCut(double quote);
// The comment for a rounded percentage; above 90 (or outside 0..100) pick (0..11) chooses
// one of twelve.
tv::TCpView VerdictTable(int percent, uint32_t pick);
// The quote rounded, at least two characters wide: " 5", "13", "100".
std::string QuoteText(double quote);
// "in nur einem Durchgang", "in 8 Durchgängen".
tv::TCpText CountText(uint16_t askedCount);
// The comment for a quote, drawn at random where the percentage leaves a choice.
tv::TCpView DrawVerdict(double quote);

}  // namespace query

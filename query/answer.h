#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Judging a typed answer against the stored solution of a question: both are normalised
// as the query options ask (accents, letter case, bracketed passages, blanks), split into
// parts and alternative groups, and the answer is right when it covers the groups (or,
// with synonyms significant, every part).
namespace query {

// What decides a match: the query options' MatchFlags and the separators of the settings.
struct TMatchRules {
    uint16_t matchFlags = 0;
    char synonymSeparator = ',';
    char alternativeSeparator = ';';
    bool swissGerman = false;  // "ß" counts as "ss"
};

// The rules of the current options and settings.
TMatchRules CurrentMatchRules();

enum class TAnswerOutcome { GivenUp, Right, Wrong };

inline constexpr size_t kMaxSolutionParts = 20;
inline constexpr size_t kMaxPartLength = 80;
inline constexpr size_t kMaxAnswerText = 255;
// The group count when the solution holds no part: no answer covers that many groups.
inline constexpr int kNoPartGroups = 160;

// The working state of the last evaluation.
struct TAnswerMatch {
    std::vector<std::string> solutionParts;  // normalised, at most 20, each at most 80 characters
    // One letter per stored part, 'a' + its group - 1; upper case once an answer part matched it.
    std::string partGroups;
    int groupCount = 0;
    // The answer parts (as typed, trimmed) that matched no solution part, joined by ", ".
    std::string extraParts;
    // The typed answer ("ß" expanded for Swiss German) with the synonym separator behind it.
    std::string lastAnswer;
    // Some group was matched by the last wrong answer. A right answer clears it unless
    // synonyms are significant.
    bool partlyRight = false;
};

// Judges answer against solution (the trimmed record half) and updates match.
TAnswerOutcome EvaluateAnswer(std::string_view answer, std::string_view solution, const TMatchRules& rules,
                              TAnswerMatch& match);

}  // namespace query

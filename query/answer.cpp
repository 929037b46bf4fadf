/*
 * Compares a typed answer with the stored solution and reports right, wrong or given up, with
 * details in TAnswerMatch. The solution is normalised and split into parts, each tagged with a
 * lower-case letter for its group of synonyms. Each answer part is normalised by the same flags,
 * and a match turns the letters of the equal solution parts into capitals. The verdict is then
 * read from these letters alone, so SplitSolution has to run before MatchAnswerParts, and both
 * before the group tests.
 */
#include "query/answer.h"

#include "platform/strings.h"
#include "query/options.h"
#include "settings/profile.h"
#include "tv/cp437.h"

namespace query {

namespace {

using tv::operator""_cp;

// Accented letters and what they become when accents do not count, applied in this order.
constexpr std::string_view kAccented = "âàåáéêëèïîìíôòóûùúç¢ñÿÅÉÇÑ"_cp;
// Paired with kAccented by position. No replacement occurs in kAccented itself, so a letter is
// changed at most once; ä, ö and ü are not listed and stay distinct.
constexpr std::string_view kUnaccented = "aaaaeeeeiiiiooouuuccnyAECN";
static_assert(kAccented.size() == kUnaccented.size());

// A solution that is nothing but bracketed passages becomes a control byte, which the answer
// line never takes: no typed answer matches it, whatever the letter case rule.
constexpr std::string_view kOnlyBrackets = "\x01";

// A setting that is empty or longer than one character gives the fallback.
char SeparatorOf(const std::string& setting, char fallback) { return setting.size() == 1 ? setting[0] : fallback; }

void FoldAccents(std::string& text) {
    for (size_t i = 0; i < kAccented.size(); ++i)
        for (char& c : text)
            if (c == kAccented[i]) c = kUnaccented[i];
}

// Removes from the first "(" to the first ")" until no such pair is left: "a(b)c(d)" becomes "ac".
// A ")" standing before the first "(" stops the loop and leaves the rest alone.
void RemoveBrackets(std::string& text) {
    for (;;) {
        const size_t open = text.find('(');
        const size_t close = text.find(')');
        if (open == std::string::npos || close == std::string::npos || open > close) return;
        text.erase(open, close - open + 1);
    }
}

void RemoveBlanks(std::string& text) { std::erase(text, ' '); }

// A set flag makes a difference count; a clear one removes it from the text. With all four clear,
// "das Café (n)" becomes "das Cafe (n)", "DAS CAFE (N)", "DAS CAFE " and finally "DASCAFE".
// Accents go first, so the letter-case step meets plain letters.
std::string Normalised(std::string_view text, uint16_t matchFlags, bool marksOnlyBrackets) {
    std::string work(text);
    if (!(matchFlags & qoAccents)) FoldAccents(work);
    if (!(matchFlags & qoCase)) work = platform::UpStr(work);
    if (!(matchFlags & qoBrackets)) {
        RemoveBrackets(work);
        if (marksOnlyBrackets && work.empty()) work = kOnlyBrackets;
    }
    if (!(matchFlags & qoSpaces)) RemoveBlanks(work);
    return work;
}

std::string Trimmed(std::string_view text) { return platform::TrimLeft(platform::TrimRight(text)); }

std::string CutTo(std::string text, size_t length) {
    if (text.size() > length) text.resize(length);
    return text;
}

bool IsSeparator(char c, const TMatchRules& rules) {
    return c == rules.alternativeSeparator || c == rules.synonymSeparator;
}

// Cuts the solution at both separators, but only the alternative one opens a new group: "car,
// auto; cart" gives three parts, partGroups "aab" and groupCount 2. Empty parts are skipped and
// open no group, so "x;;y" has two. Parts beyond kMaxSolutionParts are ignored.
void SplitSolution(std::string work, const TMatchRules& rules, TAnswerMatch& match) {
    match.solutionParts.clear();
    match.partGroups.clear();
    int group = 1;
    // Closes the last part, which the loop would otherwise never store.
    work += rules.alternativeSeparator;
    size_t partStart = 0;
    for (size_t i = 0; i < work.size(); ++i) {
        if (!IsSeparator(work[i], rules)) continue;
        std::string part = Trimmed(std::string_view(work).substr(partStart, i - partStart));
        if (!part.empty() && match.solutionParts.size() < kMaxSolutionParts) {
            match.solutionParts.push_back(CutTo(std::move(part), kMaxPartLength));
            match.partGroups += static_cast<char>('a' + group - 1);
            if (work[i] == rules.alternativeSeparator) ++group;
        }
        partStart = i + 1;
    }
    match.groupCount = match.partGroups.empty() ? kNoPartGroups : match.partGroups.back() - 'a' + 1;
}

void AddExtraPart(std::string& extraParts, const std::string& shown) {
    if (!extraParts.empty()) extraParts += ", ";
    extraParts = CutTo(extraParts + shown, kMaxAnswerText);
}

void MatchAnswerParts(const TMatchRules& rules, TAnswerMatch& match) {
    match.extraParts.clear();
    match.lastAnswer += rules.synonymSeparator;
    // Taken after the append, which may move the string's bytes; lastAnswer must not change while
    // this view is in use.
    const std::string_view answer = match.lastAnswer;
    size_t partStart = 0;
    for (size_t i = 0; i < answer.size(); ++i) {
        if (!IsSeparator(answer[i], rules)) continue;
        // The part as typed is kept beside the normalised one, so extraParts shows the person's
        // own spelling.
        const std::string shown = Trimmed(answer.substr(partStart, i - partStart));
        partStart = i + 1;
        // Cut as the solution's parts are, so a part typed whole matches its stored first 80.
        const std::string part = CutTo(Normalised(shown, rules.matchFlags, false), kMaxPartLength);
        // A part that normalises to nothing, such as a bracketed remark when brackets do not
        // count, is neither a match nor an extra.
        if (part.empty()) continue;
        bool matched = false;
        // Runs through all parts without stopping, so a word that stands in two groups marks both.
        for (size_t k = 0; k < match.solutionParts.size(); ++k)
            if (match.solutionParts[k] == part) {
                match.partGroups[k] = platform::UpCaseChar(match.partGroups[k]);
                matched = true;
            }
        if (!matched) AddExtraPart(match.extraParts, shown);
    }
}

bool GroupMatched(const TAnswerMatch& match, int group) {
    // One capital letter is enough: a group counts as matched as soon as one of its synonyms was
    // typed.
    return match.partGroups.find(static_cast<char>('A' + group - 1)) != std::string::npos;
}

bool AnyGroupMatched(const TAnswerMatch& match) {
    for (int g = 1; g <= match.groupCount; ++g)
        if (GroupMatched(match, g)) return true;
    return false;
}

bool EveryGroupMatched(const TAnswerMatch& match) {
    int matched = 0;
    for (int g = 1; g <= match.groupCount; ++g)
        if (GroupMatched(match, g)) ++matched;
    return matched == match.groupCount;
}

bool EveryPartMatched(const TAnswerMatch& match) {
    for (const char letter : match.partGroups)
        if (letter >= 'a' && letter <= 'z') return false;
    return true;
}

}  // namespace

TMatchRules CurrentMatchRules() {
    const settings::TProfile& profile = settings::State.Profile;
    return {Options.MatchFlags, SeparatorOf(profile.SynonymSeparator, ','),
            SeparatorOf(profile.AlternativeSeparator, ';'), settings::State.SwissGerman};
}

TAnswerOutcome EvaluateAnswer(std::string_view answer, std::string_view solution, const TMatchRules& rules,
                              TAnswerMatch& match) {
    std::string work(solution);
    match.lastAnswer = answer;
    // An empty answer leaves everything in match but lastAnswer as it was.
    if (answer.empty()) return TAnswerOutcome::GivenUp;
    // Both sides get the same expansion and the same cut, so they stay comparable.
    if (rules.swissGerman) {
        match.lastAnswer = CutTo(platform::ExpandSharpS(match.lastAnswer, false), kMaxAnswerText);
        work = CutTo(platform::ExpandSharpS(work, false), kMaxAnswerText);
    }
    SplitSolution(Normalised(work, rules.matchFlags, true), rules, match);
    MatchAnswerParts(rules, match);
    bool right;
    // With qoSynonyms every part is required, otherwise one part from each group. For "car, auto;
    // cart", the answer "auto, cart" turns "aab" into "aAB": right without the flag, but wrong and
    // partly right with it. Extra parts do not make an answer wrong.
    if (rules.matchFlags & qoSynonyms) {
        right = EveryPartMatched(match);
    } else {
        match.partlyRight = false;
        right = EveryGroupMatched(match);
    }
    if (!right) match.partlyRight = AnyGroupMatched(match);
    return right ? TAnswerOutcome::Right : TAnswerOutcome::Wrong;
}

}  // namespace query

/*
 * Works out which text pieces make up a question and at which column and row each one goes.
 * LayoutQuestion computes where a single line would start; if that leaves enough margin, OneLine
 * places the pieces, else TwoLines puts a heading above the term and has BreakInTwo split a term
 * too long for one row. Columns are counted in bytes, so the texts must come in code page 437.
 */
#include "query/wording.h"

#include "tv/cp437.h"

namespace query {

namespace {

using tv::operator""_cp;

constexpr size_t kTermLineLimit = 60;
// Must stay above 0: the search counts an unsigned position down to it and reads the character
// before that position.
constexpr size_t kFirstBreak = 4;  // the earliest 1-based position a blank breaks at
constexpr int kOneLineRow = 2;

bool IsTechnical(std::string_view language) { return language == "Fachausdruck" || language == "Fachbegriff"; }

// The columns a text takes on the screen (one a code page 437 byte).
int Width(std::string_view s) { return static_cast<int>(s.size()); }

std::string Joined(std::string_view a, std::string_view b = {}, std::string_view c = {}) {
    return std::string(a) + std::string(b) + std::string(c);
}

std::vector<TQuestionPiece> OneLine(int x0, std::string_view term, std::string_view answer, bool answerTechnical,
                                    bool fileTechnical) {
    // The offsets below are the widths of the fixed wording with its blanks: "Was heißt" has 9
    // characters, so the term stands at x0 + 10. A changed wording needs its offsets changed too.
    const int a = Width(answer), t = Width(term);
    const int y = kOneLineRow;
    if (answerTechnical) {
        x0 -= 2;
        return {{x0, y, Joined("Wie lautet der ", answer, " für "_cp), false},
                {x0 + a + 20, y, std::string(term), true},
                {x0 + a + t + 20, y, "?", false}};
    }
    if (fileTechnical)
        return {{x0, y, "Was bedeutet", false},
                {x0 + 13, y, std::string(term), true},
                {x0 + t + 14, y, Joined("auf ", answer, "?"), false}};
    return {{x0, y, std::string("Was heißt"_cp), false},
            {x0 + 10, y, std::string(term), true},
            {x0 + t + 11, y, Joined("auf ", answer, "?"), false}};
}

std::vector<TQuestionPiece> TwoLines(int width, std::string_view term, std::string_view answer, bool answerTechnical,
                                     bool fileTechnical) {
    const int a = Width(answer);
    // In a window 60 wide, a term of 54 characters still fits on row 3 below a heading on row 2.
    // From 55 on, the heading moves up to row 1 and the term takes rows 2 and 3.
    const bool termNeedsTwoLines = Width(term) > width - 6;
    const int row = termNeedsTwoLines ? 1 : 2;
    std::vector<TQuestionPiece> pieces;
    if (answerTechnical)
        pieces.push_back({(width - (a + 24)) / 2, row, Joined("Wie lautet der ", answer, " für..."_cp), false});
    else if (fileTechnical)
        pieces.push_back({(width - (a + 21)) / 2, row, Joined("Was bedeutet auf ", answer, "..."), false});
    else pieces.push_back({(width - (a + 18)) / 2, row, Joined("Was heißt auf "_cp, answer, "..."), false});
    if (!termNeedsTwoLines) {
        pieces.push_back({(width - Width(term)) / 2, 3, std::string(term), true});
        return pieces;
    }
    auto [line1, line2] = BreakInTwo(term, kTermLineLimit);
    pieces.push_back({(width - Width(line1)) / 2, 2, line1, true});
    pieces.push_back({(width - Width(line2)) / 2, 3, line2, true});
    return pieces;
}

}  // namespace

std::pair<std::string, std::string> BreakInTwo(std::string_view text, size_t limit) {
    for (size_t p = std::min(limit, text.size()); p >= kFirstBreak; --p) {
        if (text[p - 1] != ' ') continue;
        // "guten Morgen" with limit 8 has its blank at p = 6, and 6 characters remain: "guten" and
        // "Morgen", the blank dropped. If the rest is too long, an earlier blank would only make
        // it longer, so the search stops.
        if (text.size() - p <= limit) return {std::string(text.substr(0, p - 1)), std::string(text.substr(p))};
        break;
    }
    if (text.size() <= limit) return {std::string(text), {}};
    return {std::string(text.substr(0, limit)), std::string(text.substr(limit))};
}

std::vector<TQuestionPiece> LayoutQuestion(int width, std::string_view term, std::string_view answerLanguage,
                                           std::string_view fileLanguage) {
    const bool fileTechnical = IsTechnical(fileLanguage);
    const bool answerTechnical = IsTechnical(answerLanguage);
    // Width 60, "Haus" and "Englisch" give (60 - 31) / 2 + 1 = 15, so one line. A term of 26
    // characters gives 4 and goes below a heading.
    int x0 = (width - (Width(answerLanguage) + Width(term) + 19)) / 2 + 1;
    if (fileTechnical) ++x0;
    if (x0 > 4) return OneLine(x0, term, answerLanguage, answerTechnical, fileTechnical);
    return TwoLines(width, term, answerLanguage, answerTechnical, fileTechnical);
}

}  // namespace query

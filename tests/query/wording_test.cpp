/*
 * Checks where the pieces of a question go in a window of a given width and how a long term is
 * split over two lines. The layout returns pieces with column, row, text and a mark for the term,
 * and the tests compare the complete list, so order and blanks count too. Short questions stand on
 * one row, longer ones put the term below a heading.
 */
#include "query/wording.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tv/cp437.h"

namespace query {

// GoogleTest finds this printer by argument-dependent lookup, so it has to stay in the namespace
// of the piece type.
void PrintTo(const TQuestionPiece& p, std::ostream* os) {
    *os << "(" << p.x << "," << p.y << " '" << p.text << "'" << (p.term ? " term" : "") << ")";
}

}  // namespace query

namespace {

using query::TQuestionPiece;
using tv::operator""_cp;

// Columns follow from the text before them: "Was heißt" starts at 12 and is 9 wide, so after a
// blank the term stands at 22. The "für " piece carries its own blank, hence 6 + 31 = 37.
TEST(WordingTest, OneLineForms) {
    EXPECT_EQ(
        query::LayoutQuestion(54, "Haus", "Englisch", "Englisch"),
        (std::vector<TQuestionPiece>{
            {12, 2, std::string("Was heißt"_cp), false}, {22, 2, "Haus", true}, {27, 2, "auf Englisch?", false}}));
    // The answer is the technical term: the file language asked in direction 1.
    EXPECT_EQ(query::LayoutQuestion(54, "Herzinfarkt", "Fachbegriff", "Fachbegriff"),
              (std::vector<TQuestionPiece>{{6, 2, std::string("Wie lautet der Fachbegriff für "_cp), false},
                                           {37, 2, "Herzinfarkt", true},
                                           {48, 2, "?", false}}));
    // A technical file asked the other way: its explanation in the mother tongue.
    EXPECT_EQ(query::LayoutQuestion(54, "Herzinfarkt", "Deutsch", "Fachausdruck"),
              (std::vector<TQuestionPiece>{
                  {10, 2, "Was bedeutet", false}, {23, 2, "Herzinfarkt", true}, {35, 2, "auf Deutsch?", false}}));
}

// Forty characters plus the question words exceed 54 columns. Term rows are centred, rounding
// down: (54 - 40) / 2 = 7, (77 - 30) / 2 = 23 and (77 - 45) / 2 = 16.
TEST(WordingTest, TwoLineForms) {
    const std::string forty(40, 'x');
    EXPECT_EQ(query::LayoutQuestion(54, forty, "Englisch", "Englisch"),
              (std::vector<TQuestionPiece>{{14, 2, std::string("Was heißt auf Englisch..."_cp), false},
                                           {7, 3, forty, true}}));
    EXPECT_EQ(query::LayoutQuestion(54, forty, "Fachbegriff", "Fachbegriff"),
              (std::vector<TQuestionPiece>{{9, 2, std::string("Wie lautet der Fachbegriff für..."_cp), false},
                                           {7, 3, forty, true}}));
    EXPECT_EQ(query::LayoutQuestion(54, forty, "Deutsch", "Fachbegriff"),
              (std::vector<TQuestionPiece>{{13, 2, "Was bedeutet auf Deutsch...", false}, {7, 3, forty, true}}));
    // A term wider than the window less six needs two lines: the heading moves up.
    const std::string term = std::string(30, 'a') + " " + std::string(45, 'b');
    EXPECT_EQ(query::LayoutQuestion(77, term, "Englisch", "Englisch"),
              (std::vector<TQuestionPiece>{{25, 1, std::string("Was heißt auf Englisch..."_cp), false},
                                           {23, 2, std::string(30, 'a'), true},
                                           {16, 3, std::string(45, 'b'), true}}));
}

// Even a text that would fit is split at its blank, as "aaa bbb" is at width 60, so the caller
// must decide first whether a break is wanted.
TEST(WordingTest, BreakingInTwo) {
    struct TCase {
        std::string text;
        std::string line1, line2;
    };
    const std::string a60(60, 'a');
    // Positions count from 1. The first two rows have their blank at 4 and 60, the outermost
    // usable places, and the blank itself is dropped. In the last row the blank at 5 would leave
    // 61 characters, so the text is cut hard after 60.
    const TCase cases[] = {
        {"aaa bbb", "aaa", "bbb"},
        {std::string(59, 'a') + " " + std::string(10, 'b'), std::string(59, 'a'), std::string(10, 'b')},
        {std::string(62, 'a') + " b", a60, "aa b"},  // no blank in positions 4..60
        {"ab " + std::string(70, 'c'), "ab " + std::string(57, 'c'), std::string(13, 'c')},     // blank before 4
        {"aaaa " + std::string(61, 'c'), "aaaa " + std::string(55, 'c'), std::string(6, 'c')},  // rest too long
    };
    for (const TCase& c : cases) {
        const auto [line1, line2] = query::BreakInTwo(c.text, 60);
        EXPECT_EQ(line1, c.line1) << c.text;
        EXPECT_EQ(line2, c.line2) << c.text;
    }
}

}  // namespace

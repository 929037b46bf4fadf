/*
 * Checks how a percentage is rounded and put into words and which comment goes with it. Up to 90
 * percent a comment covers a range of percentages; above that the second argument picks one of
 * twelve. Expected texts with umlauts are code page 437 literals, because the table's texts are
 * compared byte for byte in that encoding.
 */
#include "query/verdict.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "tests/query/verdict_glyphs.h"
#include "tv/cp437.h"

namespace {

using tv::operator""_cp;

// 12.5 must give 13, which rounding halves to the even number would miss. The quote text is padded
// to two characters, so 5 becomes " 5", while 100 takes three.
TEST(VerdictTest, RoundingAndTheQuoteText) {
    EXPECT_EQ(query::RoundedPercent(12.5), 13);
    EXPECT_EQ(query::RoundedPercent(12.49), 12);
    EXPECT_EQ(query::RoundedPercent(66.666), 67);
    EXPECT_EQ(query::QuoteText(12.5), "13");
    EXPECT_EQ(query::QuoteText(5), " 5");
    EXPECT_EQ(query::QuoteText(0), " 0");
    EXPECT_EQ(query::QuoteText(100), "100");
    EXPECT_EQ(query::CountText(1), "in nur einem Durchgang");
    EXPECT_EQ(query::CountText(8), std::string("in 8 Durchgängen"_cp));
}

// Each range of the table by its first and last percentage, with the start of its comment.
TEST(VerdictTest, EveryRangeHasItsComment) {
    struct TRange {
        int from, to;
        std::string_view start;
    };
    // The ranges join without a gap from 0 to 90, so moving one boundary means changing two
    // neighbouring rows.
    const TRange ranges[] = {
        {0, 0, "Zu Ihren Gunsten ist anzunehmen"},
        {1, 5, "Das war ja hoffentlich"},
        {6, 9, "Ihre Antworten waren zu über 90 Prozent falsch."_cp},
        {10, 12, "Bodenlos!"},
        {13, 15, "Es wird Ihnen schwerfallen"},
        {16, 17, "Um Haaresbreite"},
        {18, 20, "Ujuijui..."},
        {21, 23, "Zu Ihren Gunsten kann man nur annehmen"},
        {24, 25, "Sie sind der Typ Anwender"},
        {26, 28, "Da müssen wir aber die Stirn"_cp},
        {29, 33, "Gähn..."_cp},
        {34, 38, "Oha,"},
        {39, 41, "Aha, wir haben wohl geschludert?"},
        {42, 45, "Wenn Sie Ihre Quote verdoppeln"},
        {46, 49, "Nun denn: Better luck next time, baby!"},
        {50, 50, "Gerade die Hälfte"_cp},
        {51, 51, "Das war die goldene Mitte. Sind Sie Mitglied der FDP?"},
        {52, 55, "Sie wollen tatsächlich schon aufhören?"_cp},
        {56, 60, "Hoffentlich haben Sie sich"},
        {61, 63, "Da haben Sie sich aber nicht gerade mit Ruhm bekleckert!"},
        {64, 66, "Beim nächsten Mal"_cp},
        {67, 69, "Mit ein bißchen gutem Willen: 'Prädikat mittelmäßig'."_cp},
        {70, 71, "Das kann man gerade noch hinnehmen!"},
        {72, 74, "Gut, gut: Die magische Grenze von 70%"},
        {75, 75, "Dreiviertel Ihrer Antworten"},
        {76, 77, "Wie lange lernen Sie"},
        {78, 79, "Akzeptable Quote"},
        {80, 82, "Wäre dies kein Computerprogramm"_cp},
        {83, 84, "Okeydokey!"},
        {85, 86, "Wenn Sie sich das nächste Mal"_cp},
        {87, 88, "Kein schlechtes Ergebnis!"},
        {89, 90, "Alle Achtung! Weniger als 15 Prozent"},
    };
    // The set compares whole texts, not just their starts. Two different texts at the ends of one
    // range would push the count above 44, and a text used twice would pull it below.
    std::set<std::string_view> comments;
    for (const TRange& r : ranges) {
        for (int p : {r.from, r.to}) {
            const std::string_view comment = query::VerdictTable(p, 0);
            EXPECT_EQ(comment.substr(0, r.start.size()), r.start) << p;
            comments.insert(comment);
        }
        // The text must change exactly at the start of a range: 5 and 6 differ, for example.
        // Percentage 0 has no predecessor to compare with.
        if (r.from > 0) {
            EXPECT_NE(query::VerdictTable(r.from - 1, 0), query::VerdictTable(r.from, 0)) << r.from;
        }
    }
    EXPECT_EQ(query::VerdictTable(15, 0), "Es wird Ihnen schwerfallen, dieses Ergebnis jemals zu unterbieten...");
    for (uint32_t pick = 0; pick < 12; ++pick) comments.insert(query::VerdictTable(95, pick));
    EXPECT_EQ(comments.size(), 44u) << "32 ranges and twelve drawn comments, one of them empty";
    EXPECT_EQ(query::VerdictTable(100, 0), "");
    EXPECT_EQ(query::VerdictTable(91, 9), "Hätte »Lexomat« einen Highscore-Table - Sie wären verdammt nah dran!"_cp);
    EXPECT_EQ(query::VerdictTable(100, 11), "Solche Ergebnisse werden ansonsten nur von Wörterbüchern erzielt!"_cp);
}

TEST(VerdictTest, EveryCommentIsDrawnWithoutBoxGlyphsInsideAWord) {
    // In UTF-8 "ä" is the bytes C3 A4. C3 counts as a box glyph and A4 as a letter, so an
    // unconverted text is caught by that pair alone.
    for (const tv::TCpView comment : verdict_glyphs::EveryVerdict())
        EXPECT_FALSE(verdict_glyphs::BoxGlyphInsideAWord(comment)) << tv::Cp437ToUtf8(comment);
    EXPECT_EQ(tv::Cp437ToUtf8(query::VerdictTable(95, 10)), "Gratulation! Wenden Sie sich der nächsten Sprache zu...");
}

}  // namespace

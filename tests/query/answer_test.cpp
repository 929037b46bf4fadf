/*
 * Checks how a typed answer is judged against a solution text. EvaluateAnswer takes both texts and
 * a TMatchRules with the match flags, the two separators and the Swiss German switch; it returns
 * the outcome and leaves the details in a TAnswerMatch. The main table covers one rule per row
 * with a fresh match each time, while later tests reuse one match on purpose to see what carries
 * over from answer to answer. One test takes its rules from the saved profile and the global
 * options instead of building them by hand.
 */
#include <gtest/gtest.h>

#include <string>

#include "query/answer.h"
#include "query/options.h"
#include "settings/profile.h"
#include "tests/platform/scratch_dir.h"
#include "tv/cp437.h"

namespace {

using query::TAnswerOutcome;
using tv::operator""_cp;

// A set bit makes a difference count, a cleared one has it overlooked. By default accents and case
// count, while blanks, bracketed passages and missing synonyms do not.
constexpr uint16_t kDefault = query::qoAccents | query::qoCase;
// All five flags set, the strictest comparison.
constexpr uint16_t kAllCount = 0x1F;

// The last three fields default to the common case, so a row names them only when it expects
// something else. extraParts is compared for right answers only.
struct TCase {
    const char* name;
    uint16_t flags;
    std::string_view solution;
    std::string_view answer;
    TAnswerOutcome outcome;
    bool partlyRight = false;
    std::string_view extraParts = "";
    bool swissGerman = false;
};

// The comma separates synonyms within a group, the semicolon starts the next group. "Haus,
// Gebäude; Heim" is two groups: "Haus, Heim, Hütte" has a part of each and is right, with Hütte
// left over as extra; "Haus" alone is partly right. With qoSynonyms every part is needed. Order
// matters in the preparation: the solution loses its brackets before it is split, so the semicolon
// in "Haus (klein; groß)" starts no group, and its parts are trimmed after that, but answer parts
// are trimmed before their brackets go.
const TCase kCases[] = {
    {"groups: one part of each", kDefault, "Haus, Gebäude; Heim"_cp, "Gebäude; Heim"_cp, TAnswerOutcome::Right},
    {"case counts by default", kDefault, "Haus, Gebäude; Heim"_cp, "gebäude; heim"_cp, TAnswerOutcome::Wrong},
    {"one group only is partly right", kDefault, "Haus, Gebäude; Heim"_cp, "Haus", TAnswerOutcome::Wrong, true},
    {"extra parts are reported, not wrong", kDefault, "Haus, Gebäude; Heim"_cp, "Haus, Heim, Hütte"_cp,
     TAnswerOutcome::Right, false, "Hütte"_cp},
    {"extra parts as typed, trimmed", kDefault, "Haus", " Haus ;  kein  Heim ,Hof", TAnswerOutcome::Right, false,
     "kein  Heim, Hof"},
    {"synonyms: every part needed", kDefault | query::qoSynonyms, "Haus, Gebäude; Heim"_cp, "Gebäude; Heim"_cp,
     TAnswerOutcome::Wrong, true},
    {"synonyms: either separator, any order", kDefault | query::qoSynonyms, "Haus, Gebäude; Heim"_cp,
     "Heim, Haus; Gebäude"_cp, TAnswerOutcome::Right},
    {"accents folded", query::qoCase, "café"_cp, "cafe", TAnswerOutcome::Right},
    {"accents folded in the answer too", query::qoCase, "cafe", "càfé"_cp, TAnswerOutcome::Right},
    {"umlauts stay significant", query::qoCase, "Büro"_cp, "Buro", TAnswerOutcome::Wrong},
    {"accents count by default", kDefault, "café"_cp, "cafe", TAnswerOutcome::Wrong},
    {"case ignored", query::qoAccents, "Straße"_cp, "STRAßE"_cp, TAnswerOutcome::Right},
    {"case ignored: only the eight letters have capitals", query::qoAccents, "àla"_cp, "ÀLA", TAnswerOutcome::Wrong},
    {"case ignored: ü is Ü", query::qoAccents, "Übel"_cp, "üBEL"_cp, TAnswerOutcome::Right},
    {"brackets ignored: without them", kDefault, "(sich) freuen", "freuen", TAnswerOutcome::Right},
    {"brackets ignored: with them", kDefault, "(sich) freuen", "(sich) freuen", TAnswerOutcome::Right},
    {"brackets ignored: several passages", kDefault, "a(b)c(d)e", "ace", TAnswerOutcome::Right},
    {"brackets ignored: ) before ( stops", kDefault, "a)b(c", "a)b(c", TAnswerOutcome::Right},
    {"brackets count", kDefault | query::qoBrackets, "(sich) freuen", "freuen", TAnswerOutcome::Wrong},
    {"only brackets: the whole passage", kDefault, "(etwas)", "(etwas)", TAnswerOutcome::Wrong},
    {"only brackets: no word matches with case counting", kDefault, "(etwas)", "Biela", TAnswerOutcome::Wrong},
    {"only brackets: no word matches with case ignored", query::qoAccents, "(etwas)", "Biela", TAnswerOutcome::Wrong},
    {"only brackets: with brackets counting the passage is the part", kDefault | query::qoBrackets, "(etwas)",
     "(etwas)", TAnswerOutcome::Right},
    {"accents are folded before letters are upper-cased", 0, "àla"_cp, "ALA", TAnswerOutcome::Right},
    {"the solution loses its brackets before it is split", kDefault, "Haus (klein; groß)"_cp, "Haus",
     TAnswerOutcome::Right},
    {"solution parts are trimmed after the brackets went", kDefault | query::qoSpaces, "(ein) Haus; (der) Hof",
     "Haus; Hof", TAnswerOutcome::Right},
    {"answer parts are trimmed before their brackets go", kDefault | query::qoSpaces, "Haus", "(ein) Haus",
     TAnswerOutcome::Wrong},
    {"blanks ignored", kDefault, "Haustür"_cp, "Haus tür"_cp, TAnswerOutcome::Right},
    {"blanks count", kDefault | query::qoSpaces, "Haustür"_cp, "Haus tür"_cp, TAnswerOutcome::Wrong},
    {"blanks count, but parts are trimmed", kDefault | query::qoSpaces, "to go ,  run", " run", TAnswerOutcome::Right},
    {"an answer of blanks is wrong", kDefault, "Haus", "   ", TAnswerOutcome::Wrong},
    {"an empty answer gives up", kDefault, "Haus", "", TAnswerOutcome::GivenUp},
    {"Swiss German: ß is ss", kDefault, "Straße"_cp, "Strasse", TAnswerOutcome::Right, false, "", true},
    {"Swiss German: ß in the answer too", kDefault, "Strasse", "Straße"_cp, TAnswerOutcome::Right, false, "", true},
    {"Swiss German with case ignored", query::qoAccents, "Straße"_cp, "STRASSE", TAnswerOutcome::Right, false, "",
     true},
    {"ß counts without Swiss German", kDefault, "Straße"_cp, "Strasse", TAnswerOutcome::Wrong},
    {"separators only: never right", kDefault, " , ; ,", "anything", TAnswerOutcome::Wrong},
    {"separators only, synonyms: anything right", kDefault | query::qoSynonyms, ";;", "x", TAnswerOutcome::Right, false,
     "x"},
    {"empty parts start no group", kDefault, "eins;; ;zwei", "eins; zwei", TAnswerOutcome::Right},
    {"part longer than 80: its first 80 match", kAllCount,
     std::string_view("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaXYZ"),
     std::string_view("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"),
     TAnswerOutcome::Right},
    {"part longer than 80: typed whole it matches too", kAllCount,
     std::string_view("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaXYZ"),
     std::string_view("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaXYZ"),
     TAnswerOutcome::Right},
    {"part longer than 80: a typo beyond the 80th character is not seen", kAllCount,
     std::string_view("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaXYZ"),
     std::string_view("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaXYQ"),
     TAnswerOutcome::Right},
    {"part longer than 80: a typo within the first 80 is", kAllCount,
     std::string_view("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaXYZ"),
     std::string_view("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaabXYZ"),
     TAnswerOutcome::Wrong},
};

TEST(EvaluateAnswerTest, Cases) {
    for (const TCase& c : kCases) {
        // New for each row, because partlyRight can survive from an earlier answer in the same
        // match.
        query::TAnswerMatch match;
        const query::TMatchRules rules{c.flags, ',', ';', c.swissGerman};
        EXPECT_EQ(query::EvaluateAnswer(c.answer, c.solution, rules, match), c.outcome) << c.name;
        // An empty answer has only its outcome checked.
        if (c.outcome == TAnswerOutcome::GivenUp) continue;
        EXPECT_EQ(match.partlyRight, c.partlyRight) << c.name;
        if (c.outcome == TAnswerOutcome::Right) {
            EXPECT_EQ(match.extraParts, c.extraParts) << c.name;
        }
    }
}

// 25 synonyms in five groups of five: the 21st to 25th are never stored.
std::string TwentyFiveSynonyms() {
    std::string solution;
    // Gives "w1,w2,w3,w4,w5;w6," and so on. The text ends in a semicolon, which must not add an
    // empty part.
    for (int i = 1; i <= 25; ++i) solution += "w" + std::to_string(i) + (i % 5 == 0 ? ";" : ",");
    return solution;
}

TEST(EvaluateAnswerTest, OnlyTheFirstTwentyPartsCount) {
    const std::string solution = TwentyFiveSynonyms();
    query::TAnswerMatch match;
    const query::TMatchRules rules{kDefault, ',', ';', false};
    // One part from each of the first four groups is enough, although the text has a fifth: its
    // parts w21 to w25 lie beyond the twenty that are stored.
    EXPECT_EQ(query::EvaluateAnswer("w1; w6; w11; w16", solution, rules, match), TAnswerOutcome::Right);
    EXPECT_EQ(match.solutionParts.size(), 20u);
    // One letter per stored part, in order, with the letter naming the group: five each of A to D.
    // The first part of each group, which is also the one answered here, shows as a capital.
    EXPECT_EQ(match.partGroups,
              "Aaaaa"
              "Bbbbb"
              "Ccccc"
              "Ddddd");
    EXPECT_EQ(match.groupCount, 4);
    // w21 is not among the stored parts, so the fourth group, w16 to w20, stays unanswered. Three
    // groups of four were met, hence partly right.
    EXPECT_EQ(query::EvaluateAnswer("w1; w6; w11; w21", solution, rules, match), TAnswerOutcome::Wrong);
    EXPECT_TRUE(match.partlyRight);
    const query::TMatchRules all{kDefault | query::qoSynonyms, ',', ';', false};
    std::string first20;
    for (int i = 1; i <= 20; ++i) first20 += "w" + std::to_string(i) + ",";
    // Even with every synonym needed, the twenty stored ones suffice. The answer uses commas
    // throughout, since its separators need not follow the groups of the solution.
    EXPECT_EQ(query::EvaluateAnswer(first20, solution, all, match), TAnswerOutcome::Right);
}

TEST(EvaluateAnswerTest, SeparatorsOfTheSettingsSplit) {
    query::TAnswerMatch match;
    const query::TMatchRules rules{kDefault, '/', '|', false};
    EXPECT_EQ(query::EvaluateAnswer("rot|blau", "rot / rötlich | blau"_cp, rules, match), TAnswerOutcome::Right);
    EXPECT_EQ(match.partGroups, "AaB");
    // With '/' and '|' as separators the comma is an ordinary character, so "rot, blau" is one
    // single part that matches nothing.
    EXPECT_EQ(query::EvaluateAnswer("rot, blau", "rot / rötlich | blau"_cp, rules, match), TAnswerOutcome::Wrong);
}

// The separators and "Deutsch (CH)" come from the profile, the match flags from the options.
TEST(EvaluateAnswerTest, TheRulesOfTheSettingsAndOptions) {
    TScratchSettingsHome home;
    home.Create();
    settings::TProfile profile;
    profile.MotherTongue = "Deutsch (CH)";
    profile.SynonymSeparator = "/";
    profile.AlternativeSeparator = "|";
    // Written to disk and loaded again, so the separators take the whole way from the file through
    // the settings into the rules. The directory must have been created first.
    WriteBytes(home / "PROFIL.LXM", settings::EncodeProfile(profile));
    settings::LoadProfile();
    // Without qoCase, case is overlooked, which the answer in capitals below relies on.
    query::Options.MatchFlags = query::qoAccents;
    const query::TMatchRules rules = query::CurrentMatchRules();
    EXPECT_EQ(rules.matchFlags, query::qoAccents);
    EXPECT_EQ(rules.synonymSeparator, '/');
    EXPECT_EQ(rules.alternativeSeparator, '|');
    EXPECT_TRUE(rules.swissGerman);
    query::TAnswerMatch match;
    // Needs all the settings at once: '|' splits the groups, '/' makes Gasse a mere synonym, ß
    // equals ss, and case does not matter.
    EXPECT_EQ(query::EvaluateAnswer("STRASSE | weg", "Straße / Gasse | Weg"_cp, rules, match), TAnswerOutcome::Right);
    // There is no fixture here to reset these globals, so the defaults are put back for the tests
    // that follow.
    settings::State = settings::TSettings();
    query::Options = query::TQueryOptions();
}

TEST(EvaluateAnswerTest, LastAnswerKeepsTheTypedTextForRecall) {
    query::TAnswerMatch match;
    query::EvaluateAnswer("Fuß; Sohle"_cp, "Fuss", {kDefault, ',', ';', true}, match);
    // The recalled text has ß already turned into ss, and a synonym separator is appended at the
    // end.
    EXPECT_EQ(match.lastAnswer, "Fuss; Sohle,");
    query::EvaluateAnswer("", "Fuss", {kDefault, ',', ';', true}, match);
    // An empty answer clears the text kept from the call before and gets no separator.
    EXPECT_EQ(match.lastAnswer, "");
}

TEST(EvaluateAnswerTest, PartlyRightSurvivesARightAnswerOnlyWithSynonymsSignificant) {
    query::TAnswerMatch match;
    const query::TMatchRules all{kDefault | query::qoSynonyms, ',', ';', false};
    query::EvaluateAnswer("Haus", "Haus; Heim", all, match);
    ASSERT_TRUE(match.partlyRight);
    // The same match goes through all four calls. With qoSynonyms the flag set by the first,
    // incomplete answer is still set after the right one.
    EXPECT_EQ(query::EvaluateAnswer("Haus; Heim", "Haus; Heim", all, match), TAnswerOutcome::Right);
    EXPECT_TRUE(match.partlyRight);
    EXPECT_EQ(query::EvaluateAnswer("Heim", "Haus; Heim", {kDefault, ',', ';', false}, match), TAnswerOutcome::Wrong);
    EXPECT_EQ(query::EvaluateAnswer("Haus; Heim", "Haus; Heim", {kDefault, ',', ';', false}, match),
              TAnswerOutcome::Right);
    // Without qoSynonyms a right answer clears the flag.
    EXPECT_FALSE(match.partlyRight);
}

}  // namespace

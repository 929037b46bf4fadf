/*
 * Checks the search from the typed term to the list of hits. A term goes through
 * PrepareForMatching and then ParseWildcards, which strips the stars and returns the mode;
 * MatchesTerm tests a prepared half against both. BuildHitList writes the matching record numbers
 * to a position list, while FindNextEntry walks the current list. The half to search and the Swiss
 * spelling are global settings, so the tests set them before searching.
 */
#include "editor/search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "settings/profile.h"
#include "tests/store/store_fixture.h"
#include "tv/cp437.h"

namespace editor {
namespace {

// A star counts as a wildcard only at an end. "*A*C" loses its leading star and keeps the inner
// one as a plain character, but "A*C*" stays whole and is searched as it stands. A term of stars
// alone becomes empty.
TEST(ParseWildcardsTest, StarsAtTheEndsChooseTheMode) {
    struct TCase {
        std::string term;
        std::string rest;
        TSearchMode mode;
    };
    const std::vector<TCase> cases = {
        {"ABC", "ABC", TSearchMode::Contains},    {"*ABC", "ABC", TSearchMode::EndsWith},
        {"ABC*", "ABC", TSearchMode::StartsWith}, {"*ABC*", "ABC", TSearchMode::Contains},
        {"A*C", "A*C", TSearchMode::Contains},    {"A*C*", "A*C*", TSearchMode::Contains},
        {"*", "", TSearchMode::Contains},         {"**", "", TSearchMode::Contains},
        {"*A*C", "A*C", TSearchMode::EndsWith},
    };
    for (TCase c : cases) {
        // ParseWildcards changes its argument, so the original is kept for the failure message.
        const std::string term = c.term;
        EXPECT_EQ(ParseWildcards(c.term), c.mode) << term;
        EXPECT_EQ(c.term, c.rest) << term;
    }
}

TEST(MatchesTermTest, TheModesOnRawHalves) {
    struct TCase {
        std::string term;
        std::string half;
        bool swiss;
        bool matches;
    };
    // Halves as stored: filled with blanks to the term length (10).
    const std::vector<TCase> cases = {
        {"haus", "Haus      ", false, true},       {"haus", "Rathaus   ", false, true},
        {"haus", "Häuser    ", false, false},      {"*haus", "Rathaus   ", false, true},
        {"*haus", "Haustür   ", false, false},     {"haus*", "Haustür   ", false, true},
        {"haus*", "Rathaus   ", false, false},     {"*haus*", "Haustür   ", false, true},
        {"*haus*", "Rathaus   ", false, true},     {"haus*", "  Haus    ", false, false},
        {"*rathaus1", "Rathaus   ", false, false}, {"strasse", "Straße    ", true, true},
        {"straße", "Strasse   ", true, true},      {"strasse", "Straße    ", false, false},
        {"äpfel", "ÄPFEL     ", false, true},
    };
    // Term and half get the same preparation, which makes case irrelevant. The filler at the end
    // is ignored, so "*haus" fits "Rathaus   ", but leading blanks count, so "haus*" does not fit
    // "  Haus    ". Swiss spelling makes ß and ss match in both directions.
    for (const TCase& c : cases) {
        settings::State.SwissGerman = c.swiss;
        std::string term = PrepareForMatching(tv::Utf8ToCp437(c.term));
        const TSearchMode mode = ParseWildcards(term);
        EXPECT_EQ(MatchesTerm(PrepareForMatching(tv::Utf8ToCp437(c.half)), term, mode), c.matches)
            << c.term << " in " << c.half;
    }
    // The setting is global and would change the matching in later tests.
    settings::State.SwissGerman = false;
}

class HitListTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        Editor = TEditorState();
        NewFile("TEST", 10);
        // The expected hits below are these record numbers: 1 Haus, 2 Baum, 3 Rathaus, 4 Maus.
        Append({{"Haus", "house", ""}, {"Baum", "tree", ""}, {"Rathaus", "town hall", ""}, {"Maus", "mouse", ""}});
    }
    // Runs one complete search. half is 1 for the first half, 0 for the second and 2 for both;
    // BuildHitList takes it from Editor. The positions are read before the list is dropped.
    std::vector<int32_t> Hits(std::string term, uint8_t half) {
        Editor.HalfChoice = half;
        term = PrepareForMatching(term);
        const TSearchMode mode = ParseWildcards(term);
        OpenAll();
        const uint32_t count = BuildHitList(term, mode);
        std::vector<int32_t> hits;
        for (uint32_t i = 1; i <= count; ++i) hits.push_back(store::ReadPosition(i));
        EXPECT_EQ(store::PositionCount(), count);
        store::DropPositionList();
        CloseAll();
        return hits;
    }
};

TEST_F(HitListTest, TheChosenHalfDecides) {
    EXPECT_EQ(Hits("haus", 1), (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(Hits("haus", 0), (std::vector<int32_t>{}));
    EXPECT_EQ(Hits("ouse", 0), (std::vector<int32_t>{1, 4}));
    // With both halves, "*e" finds house, tree and mouse, thus records 1, 2 and 4. A record is
    // listed once, in file order.
    EXPECT_EQ(Hits("*e", 2), (std::vector<int32_t>{1, 2, 4}));
    EXPECT_EQ(Hits("*s", 2), (std::vector<int32_t>{1, 3, 4}));
    EXPECT_FALSE(Exists(dir / "TEST.$$$"));
}

// The search begins after the given position and returns 0 when nothing follows: OUSE is found at
// 1, then at 4, then no more.
TEST_F(HitListTest, TheEditorSearchTestsBothHalvesFromThePositionOn) {
    OpenAll();
    Editor.ListCount = 4;
    std::string term = PrepareForMatching("OUSE");
    EXPECT_EQ(FindNextEntry(0, term, TSearchMode::Contains), 1u);
    EXPECT_EQ(FindNextEntry(1, term, TSearchMode::Contains), 4u);
    EXPECT_EQ(FindNextEntry(4, term, TSearchMode::Contains), 0u);
    // In a hit list the positions are the list's.
    store::CreatePositionList();
    // Position 1 now names record 4 (Maus) and position 2 record 2 (Baum), so the search for BAUM
    // passes over one entry and returns 2.
    store::WritePosition(1, 4);
    store::WritePosition(2, 2);
    Editor.HitListActive = true;
    Editor.ListCount = 2;
    EXPECT_EQ(FindNextEntry(0, PrepareForMatching("BAUM"), TSearchMode::Contains), 2u);
    store::DropPositionList();
    CloseAll();
}

}  // namespace
}  // namespace editor

// The quick query (the learner judges himself) and multiple choice on the headless screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "query/choices.h"
#include "query/options.h"
#include "query/run.h"
#include "query_fixture.h"
#include "screen/commands.h"
#include "settings/profile.h"
#include "tv/cp437.h"
#include "tv/keys.h"
#include "tv/program.h"

namespace {

const std::vector<TQueryTest::TEntry> kFour = {
    {"eins", "one", ""}, {"zwei", "two", ""}, {"drei", "three", ""}, {"vier", "four", ""}};

using QuickQueryTest = TQueryTest;

// Judges one question right and the other wrong, and checks the counts after each.
TEST_F(QuickQueryTest, TheLearnerJudgesHimself) {
    MakeFile({{"Haus", "house", ""}, {"Baum", "tree", ""}});
    StartRun(TKind::Quick);
    EXPECT_FALSE(tv::TView::CommandEnabled(screen::cmSpecialChars));
    EXPECT_FALSE(tv::TView::CommandEnabled(screen::cmQueryOptions));
    // Read before the judgement, because Solution() follows the current question and either word
    // may come first.
    const std::string solution = Solution();
    d->Press(tv::kbEnter);  // "Lösung"
    EXPECT_TRUE(ScreenHas("Als richtige Lösung ist gespeichert")) << d->Dump();
    EXPECT_TRUE(ScreenHas(solution));
    EXPECT_TRUE(ScreenHas("Richtig"));
    EXPECT_TRUE(ScreenHas("Falsch"));
    d->Advance(5000);
    EXPECT_TRUE(ScreenHas("Als richtige Lösung")) << "the popup waits for the judgement";
    d->Press(tv::kbEnter);  // "Richtig" has the focus
    EXPECT_FALSE(ScreenHas("Als richtige Lösung"));
    EXPECT_EQ(query::Run.KnownCount, 1);
    EXPECT_DOUBLE_EQ(query::Run.Score, 1.0);
    // Of two records one is known now, so round 2 has one left in the stack.
    EXPECT_NE(RowOf("Durchgang: 2            im Stapel: 1"), -1) << d->Dump();

    d->Press(tv::kbEnter);
    // "Falsch" by its letter: the asked count goes to 2, while known and score stay at 1.
    d->Alt('f');
    EXPECT_EQ(query::Run.KnownCount, 1);
    EXPECT_EQ(query::Run.AskedCount, 2);
    EXPECT_DOUBLE_EQ(query::Run.Score, 1.0);
}

// Leaving the popup with Esc is a judgement too: one asked and none known give a quote of 0, and
// the next question is up.
TEST_F(QuickQueryTest, EscCountsAsWrong) {
    MakeFile({{"Haus", "house", ""}, {"Baum", "tree", ""}});
    StartRun(TKind::Quick);
    d->Press(tv::kbEnter);
    d->Press(tv::kbEsc);
    EXPECT_FALSE(ScreenHas("Als richtige Lösung")) << d->Dump();
    EXPECT_EQ(query::Run.KnownCount, 0);
    EXPECT_EQ(query::Run.AskedCount, 1);
    EXPECT_DOUBLE_EQ(query::Run.Quote, 0.0);
    EXPECT_TRUE(ScreenHas("Lösung"));
}

TEST_F(QuickQueryTest, NoPermanentContextWindowInTheQuickQuery) {
    // Set after SetUp, which resets the options, and before the run opens its windows.
    query::Options.ShowFlags = query::qsPermanent;
    MakeFile({{"Haus", "house", "Ein Haus am See"}});
    StartRun(TKind::Quick);
    EXPECT_FALSE(ScreenHas("Ein Haus am See")) << d->Dump();
}

TEST_F(QuickQueryTest, StoppingGivesTheMainMenuBack) {
    MakeFile({{"Haus", "house", ""}, {"Baum", "tree", ""}});
    StartRun(TKind::Quick);
    d->Press(tv::kbEnter);
    d->Press(tv::kbEnter);
    // Queued from within the program, like a command from the menu. One answer, judged right,
    // gives the 100% below; the other record is still open when the run offers the separate file,
    // which "n" declines.
    d->Call([] { tv::TProgram::application->PutEvent(tv::TEvent::Command(tv::evCommand, screen::cmQueryEnd)); });
    ASSERT_TRUE(ScreenHas("Möchten Sie wirklich aufhören?")) << d->Dump();
    d->Press(tv::CharKeyCode('j'));
    EXPECT_TRUE(ScreenHas("100% richtige Antworten in nur einem Durchgang")) << d->Dump();
    d->Press(tv::kbEnter);
    EXPECT_TRUE(ScreenHas("separaten Datei")) << d->Dump();
    d->Press(tv::CharKeyCode('n'));
    EXPECT_FALSE(ScreenHas("Durchgang")) << d->Dump();
    EXPECT_TRUE(query::Run.RunIdle);
}

// The only record is known after one round. The context line has to be closed before the run asks
// whether to go on, and "n" there still leads to the confirmation.
TEST_F(QuickQueryTest, StoppingWhenAllAreKnownComesAfterTheContextLine) {
    MakeFile({{"Haus", "house", "Ein Haus am See"}});
    StartRun(TKind::Quick);
    d->Press(tv::kbEnter);  // "Lösung"
    d->Press(tv::kbEnter);  // "Richtig"
    ASSERT_TRUE(ScreenHas("KONTEXTZEILE")) << d->Dump();
    d->Press(tv::kbEnter);
    ASSERT_TRUE(ScreenHas("Möchten Sie mit dem Lernen dieser Datei fortfahren?")) << d->Dump();
    d->Press(tv::CharKeyCode('n'));
    EXPECT_TRUE(ScreenHas("Möchten Sie wirklich aufhören?")) << d->Dump();
    d->Press(tv::CharKeyCode('j'));
    EXPECT_TRUE(query::Run.RunIdle);
}

TEST_F(QuickQueryTest, TheContextLineShownIsThatOfTheJudgedQuestion) {
    // Keyed by solution, since the questions may come in any order.
    const std::map<std::string, std::string> contextOf = {
        {"house", "Ein Haus am See"}, {"tree", "Ein Baum im Wald"}, {"car", "Ein Auto vor der Tür"}};
    MakeFile({{"Haus", "house", contextOf.at("house")},
              {"Baum", "tree", contextOf.at("tree")},
              {"Auto", "car", contextOf.at("car")}});
    StartRun(TKind::Quick);
    // Three records for two judgements, so a question is still left after both and the stack
    // doesn't run empty within the loop.
    for (const uint16_t judgement : {tv::kbEnter, tv::kbEsc}) {  // "Richtig", then "Falsch"
        const std::string asked = Solution();
        d->Press(tv::kbEnter);  // "Lösung"
        d->Press(judgement);
        ASSERT_TRUE(ScreenHas("KONTEXTZEILE")) << d->Dump();
        EXPECT_TRUE(ScreenHas(contextOf.at(asked))) << asked << "\n" << d->Dump();
        d->Press(tv::kbEnter);
        EXPECT_FALSE(ScreenHas("KONTEXTZEILE")) << d->Dump();
    }
}

class MultipleChoiceTest : public TQueryTest {
protected:
    void SetUp() override {
        TQueryTest::SetUp();
        // Without a time loop the 500 ms in Choose are enough for the verdict to go and the next
        // question to come.
        settings::State.TimeLoop = 0;
        MakeFile(kFour);
        StartRun(TKind::MultipleChoice);
    }
    void Choose(uint32_t slot) {
        d->Press(tv::CharKeyCode(static_cast<uint8_t>('0' + slot)));
        d->Advance(500);
    }
    // The slot after the right one, wrapping at the end: 1 gives 2, and 4 gives 4 % 4 + 1 = 1. So
    // it is never the right slot.
    uint32_t WrongSlot() const { return query::Choices.RightSlot % 4 + 1; }
};

TEST_F(MultipleChoiceTest, TheOtherThreeRecordsAreTheChoices) {
    EXPECT_TRUE(ScreenHas("Was heißt")) << d->Dump();
    for (int question = 0; question < 6; ++question) {
        // A set ignores the order, and a choice shown twice would leave it with fewer than four
        // words.
        const std::set<std::string> texts(query::Choices.Texts.begin(), query::Choices.Texts.end());
        EXPECT_EQ(texts, (std::set<std::string>{"one", "two", "three", "four"}));
        // Rows 6, 9, 12 and 15; the column is the window's left edge, 6, plus 10.
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(ColumnOf(query::Choices.Texts[i], 1 + 3 * static_cast<int>(i + 1) + 2), 6 + 10) << d->Dump();
        // RightSlot counts from 1, the texts from 0.
        const std::string& right = query::Choices.Texts[query::Choices.RightSlot - 1];
        const std::string term = tv::Cp437ToUtf8(query::Run.QuestionTerm);
        const auto entry = std::find_if(kFour.begin(), kFour.end(), [&](const TEntry& e) { return e.first == term; });
        ASSERT_NE(entry, kFour.end()) << term;
        EXPECT_EQ(entry->second, right);
        // Brings up the next question. Six rounds on four records mean that some are asked again.
        Choose(WrongSlot());
    }
}

TEST_F(MultipleChoiceTest, MovingTheWindowKeepsQuestionAndChoices) {
    // Takes the window by its top frame and moves it one column right and one row down, so the
    // first choice goes from row 6, column 16 to row 7, column 17.
    d->Drag({20, 1}, {21, 2});
    EXPECT_NE(RowOf("Was heißt"), -1) << d->Dump();
    EXPECT_EQ(ColumnOf(query::Choices.Texts[0], 2 + 5), 6 + 1 + 10) << d->Dump();
    EXPECT_NE(RowOf("Quote: 50%"), -1);
}

TEST_F(MultipleChoiceTest, QuoteFromFiveToAHundredPercent) {
    EXPECT_NE(RowOf("Quote: 50%"), -1) << d->Dump();
    Choose(query::Choices.RightSlot);
    EXPECT_NE(RowOf("Quote: 100%"), -1) << d->Dump();
    EXPECT_NE(RowOf("Durchgang: 2"), -1);
    // One right answer of 1 + 19 = 20 asked is 5%, padded with a blank to keep its place.
    for (int i = 0; i < 19; ++i) Choose(WrongSlot());
    EXPECT_NE(RowOf("Quote:  5%"), -1) << d->Dump();
    EXPECT_EQ(query::Run.KnownCount, 1);
}

TEST_F(MultipleChoiceTest, AWrongChoiceHighlightsTheRightOne) {
    // In seconds, while Advance counts in milliseconds: the mark must outlast the verdict, which
    // is gone after 500.
    settings::State.TimeLoop = 1.5;
    const uint32_t right = query::Choices.RightSlot;
    const int row = 1 + 3 * static_cast<int>(right) + 2;
    // Column 16 is the first letter of the right choice, read before the answer for comparison.
    const uint8_t normal = d->Attr(16, row);
    d->Press(tv::CharKeyCode(static_cast<uint8_t>('0' + WrongSlot())));
    EXPECT_TRUE(ScreenHas("FALSCH")) << d->Dump();
    EXPECT_NE(d->Attr(16, row), normal);
    EXPECT_EQ(d->Bells(), 1);
    d->Advance(500);
    EXPECT_FALSE(ScreenHas("FALSCH"));
    EXPECT_NE(d->Attr(16, row), normal) << "the right choice stays marked for the time loop";
    // Typed while the mark still stands. If it were kept for the next question, the asked count
    // would be 2.
    d->TypeAhead(std::string(1, static_cast<char>('0' + right)));  // dropped, not a choice
    d->Advance(1500);
    EXPECT_EQ(query::Run.AskedCount, 1);
    EXPECT_DOUBLE_EQ(query::Run.Score, 0.0);
}

TEST_F(MultipleChoiceTest, DownAndUpWalkTheChoices) {
    const uint32_t right = query::Choices.RightSlot;
    // Presses Down as many times as the right slot's number. The focus starts on slot 1, so for
    // slot 2 it goes to 3, and Up brings it back to 2.
    for (uint32_t i = 1; i < right + 1; ++i) d->Press(tv::kbDown);  // one past the right choice ...
    d->Press(tv::kbUp);                                             // ... and back
    d->Press(tv::CharKeyCode(' '));
    d->Advance(500);
    EXPECT_DOUBLE_EQ(query::Run.Score, 1.0) << d->Dump();
}

// A negative time loop leaves out the mark altogether, and the next round comes as usual.
TEST_F(MultipleChoiceTest, ATimeLoopBelowZeroMarksTheRightChoiceNotAtAll) {
    settings::State.TimeLoop = -1.0;
    const int row = 1 + 3 * static_cast<int>(query::Choices.RightSlot) + 2;
    const uint8_t normal = d->Attr(16, row);
    Choose(WrongSlot());
    EXPECT_EQ(d->Attr(16, row), normal) << d->Dump();
    EXPECT_NE(RowOf("Durchgang: 2"), -1);
}

// Unlike the quick query, this run ends with the result alone, with no offer of a separate file
// and no TEST.$$$ left behind.
TEST_F(MultipleChoiceTest, StoppingShowsTheResultButNoSaveQuestion) {
    Choose(query::Choices.RightSlot);
    d->Press(tv::kbEsc);
    ASSERT_TRUE(ScreenHas("Möchten Sie wirklich aufhören?")) << d->Dump();
    d->Press(tv::CharKeyCode('j'));
    EXPECT_TRUE(ScreenHas("100% richtige Antworten in nur einem Durchgang")) << d->Dump();
    d->Press(tv::kbEnter);
    EXPECT_FALSE(ScreenHas("separaten Datei")) << d->Dump();
    EXPECT_TRUE(query::Run.RunIdle);
    EXPECT_FALSE(Exists(data / "TEST.$$$"));
}

// A set cut while a run reads it: the damaged-file notice, then the run is over and cleaned up.
struct TDamageCase {
    TQueryTest::TKind kind;
    const char* cutFile;
    std::vector<uint16_t> keys;  // finish the first question
};

class DamagedSetTest : public TQueryTest, public ::testing::WithParamInterface<TDamageCase> {};

TEST_P(DamagedSetTest, EndsTheRunWithTheNotice) {
    const TDamageCase& c = GetParam();
    // No time loop and no context lines, so that no other waiting or window comes between the
    // answer and the notice.
    settings::State.TimeLoop = 0;
    query::Options.ShowFlags = 0;
    MakeFile(
        {{"eins", "one", "erste"}, {"zwei", "two", "zweite"}, {"drei", "three", "dritte"}, {"vier", "four", "vierte"}});
    StartRun(c.kind);
    // Cut only after the start, so the first question is already on the screen and the damage
    // meets a later read.
    std::filesystem::resize_file(data / c.cutFile, 0);
    if (c.kind == TKind::Standard) Answer(Solution());
    for (const uint16_t key : c.keys) d->Press(key);
    // Lets the verdict popups and waits run out, so that the notice is up whatever the kind of
    // run.
    d->Advance(5000);
    ASSERT_TRUE(ScreenHas("Die angegebene Datei ist beschädigt!")) << d->Dump();
    d->Press(tv::kbEnter);
    EXPECT_FALSE(ScreenHas("beschädigt")) << d->Dump();
    EXPECT_FALSE(ScreenHas("Durchgang")) << "the run's windows are closed\n" << d->Dump();
    EXPECT_FALSE(ScreenHas("richtige Antworten")) << "no result for a damaged run";
    EXPECT_TRUE(query::Run.RunIdle);
    EXPECT_FALSE(query::Run.Files) << "the set's files are closed";
    EXPECT_FALSE(Exists(data / "TEST.$$$"));
}

// The standard run has no keys because the test types its solution. The quick one needs Enter for
// "Lösung" and again for "Richtig". In multiple choice any digit will do, since a wrong choice
// finishes the question too.
INSTANTIATE_TEST_SUITE_P(
    EveryKindOfRun, DamagedSetTest,
    ::testing::Values(TDamageCase{TQueryTest::TKind::Standard, "TEST.KON", {}},
                      TDamageCase{TQueryTest::TKind::Quick, "TEST.KON", {tv::kbEnter, tv::kbEnter}},
                      TDamageCase{TQueryTest::TKind::MultipleChoice, "TEST.DAT", {tv::CharKeyCode('1')}}));

}  // namespace

/*
 * Covers a run of questions: crediting answers, keeping the position list in order, choosing
 * questions, the length of result popups and saving what is left to learn. Everything works on the
 * global query::Run, so tests set its counters directly and then call the step in question. The
 * position list has the terms still asked at the front, and the last KnownCount positions hold the
 * known ones. BeginRun must come before any access to that list, CloseRun after it.
 */
#include "query/run.h"

#include <gtest/gtest.h>

#include "query/learning_state.h"
#include "query/options.h"
#include "query/verdict.h"
#include "settings/profile.h"
#include "tests/store/store_fixture.h"

namespace {

class RunTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        query::Run = query::TRunState();
        query::Options = query::TQueryOptions();
        settings::State = settings::TSettings();
    }
    void TearDown() override {
        // The run's files have to be closed before the store beneath them is taken down. A test
        // may have closed the run itself, hence the condition.
        if (query::Run.Files) query::CloseRun();
        StoreTest::TearDown();
    }
    // Reads the whole list, known terms included. Positions count from 1.
    std::vector<int32_t> Stack() {
        std::vector<int32_t> stack;
        for (uint32_t i = 1; i <= store::PositionCount(); ++i) stack.push_back(store::ReadPosition(i));
        return stack;
    }
};

// A right answer loses a sixth for each failed attempt: 1, 5/6, 4/6. The number of attempts
// allowed plays no part in it, as {3, 1} and {2, 1} both give 5/6; a question not answered gives
// nothing.
TEST_F(RunTest, CreditByAttempts) {
    struct TCase {
        uint8_t maxAttempts, attemptsUsed;
        bool right;
        double credit;
    };
    const TCase
        cases[] =
            {
                {3, 0, true, 1.0},  {3, 1, true, 5.0 / 6}, {3, 2, true, 4.0 / 6},
                {3, 3, false, 0.0}, {2, 1, true, 5.0 / 6}, {1, 0, true, 1.0},
                {1, 1, false, 0.0}, {1, 3, false, 0.0},  // the attempts were lowered while three were used: still nothing
            };
    for (const TCase& c : cases) {
        query::Run = query::TRunState();
        query::Run.MaxAttempts = c.maxAttempts;
        query::Run.AttemptsUsed = c.attemptsUsed;
        query::CreditQuestion(c.right);
        EXPECT_DOUBLE_EQ(query::Run.Score, c.credit) << int(c.maxAttempts) << " " << int(c.attemptsUsed);
        EXPECT_DOUBLE_EQ(query::Run.Quote, 100 * c.credit);
        EXPECT_EQ(query::Run.AskedCount, 1);
    }
}

// Sums of sixths fall a hair short of the true quote; rounding and the bar must not show it.
TEST_F(RunTest, TheQuoteRoundsAsItsTrueValue) {
    struct TCase {
        std::vector<uint8_t> attempts;  // per question: failed attempts before the right answer, 3 = not answered
        int percent, cells;
    };
    // First row in sixths: 6+5+6+6+4+5+5+5 = 42 of 48, which is 87.5 percent, rounded to 88, and
    // half of it cut to 43. In the second, 48 of 60 is exactly 80; a sum a hair short would cut to
    // 39 instead of 40.
    const TCase cases[] = {
        {{0, 1, 0, 0, 2, 1, 1, 1}, 88, 43},        // 87.5
        {{3, 2, 0, 1, 0, 0, 0, 1, 1, 1}, 80, 40},  // 80
        {{0, 3}, 50, 25},
    };
    for (const TCase& c : cases) {
        query::Run = query::TRunState();
        for (const uint8_t used : c.attempts) {
            query::Run.AttemptsUsed = used;
            query::CreditQuestion(used < 3);
        }
        EXPECT_EQ(query::RoundedPercent(query::Run.Quote), c.percent) << query::Run.Quote;
        EXPECT_EQ(query::HalfPercentCut(query::Run.Quote), c.cells) << query::Run.Quote;
    }
}

TEST_F(RunTest, AKnownTermMovesBehindTheActiveStack) {
    Append({{"eins", "one", ""}, {"zwei", "two", ""}, {"drei", "three", ""}});
    query::BeginRun();
    EXPECT_EQ(Stack(), (std::vector<int32_t>{1, 2, 3}));
    query::Run.StackPos = 1;
    // KnownCount is raised before the call and already includes the term at StackPos. That term
    // trades places with the last active one, at 3 - 1 + 1 = 3.
    query::Run.KnownCount = 1;
    EXPECT_FALSE(query::RemoveKnown());
    EXPECT_EQ(Stack(), (std::vector<int32_t>{3, 2, 1}));
    query::Run.StackPos = 2;
    query::Run.KnownCount = 2;
    // Here the target is 3 - 2 + 1 = 2, the term's own place, so the list stays as it is.
    EXPECT_FALSE(query::RemoveKnown());
    EXPECT_EQ(Stack(), (std::vector<int32_t>{3, 2, 1}));
    query::Run.StackPos = 1;
    query::Run.KnownCount = 3;
    // All three are known: the result is true and the count starts again at 0, which makes the
    // whole list active once more.
    EXPECT_TRUE(query::RemoveKnown());
    EXPECT_EQ(query::Run.KnownCount, 0);
    EXPECT_EQ(Stack(), (std::vector<int32_t>{3, 2, 1}));
    query::CloseRun();
    EXPECT_FALSE(Exists(dir / "TEST.$$$"));
}

TEST_F(RunTest, QuestionsComeFromTheActiveStackOnly) {
    Append({{"eins", "one", "Kontext"}, {"zwei", "two", ""}, {"drei", "three", ""}});
    query::BeginRun();
    query::Run.QueryDirection = query::kAskSecondHalf;
    store::WritePosition(1, 2);
    store::WritePosition(2, 1);
    // Two of three known leaves only position 1 active, and that holds record 2. Several draws in
    // a row make a pick from outside more likely to show.
    query::Run.KnownCount = 2;
    for (int i = 0; i < 5; ++i) {
        query::NextQuestion();
        EXPECT_EQ(query::Run.CurrentRecord, 2);
        EXPECT_EQ(query::Run.QuestionTerm, "two");
        EXPECT_EQ(query::Run.Solution, "zwei");
        EXPECT_EQ(query::Run.AnswerLanguage, "Deutsch");
        EXPECT_EQ(query::Run.ContextText, "");
    }
    // With a single active term the same record may follow itself.
    EXPECT_EQ(query::Run.PreviousRecord, 2);
}

TEST_F(RunTest, PopupDelays) {
    settings::State.TimeLoop = 1.3;
    struct TCase {
        const char* what;
        std::function<void()> set;
        int ms;
    };
    const TCase cases[] = {
        {"plain", [] {}, 500},
        {"right with the solution shown", [] { query::Options.ShowFlags = query::qsSolution; }, 1300},
        {"wrong with the solution option",
         [] {
             query::Options.ShowFlags = query::qsSolution;
             query::Run.WrongFlag = true;
         },
         500},
        {"attempts used", [] { query::Run.AttemptsUsed = 3; }, 1300},
        {"extra parts", [] { query::Run.Match.extraParts.assign(1, 'x'); }, 1300},
        {"partly right", [] { query::Run.Match.partlyRight = true; }, 1300},
    };
    for (const TCase& c : cases) {
        // The cases change the globals, so both are reset before each one.
        query::Run = query::TRunState();
        query::Options = query::TQueryOptions();
        c.set();
        EXPECT_EQ(query::ResultDelayMs(false), c.ms) << c.what;
        // With true as argument the delay is 500 ms whatever the run and the options say.
        EXPECT_EQ(query::ResultDelayMs(true), 500) << c.what;
    }
    // A hand-made profile can hold any number: the time loop stays within 0.0 to 9.9 seconds.
    for (const auto& [seconds, ms] : {std::pair{-1.0, 0}, {9.9, 9900}, {9e9, 9900}}) {
        settings::State.TimeLoop = seconds;
        EXPECT_EQ(query::TimeLoopMs(), ms) << seconds;
    }
}

TEST_F(RunTest, LearningStateWithoutContextLinesHasNoContextFiles) {
    Append({{"eins", "one", ""}, {"zwei", "two", "Kontext"}, {"drei", "three", ""}});
    query::BeginRun();
    query::Run.StackPos = 2;
    query::Run.KnownCount = 1;
    // Record 2 trades places with record 3, so the list reads 1, 3, 2 and the active part is 1 and
    // 3.
    query::RemoveKnown();  // the record with the context line is known
    std::vector<uint16_t> steps;
    query::WriteLearningState("REST", [&](uint16_t i) { steps.push_back(i); });
    // One call for each record written, counting from 1.
    EXPECT_EQ(steps, (std::vector<uint16_t>{1, 2}));
    EXPECT_EQ(ReadBytes(dir / "REST.INF"), "2\r\nEnglisch\r\n5\r\n");
    EXPECT_EQ(ReadBytes(dir / "REST.DAT"), "eins one  drei three");
    // Record 2 had the only context line, so the saved set has none, although the file it comes
    // from does.
    EXPECT_FALSE(Exists(dir / "REST.IDX"));
    EXPECT_FALSE(Exists(dir / "REST.KON"));
}

}  // namespace

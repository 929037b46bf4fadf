// Every finished question of the standard and the quick query grades its card from the
// answer; multiple choice grades nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "query/grading.h"
#include "query/options.h"
#include "query/run.h"
#include "query_fixture.h"
#include "tv/cp437.h"
#include "tv/keys.h"

namespace {

using query::TGrade;

// Collects every grade reported during a test through the global hook query::GradeReport, in the
// order the questions finish, so a test can check both how many grades came and what they hold.
class GradingTest : public TQueryTest {
protected:
    void SetUp() override {
        TQueryTest::SetUp();
        query::GradeReport = [this](const query::TGradedAnswer& graded) { graded_.push_back(graded); };
    }
    void TearDown() override {
        // The hook's lambda holds this fixture's address, so it must be gone before the fixture is
        // destroyed; otherwise a later test's answer would write into a dead vector.
        query::GradeReport = nullptr;
        TQueryTest::TearDown();
    }
    void AnswerAndWait(const std::string& text) {
        Answer(text);
        d->Advance(2000);  // the popup, however long it stays
    }
    std::vector<query::TGradedAnswer> graded_;
};

TEST_F(GradingTest, TheTypedAnswerGradesItself) {
    struct TCase {
        const char* name;
        uint8_t attemptChoice;
        std::vector<std::string> answers;  // "=" stands for the solution
        TGrade grade;
    };
    // An attemptChoice of 2 allows three attempts and 0 a single one. "Haus" is just one of the
    // three meanings, yet it lifts a question then given up from Again to Hard.
    const TCase cases[] = {
        {"right at once", 2, {"="}, TGrade::Good},
        {"right at the second attempt", 2, {"falsch", "="}, TGrade::Hard},
        {"right at the last attempt", 2, {"falsch", "falsch", "="}, TGrade::Hard},
        {"attempts used up", 2, {"falsch", "falsch", "falsch"}, TGrade::Again},
        {"given up", 2, {""}, TGrade::Again},
        {"partly right, then given up", 2, {"Haus", ""}, TGrade::Hard},
        {"partly right on the only attempt", 0, {"Haus"}, TGrade::Hard},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one fixture, so the grades of the case before would break the count of
        // exactly one.
        graded_.clear();
        query::Options.AttemptChoice = c.attemptChoice;
        MakeFile({{"home", "Haus, Gebäude; Heim", ""}});
        StartRun(TKind::Standard);
        for (const std::string& answer : c.answers) {
            // Checked before each answer: with {"falsch", "falsch", "="} a grade reported after
            // either wrong attempt fails here.
            EXPECT_TRUE(graded_.empty()) << "graded before the question was finished";
            AnswerAndWait(answer == "=" ? Solution() : answer);
        }
        ASSERT_EQ(graded_.size(), 1u) << d->Dump();
        EXPECT_EQ(graded_[0].Grade, c.grade);
        EXPECT_EQ(graded_[0].Record, 1);
        EXPECT_EQ(graded_[0].Direction, 1);
        EXPECT_EQ(graded_[0].First, "home");
        // The second half arrives in code page 437, so its umlaut matches the UTF-8 literal only
        // after conversion; "home" is plain ASCII and needs none.
        EXPECT_EQ(tv::Cp437ToUtf8(graded_[0].Second), "Haus, Gebäude; Heim");
        d.reset();
        query::Run = query::TRunState();
    }
}

TEST_F(GradingTest, TheSecondHalfAskedKeepsTheHalvesInTheirOrder) {
    MakeFile({{"Haus", "house", ""}, {"Baum", "tree", ""}});
    StartRun(TKind::Standard, 1);
    // Read before answering, since the next question changes it. Comparing with it also spares the
    // test from knowing which pair is asked first.
    const std::string solution = Solution();
    AnswerAndWait(solution);
    ASSERT_EQ(graded_.size(), 1u);
    EXPECT_EQ(graded_[0].Direction, 2);
    EXPECT_EQ(graded_[0].First, solution);
    EXPECT_EQ(graded_[0].Grade, TGrade::Good);
}

TEST_F(GradingTest, TheQuickQueryTakesTheLearnersJudgement) {
    MakeFile({{"Haus", "house", ""}, {"Baum", "tree", ""}});
    StartRun(TKind::Quick);
    d->Press(tv::kbEnter);  // "Lösung"
    d->Press(tv::kbEnter);  // "Richtig"
    d->Press(tv::kbEnter);
    d->Press(tv::kbTab);  // to "Falsch"
    d->Press(tv::kbEnter);
    ASSERT_EQ(graded_.size(), 2u) << d->Dump();
    EXPECT_EQ(graded_[0].Grade, TGrade::Good);
    EXPECT_EQ(graded_[1].Grade, TGrade::Again);
}

TEST_F(GradingTest, MultipleChoiceGradesNothing) {
    MakeFile({{"eins", "one", ""}, {"zwei", "two", ""}, {"drei", "three", ""}, {"vier", "four", ""}});
    StartRun(TKind::MultipleChoice);
    for (char slot : {'1', '2', '3', '4'}) {
        d->Press(tv::CharKeyCode(slot));
        d->Advance(1000);
    }
    // Without this an empty list would prove nothing, as it would also be empty if no question had
    // been asked.
    EXPECT_GT(query::Run.AskedCount, 0) << d->Dump();
    EXPECT_TRUE(graded_.empty());
}

}  // namespace

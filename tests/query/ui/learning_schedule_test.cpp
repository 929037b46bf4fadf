// The Lernkartei on the headless screen: the start dialog with its counts and forecast for a
// file with a known history, the run of today's cards in the query window, the events it
// appends, the options and the learning progress.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "query/grading.h"
#include "query/run.h"
#include "query/ui/learning_schedule.h"
#include "query/ui/query_run.h"
#include "query_fixture.h"
#include "tests/support/picture.h"
#include "tv/cp437.h"
#include "tv/keys.h"

namespace {

// Six pairs; on Sunday 2027-01-10 (a learning day from 04:00) "Katze" and "Haus" are due,
// "Katze" the more overdue (its stability is the smallest), "Baum" comes on Tuesday, "Maus"
// (first learned this morning) on Wednesday, and "Hund" asked the other way on Saturday.
// "Hund" and "Vogel" are new in the first direction; two new ones a day, one of which
// ("Maus") has been taken today.
const std::vector<TQueryTest::TEntry> kPairs = {{"Haus", "house", ""}, {"Baum", "tree", ""},  {"Katze", "cat", ""},
                                                {"Hund", "dog", ""},   {"Maus", "mouse", ""}, {"Vogel", "bird", ""}};
const char* const kHistory =
    "# Lexomat Lernkartei 1\n"
    "O\tnew-per-day\t2\n"
    "R\t2027-01-05T18:00\t1\t3\tHaus\thouse\n"
    "R\t2027-01-07T20:15\t1\t1\tKatze\tcat\n"
    "R\t2027-01-08T08:00\t2\t4\tHund\tdog\n"
    "R\t2027-01-09T21:30\t1\t3\tBaum\ttree\n"
    "R\t2027-01-10T09:00\t1\t3\tMaus\tmouse\n";

class LearningScheduleTest : public TQueryTest {
protected:
    void SetUp() override {
        TQueryTest::SetUp();
        setenv("LEXOMAT_NOW", "2027-01-10T10:00", 1);
        query::GradeReport = query::RecordGrade;
        MakeFile(kPairs);
        WriteBytes(data / "TEST.LRN", kHistory);
    }
    void TearDown() override {
        query::GradeReport = nullptr;
        unsetenv("LEXOMAT_NOW");
        TQueryTest::TearDown();
    }
    void OpenStartDialog() {
        StartProgram();
        d->Call([] { query::LearningSchedule(); });
    }
};

TEST_F(LearningScheduleTest, StartDialog) {
    OpenStartDialog();
    d->Press(tv::kbDown);
    std::cout << d->Dump();
    d->Press(tv::kbDown);
    std::cout << d->Dump();
    d->Alt('f');
    std::cout << d->Dump();
    d->Press(tv::kbEnter);
    d->Alt('o');
    std::cout << d->Dump();
}

TEST_F(LearningScheduleTest, TheRunAsksTheDueCardsThenTheNewOnes) {
    OpenStartDialog();
    d->Press(tv::kbEnter);  // "Starten"
    std::cout << d->Dump();
    std::vector<std::string> asked;
    for (int i = 0; i < 10 && !query::Run.RunIdle; ++i) {
        asked.push_back(tv::Cp437ToUtf8(query::Run.QuestionTerm));
        if (i == 0) {
            for (int k = 0; k < 3; ++k) { Answer("falsch"); d->Advance(2000); }
        } else {
            Answer(Solution());
            d->Advance(2000);
        }
    }
    std::cout << d->Dump();
    for (auto& a : asked) std::cout << a << "\n";
    std::cout << ReadBytes(data / "TEST.LRN");
}

}  // namespace

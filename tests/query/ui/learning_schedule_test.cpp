// The Lernkartei on the headless screen: the start dialog with its counts and forecast for a
// file with a known history, the run of today's cards in the query window, the events it
// appends, the options and the learning progress.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "query/grading.h"
#include "query/run.h"
#include "query/ui/learning_schedule.h"
#include "query/ui/query_run.h"
#include "query_fixture.h"
#include "screen/commands.h"
#include "tests/support/picture.h"
#include "tv/cp437.h"
#include "tv/keys.h"
#include "tv/view.h"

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
    const TFixedNow now{"2027-01-10T10:00"};

    void SetUp() override {
        TQueryTest::SetUp();
        query::GradeReport = query::RecordGrade;
        MakeFile(kPairs);
        WriteBytes(data / "TEST.LRN", kHistory);
    }
    void TearDown() override {
        query::GradeReport = nullptr;
        TQueryTest::TearDown();
    }
    void OpenStartDialog() {
        StartProgram();
        d->Call([] { query::LearningSchedule(); });
    }
};

// The dialog on the screen (columns 9 to 70, rows 2 to 20).
const tv::TRect kDialog(9, 2, 71, 21);

TEST_F(LearningScheduleTest, StartDialogShowsTheCountsAndTheForecast) {
    OpenStartDialog();
    EXPECT_PICTURE(d->Picture(kDialog), R"(
╔═[■]════════════════════ Lernkartei ════════════════════════╗
║                                                            ║
║                            fällig     neu  gelernt         ║
║  (•) Deutsch - Englisch         2       2        4         ║
║  ( ) Englisch - Deutsch         0       5        1         ║
║  ( ) Beide Richtungen           2       7        5         ║
║                                                            ║
║  Fällig in den nächsten 14 Tagen:                          ║
║  ██                                                        ║
║  ██                                                        ║
║  ██    ▄▄ ▄▄                                               ║
║  ██    ██ ██                                               ║
║  ██    ██ ██                                               ║
║   2  0  1  1  0  0  0  0  0  0  0  0  0  0                 ║
║  So Mo Di Mi Do Fr Sa So Mo Di Mi Do Fr Sa                 ║
║                                                            ║
║   Starten  ▄    Optionen  ▄   Fortschritt  ▄   Abbruch  ▄  ║
║  ▀▀▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀▀  ║
╚════════════════════════════════════════════════════════════╝)");
    // The bars in the dialog's dark grey, their counts and the days in its text colour.
    EXPECT_PICTURE(d->ColourMap(tv::TRect(12, 12, 26, 17), {{0x78, 'B'}, {0x70, '.'}}), R"(
BB....BB.BB...
BB....BB.BB...
BB....BB.BB...
..............
..............)");

    // The chart follows the direction chosen; both add up.
    d->Press(tv::kbDown);
    EXPECT_PICTURE(d->Picture(tv::TRect(12, 10, 56, 17)), R"(
                  ██
                  ██
                  ██
                  ██
                  ██
 0  0  0  0  0  0  1  0  0  0  0  0  0  0
So Mo Di Mi Do Fr Sa So Mo Di Mi Do Fr Sa)");
    d->Alt('b');
    EXPECT_PICTURE(d->Picture(tv::TRect(12, 10, 56, 16)), R"(
██
██
██    ▄▄ ▄▄       ▄▄
██    ██ ██       ██
██    ██ ██       ██
 2  0  1  1  0  0  1  0  0  0  0  0  0  0)");
}

TEST_F(LearningScheduleTest, TheRunAsksTheDueCardsThenTheNewOnesAndRecordsTheGrades) {
    OpenStartDialog();
    d->Press(tv::kbEnter);  // "Starten"
    ASSERT_FALSE(query::Run.RunIdle) << d->Dump();
    EXPECT_NE(RowOf("Durchgang: 1            im Stapel: 3"), -1) << d->Dump();
    EXPECT_FALSE(tv::TView::CommandEnabled(screen::cmQueryOrder)) << "each card has its direction";
    std::vector<std::string> asked;
    while (!query::Run.RunIdle && asked.size() < 8) {
        asked.push_back(tv::Cp437ToUtf8(query::Run.QuestionTerm));
        // The first "Katze" is not known; it comes again at the end of the run.
        const int wrongAnswers = asked.size() == 1 ? 3 : 0;
        for (int i = 0; i < wrongAnswers; ++i) {
            Answer("falsch");
            d->Advance(2000);
        }
        if (wrongAnswers == 0) {
            Answer(Solution());
            d->Advance(2000);
        }
    }
    // The most overdue first, then the other due card, then the one new pair still allowed
    // today; the card not known comes last.
    EXPECT_EQ(asked, (std::vector<std::string>{"Katze", "Haus", "Hund", "Katze"}));
    EXPECT_EQ(ReadBytes(data / "TEST.LRN"), std::string(kHistory) +
                                                "R\t2027-01-10T10:00\t1\t1\tKatze\tcat\n"
                                                "R\t2027-01-10T10:00\t1\t3\tHaus\thouse\n"
                                                "R\t2027-01-10T10:00\t1\t3\tHund\tdog\n"
                                                "R\t2027-01-10T10:00\t1\t3\tKatze\tcat\n");
    // The run ends by itself once every card is known: the score, and what comes next
    // ("Katze" again tomorrow; "Baum", "Maus" and the new "Hund" within the week).
    EXPECT_PICTURE(d->Picture(tv::TRect(3, 2, 77, 13)), R"(
╔═[■]════════════════════════════════════════════════════════════════════╗
║                                                                        ║
║                75% richtige Antworten in 4 Durchgängen                 ║
║                                                                        ║
║  Dreiviertel Ihrer Antworten waren korrekt. Jetzt fehlt nur noch das   ║
║                           letzte Viertel...                            ║
║                                                                        ║
║                    Morgen fällig: 1, in 7 Tagen: 4                     ║
║                                  Ok    ▄                               ║
║                                ▀▀▀▀▀▀▀▀▀                               ║
╚════════════════════════════════════════════════════════════════════════╝)");
    d->Press(tv::kbEnter);
    EXPECT_FALSE(ScreenHas("abspeichern")) << "the schedule is the learning state: nothing to save";
    EXPECT_FALSE(ScreenHas("Durchgang")) << d->Dump();
    EXPECT_TRUE(tv::TView::CommandEnabled(screen::cmQueryOrder));
}

TEST_F(LearningScheduleTest, StoppingEarlyKeepsWhatWasAnswered) {
    OpenStartDialog();
    d->Press(tv::kbEnter);
    Answer(Solution());  // "Katze", known this time
    d->Advance(2000);
    d->Press(tv::kbEsc);
    ASSERT_TRUE(ScreenHas("Möchten Sie wirklich aufhören?")) << d->Dump();
    d->Press(tv::CharKeyCode('j'));
    EXPECT_TRUE(ScreenHas("100% richtige Antworten in nur einem Durchgang")) << d->Dump();
    // "Haus", not asked, stays due; "Katze", "Baum" and "Maus" come within the week.
    EXPECT_TRUE(ScreenHas("Morgen fällig: 1, in 7 Tagen: 4")) << d->Dump();
    EXPECT_EQ(ReadBytes(data / "TEST.LRN"), std::string(kHistory) + "R\t2027-01-10T10:00\t1\t3\tKatze\tcat\n");
}

TEST_F(LearningScheduleTest, OptionsAreAppendedAndRangeChecked) {
    OpenStartDialog();
    d->Alt('o');
    ASSERT_TRUE(ScreenHas("Lernkartei-Optionen")) << d->Dump();
    EXPECT_PICTURE(d->Picture(tv::TRect(12, 6, 68, 16)), R"(
╔═[■]════════════ Lernkartei-Optionen ═════════════════╗
║                                                      ║
║   Behaltensquote:              90   % (70 bis 97)    ║
║                                                      ║
║   Neue Vokabeln pro Tag:       2     (0 bis 9999)    ║
║                                                      ║
║                                                      ║
║                Ok    ▄      Abbruch  ▄               ║
║              ▀▀▀▀▀▀▀▀▀      ▀▀▀▀▀▀▀▀▀▀               ║
╚══════════════════════════════════════════════════════╝)");
    d->Type("98");
    d->Press(tv::kbEnter);
    EXPECT_TRUE(ScreenHas("Die Behaltensquote muß zwischen 70 und 97 Prozent liegen.")) << d->Dump();
    d->Press(tv::kbEnter);
    EXPECT_EQ(ReadBytes(data / "TEST.LRN"), kHistory) << "nothing is written before the options are right";
    d->Type("80");
    d->Press(tv::kbTab);
    d->Type("0");
    d->Press(tv::kbEnter);
    EXPECT_FALSE(ScreenHas("Lernkartei-Optionen")) << d->Dump();
    EXPECT_EQ(ReadBytes(data / "TEST.LRN"), std::string(kHistory) + "O\tretention\t0.80\nO\tnew-per-day\t0\n");
    // No new pairs a day, and nothing due the other way: nothing to learn there today.
    d->Press(tv::kbDown);
    d->Alt('s');
    EXPECT_TRUE(ScreenHas("Heute ist in dieser Richtung nichts mehr zu lernen.")) << d->Dump();
    d->Press(tv::kbEnter);
    EXPECT_TRUE(ScreenHas("Lernkartei"));
    EXPECT_TRUE(query::Run.RunIdle);
}

TEST_F(LearningScheduleTest, ForeignLinesAreReportedOnceAndSkipped) {
    WriteBytes(data / "TEST.LRN", std::string(kHistory) + "X\tunbekannt\nR\tgestern\t1\t3\tHaus\thouse\n");
    OpenStartDialog();
    EXPECT_TRUE(ScreenHas("Die Lernkartei TEST.LRN enthält 2 unbekannte Zeilen")) << d->Dump();
    EXPECT_TRUE(ScreenHas("(die erste in Zeile 8). Sie werden übergangen."));
    d->Press(tv::kbEnter);
    EXPECT_TRUE(ScreenHas("Deutsch - Englisch         2       2        4")) << d->Dump();
    d->Alt('f');
    d->Press(tv::kbEnter);
    EXPECT_FALSE(ScreenHas("unbekannte Zeile")) << d->Dump();
}

TEST_F(LearningScheduleTest, TheLearningProgress) {
    OpenStartDialog();
    d->Alt('f');
    // The cards by their intervals; the reviews of the days 01-05, 01-07 ... 01-10 (today),
    // the one of 01-07 graded "again"; four learning days in a row.
    EXPECT_PICTURE(d->Picture(tv::TRect(2, 1, 78, 24)), R"(
╔═[■]════════════════════════ Lernfortschritt ═════════════════════════════╗
║                                                                          ║
║  Deutsch - Englisch   neu     2   im Lernen     4   gefestigt     0      ║
║  ░░░░░░░░░░░░░░░░░▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒                      ║
║  Englisch - Deutsch   neu     5   im Lernen     1   gefestigt     0      ║
║  ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░▒▒▒▒▒▒▒▒                      ║
║  ░ neu    ▒ im Lernen (unter 21 Tagen)    █ gefestigt (ab 21 Tagen)      ║
║                                                                          ║
║  Wiederholungen an den letzten 30 Tagen (höchstens 1 an einem Tag):      ║
║                                                  █   █ █ █ █             ║
║                                                  █   █ █ █ █             ║
║                                                  █   █ █ █ █             ║
║                                                  █   █ █ █ █             ║
║  12.12.                                                 heute            ║
║                                                                          ║
║  Davon richtig beantwortet (ganze Höhe = alle), insgesamt 80 %:          ║
║                                                  █     █ █ █             ║
║                                                  █     █ █ █             ║
║                                                  █     █ █ █             ║
║  12.12.                                                 heute            ║
║  Lerntage in Folge: 4                                        Ok    ▄     ║
║                                                            ▀▀▀▀▀▀▀▀▀     ║
╚══════════════════════════════════════════════════════════════════════════╝)");
    // The shares and the bars in the chart colour, the texts in the dialog's.
    EXPECT_PICTURE(d->ColourMap(tv::TRect(5, 4, 55, 5), {{0x78, 'B'}, {0x70, '.'}}), R"(
BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB)");
    EXPECT_PICTURE(d->ColourMap(tv::TRect(50, 17, 64, 18), {{0x78, 'B'}, {0x70, '.'}}), R"(
...B.....B.B.B)");
    d->Press(tv::kbEnter);
    EXPECT_TRUE(ScreenHas("Fällig in den nächsten 14 Tagen:")) << "back in the start dialog";
}

TEST_F(LearningScheduleTest, AScheduleThatCannotBeWrittenIsReportedAndTheRunGoesOn) {
    std::filesystem::remove(data / "TEST.LRN");
    std::filesystem::create_directory(data / "TEST.LRN");
    StartRun(TKind::Standard);
    const int32_t asked = query::Run.CurrentRecord;
    Answer(Solution());
    d->Advance(500);  // the popup of the right answer
    ASSERT_TRUE(ScreenHas("Die Datei TEST.LRN lässt sich nicht schreiben:")) << d->Dump();
    EXPECT_TRUE(ScreenHas("Der Name gehört einem Verzeichnis."));
    d->Press(tv::kbEnter);
    EXPECT_FALSE(query::Run.RunIdle) << "the run goes on\n" << d->Dump();
    EXPECT_NE(query::Run.CurrentRecord, asked) << "with the next question";
    EXPECT_TRUE(std::filesystem::is_directory(data / "TEST.LRN"));
}

}  // namespace

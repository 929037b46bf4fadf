/*
 * Tests the schedule, a text log of learning events with tab-separated fields in NAME.LRN. Event
 * lines are made by small formatting functions and appended behind a signature line, and
 * ReplaySchedule rebuilds the review history and the options by going through the lines in order.
 * The first tests work on strings alone; those on ScheduleFileOnDisk check the file itself,
 * including one cut off in the middle of a line. Text in the log is UTF-8, while the formatting
 * functions are given terms in the program's own code page.
 */
#include "store/schedule_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/store/store_fixture.h"
#include "tv/cp437.h"

namespace {

using tv::operator""_cp;
using store::TStamp;

// Lists the grades of one pair in one direction, in the order the log keeps them. Direction is 1
// or 2 and becomes index 0 or 1. An unknown pair and a pair without reviews in that direction both
// give an empty list, so tests that must tell them apart ask Find directly.
std::vector<uint8_t> Grades(const store::TScheduleLog& log, const std::string& term, const std::string& counterpart,
                            int direction) {
    const store::TPairHistory* pair = log.Find(term, counterpart);
    if (pair == nullptr) return {};
    std::vector<uint8_t> grades;
    for (const store::TReview& r : pair->Reviews[direction - 1]) grades.push_back(r.Grade);
    return grades;
}

// The pairs the log holds reviews of.
size_t Known(const store::TScheduleLog& log) {
    size_t known = 0;
    // The sum is taken before the comparison, so a pair adds 1 or 0 however many reviews it has: 3
    // and 1 reviews still count as one pair.
    for (const store::TPairHistory& pair : log.Pairs) known += pair.Reviews[0].size() + pair.Reviews[1].size() > 0;
    return known;
}

TEST(ScheduleFile, StampsAndLearningDays) {
    struct TCase {
        const char* text;
        bool valid;
    };
    // The form is strict: 16 characters with fixed separators and two-digit fields. 2028 is a leap
    // year and 2027 is not, which decides the two dates of 29 February. "+027" has the right
    // length, so it takes a check for digits to refuse it.
    const TCase cases[] = {
        {"2027-01-05T10:31", true},  {"2028-02-29T00:00", true},   {"2027-02-29T10:00", false},
        {"2027-13-01T10:00", false}, {"2027-01-05T24:00", false},  {"2027-01-05T10:60", false},
        {"2027-01-05 10:31", false}, {"2027-01-05T10:3", false},   {"2027-1-05T10:31", false},
        {"+027-01-05T10:31", false}, {"2027-01-05T10:31Z", false}, {"", false},
    };
    for (const TCase& c : cases) {
        const auto stamp = store::ParseStamp(c.text);
        EXPECT_EQ(stamp.has_value(), c.valid) << c.text;
        if (stamp) {
            // A valid stamp has to come back as the very same text, so nothing is lost between
            // parsing and formatting.
            EXPECT_EQ(store::FormatStamp(*stamp), c.text);
        }
    }
    // A learning day starts at 04:00.
    EXPECT_EQ(store::FormatDay(store::LearningDay(*store::ParseStamp("2027-01-06T03:59"))), "2027-01-05");
    EXPECT_EQ(store::FormatDay(store::LearningDay(*store::ParseStamp("2027-01-06T04:00"))), "2027-01-06");
    EXPECT_EQ(store::FormatDay(store::LearningDay(*store::ParseStamp("2028-03-01T03:00"))), "2028-02-29");
    // Days are counted from 1970-01-01, which is day 0. Noon is used so that the 04:00 boundary
    // does not push it to the day before.
    EXPECT_EQ(store::LearningDay(*store::ParseStamp("1970-01-01T12:00")), 0);
}

TEST(ScheduleFile, LexomatNowStandsForTheClock) {
    ::setenv("LEXOMAT_NOW", "2027-01-05T10:00", 1);
    EXPECT_EQ(store::FormatStamp(store::NowStamp()), "2027-01-05T10:00");
    // A value that is no time is not taken.
    ::setenv("LEXOMAT_NOW", "morgen", 1);
    EXPECT_NE(store::FormatStamp(store::NowStamp()), "morgen");
    ::unsetenv("LEXOMAT_NOW");
}

TEST(ScheduleFile, ReplayReadsEveryEventFormAndSkipsForeignAndTornLines) {
    // The text is replayed from top to bottom, so later lines act on what earlier ones built up:
    // the M and D lines need the reviews above them, and a second value of an option replaces the
    // first.
    const std::string text =
        "# Lexomat Lernkartei 1\n"
        "R\t2027-01-05T10:31\t1\t3\tHaus\thouse\n"
        "R\t2027-01-05T10:32\t2\t1\tHaus\thouse\n"
        "R\t2027-01-05T10:33\t1\t4\tBaum\ttree\n"
        "R\t2027-01-05T10:34\t1\t2\tHund\tdog\n"
        "O\tretention\t0.85\n"
        "O\tnew-per-day\t5\n"
        // Foreign: an unknown event, a bad grade, a missing field, a bad date, an option out
        // of range, an empty line.
        "X\t2027-01-05T10:35\n"
        "R\t2027-01-05T10:35\t1\t5\tHaus\thouse\n"
        "R\t2027-01-05T10:35\t1\t3\tHaus\n"
        "D\t2027-02-30T10:00\tHaus\thouse\n"
        "O\tretention\t0.99\n"
        "\n"
        // Baum edited to Bäume: its history follows; Hund deleted.
        "M\t2027-01-06T09:00\tBaum\ttree\tBäume\ttrees\n"
        "D\t2027-01-06T09:01\tHund\tdog\n"
        "R\t2027-01-07T10:00\t1\t3\tBäume\ttrees\n"
        // A review after a move onto an existing history: the two join in time order.
        "R\t2027-01-04T10:00\t1\t1\tFisch\tfish\n"
        "M\t2027-01-07T11:00\tFisch\tfish\tBäume\ttrees\n"
        "O\tnew-per-day\t7\n"
        "R\t2027-01-08T10:00\t1\t3\tHaus\thou";  // torn: no line end
    const store::TScheduleLog log = store::ReplaySchedule(text);
    EXPECT_EQ(Grades(log, "Haus", "house", 1), (std::vector<uint8_t>{3}));
    EXPECT_EQ(Grades(log, "Haus", "house", 2), (std::vector<uint8_t>{1}));
    // Three histories end up here in order of time: Fisch's grade 1 of 4 January, Baum's 4 of 5
    // January, and the 3 given to Bäume itself on 7 January. Joining by order in the file would
    // put the 1 last.
    EXPECT_EQ(Grades(log, "Bäume", "trees", 1), (std::vector<uint8_t>{1, 4, 3}));
    EXPECT_EQ(log.Find("Baum", "tree"), nullptr);
    EXPECT_EQ(log.Find("Hund", "dog"), nullptr);
    EXPECT_EQ(log.Find("Fisch", "fish"), nullptr);
    // Haus and Bäume are left. The torn last line would otherwise have added a third pair, Haus
    // with "hou".
    EXPECT_EQ(Known(log), 2u);
    // The refused 0.99 leaves the earlier value standing.
    EXPECT_DOUBLE_EQ(log.Retention, 0.85);
    EXPECT_EQ(log.NewPerDay, 7);
    // The six are the unknown event, the grade 5, the missing field, 30 February, the retention of
    // 0.99 and the empty line. The torn line at the end is passed over without being counted.
    EXPECT_EQ(log.ForeignLines, 6u);
    // Lines count from 1 and include the signature: one signature, four reviews and two options
    // come before the X line.
    EXPECT_EQ(log.FirstForeignLine, 8u);
}

TEST(ScheduleFile, CarriageReturnsBeforeTheLineEndBelongToIt) {
    const store::TScheduleLog log = store::ReplaySchedule(
        "# Lexomat Lernkartei 1\r\nR\t2027-01-05T10:31\t1\t3\tHaus\thouse\r\r\nO\tretention\t0.85\r\n");
    // A carriage return left on the last field would make the counterpart "house\r", and this
    // lookup would then find nothing. The review line ends in two of them to show that more than
    // one is dropped.
    EXPECT_EQ(Grades(log, "Haus", "house", 1), (std::vector<uint8_t>{3}));
    EXPECT_DOUBLE_EQ(log.Retention, 0.85);
    EXPECT_EQ(log.ForeignLines, 0u);
}

TEST(ScheduleFile, ReplayOfAnotherFileIsAllForeign) {
    const store::TScheduleLog log = store::ReplaySchedule("Haus\thouse\nBaum\ttree\n");
    EXPECT_EQ(Known(log), 0u);
    // Without the signature neither line is an event, so both count as foreign and the options
    // keep their defaults.
    EXPECT_EQ(log.ForeignLines, 2u);
    EXPECT_EQ(log.FirstForeignLine, 1u);
    EXPECT_DOUBLE_EQ(log.Retention, store::kDefaultRetention);
    EXPECT_EQ(log.NewPerDay, store::kDefaultNewPerDay);
}

// GoogleTest wants one fixture class per suite, so the tests that need a directory cannot share
// the name ScheduleFile with the plain TEST cases.
class ScheduleFileOnDisk : public StoreTest {};

TEST_F(ScheduleFileOnDisk, EventLinesAreTrimmedUtf8AndAppendedBehindTheSignature) {
    const TStamp time = *store::ParseStamp("2027-01-05T10:31");
    // A set without a schedule keeps none: edits write nothing until a first answer.
    EXPECT_FALSE(store::AppendSchedule(dir.Path(), "TEST", store::DroppedLine(time, "Haus", "house"), false));
    EXPECT_FALSE(store::FindSchedule(dir.Path(), "TEST"));

    // This first answer creates the file, and the signature is written along with it. The blanks
    // around both terms are there to be trimmed.
    ASSERT_TRUE(store::AppendSchedule(dir.Path(), "TEST", store::ReviewLine(time, 1, 3, " Bär  "_cp, "bear "), true));
    // One call may carry several event lines. False is enough now, since the file exists, and the
    // signature is not repeated.
    ASSERT_TRUE(store::AppendSchedule(dir.Path(), "TEST",
                                      store::MovedLine(time, "Bär"_cp, "bear", "Bären"_cp, "bears") +
                                          store::DroppedLine(time, "Öl"_cp, "oil") + store::RetentionLine(0.9) +
                                          store::NewPerDayLine(15),
                                      false));
    EXPECT_EQ(ReadBytes(dir / "TEST.LRN"),
              "# Lexomat Lernkartei 1\n"
              "R\t2027-01-05T10:31\t1\t3\tBär\tbear\n"
              "M\t2027-01-05T10:31\tBär\tbear\tBären\tbears\n"
              "D\t2027-01-05T10:31\tÖl\toil\n"
              "O\tretention\t0.90\n"
              "O\tnew-per-day\t15\n");
}

TEST_F(ScheduleFileOnDisk, AnAppendCutsATornLineSoItSwallowsNoEvent) {
    const TStamp time = *store::ParseStamp("2027-01-05T10:31");
    const std::string kept = "# Lexomat Lernkartei 1\nR\t2027-01-05T10:00\t1\t3\tHaus\thouse\n";
    // The last line breaks off in the middle of its time and has no line end. An event appended
    // straight behind it would run into it, and both would be lost as one foreign line.
    WriteBytes(dir / "test.lrn", kept + "R\t2027-01-05T10:1");
    ASSERT_TRUE(store::AppendSchedule(dir.Path(), "TEST", store::ReviewLine(time, 2, 4, "Haus", "house"), true));
    // The file found whatever its case, its torn line gone, the new event whole.
    EXPECT_EQ(ReadBytes(dir / "test.lrn"), kept + "R\t2027-01-05T10:31\t2\t4\tHaus\thouse\n");
    // Reading has to find the lower-case name too. No foreign line shows that nothing of the torn
    // one is left.
    const store::TScheduleLog log = store::ReadSchedule(dir.Path(), "TEST");
    EXPECT_EQ(log.ForeignLines, 0u);
    EXPECT_EQ(Grades(log, "Haus", "house", 2), (std::vector<uint8_t>{4}));

    // A file torn within its signature line gets the signature again.
    WriteBytes(dir / "test.lrn", "# Lexomat Lern");
    ASSERT_TRUE(store::AppendSchedule(dir.Path(), "TEST", store::NewPerDayLine(3), true));
    EXPECT_EQ(ReadBytes(dir / "test.lrn"), "# Lexomat Lernkartei 1\nO\tnew-per-day\t3\n");
}

TEST(ScheduleFile, ReviewLinesOfAHistoryReplayToTheSameHistory) {
    const store::TScheduleLog log = store::ReplaySchedule(
        "# Lexomat Lernkartei 1\n"
        "R\t2027-01-05T10:31\t1\t3\tHaus\thouse\n"
        "R\t2027-01-03T10:31\t2\t2\tBaum\ttree\n"
        "M\t2027-01-06T10:00\tHaus\thouse\tHäuser\thouses\n");
    // Reviews come out sorted by time over all pairs, so Baum of 3 January precedes the review of
    // 5 January although the log had them the other way round. The move is folded in: the review
    // already bears the new terms, and no M line is needed. The signature is not part of the
    // result.
    EXPECT_EQ(store::ReviewLinesOf(log),
              "R\t2027-01-03T10:31\t2\t2\tBaum\ttree\n"
              "R\t2027-01-05T10:31\t1\t3\tHäuser\thouses\n");
}

}  // namespace

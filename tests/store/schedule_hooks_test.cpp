// The learning schedule NAME.LRN follows its set through the file commands and the record
// changes: renamed, copied, erased and linked with it, M and D events for edited and deleted
// records.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "store/link.h"
#include "store/schedule_file.h"
#include "store/vocab_files.h"
#include "tests/store/store_fixture.h"
#include "tv/cp437.h"

namespace {

namespace fs = std::filesystem;
using tv::operator""_cp;

const std::string kSignature = "# Lexomat Lernkartei 1\n";

// Builds one answer line of a schedule: R, time, direction, grade and the two terms, parted by
// tabs and closed by a newline. The tests compare whole files byte for byte, so the order of the
// fields matters.
std::string Review(const char* time, const char* dir, const char* grade, const char* term, const char* counterpart) {
    return std::string("R\t") + time + "\t" + dir + "\t" + grade + "\t" + term + "\t" + counterpart + "\n";
}

class ScheduleHooksTest : public StoreTest {
protected:
    // The clock stands still, so an M or D line written during a test carries exactly
    // 2027-01-06T10:00 and can be expected literally.
    const TFixedNow now{"2027-01-06T10:00"};

    // A set of 5-wide records "<letter><i>" with its description.
    void Set(const std::string& in, const std::string& name, int count) {
        std::string dat;
        for (int i = 1; i <= count; ++i) {
            std::string half = name.substr(0, 1) + std::to_string(i);
            // Pads to the term length that the description names: "T1" becomes "T1" and three
            // blanks, and two such halves make a record of 10 bytes. Both halves are equal, so the
            // pair reads as T1/T1 once trimmed. Sets whose names start with the same letter get
            // the same terms.
            half.resize(5, ' ');
            dat += half + half;
        }
        WriteBytes(in + name + ".DAT", dat);
        WriteBytes(in + name + ".INF", std::to_string(count) + "\r\nEnglisch\r\n5\r\n");
    }

    TScratchDir target;
};

TEST_F(ScheduleHooksTest, RenameCopyAndEraseTakeTheScheduleAlong) {
    const std::string schedule = kSignature + Review("2027-01-05T10:00", "1", "3", "T1", "T1");
    Set(dir.Path(), "TEST", 1);
    // The schedule is laid in lower case beside TEST.DAT: the rename has to find it in any case,
    // and the result takes the spelling of the new name.
    WriteBytes(dir / "test.lrn", schedule);

    store::RenameSet(dir.Path(), "TEST", "NEU");
    EXPECT_FALSE(fs::exists(dir / "test.lrn"));
    EXPECT_EQ(ReadBytes(dir / "NEU.LRN"), schedule);
    // A set without a schedule takes none over from a stray file of its new name.
    Set(dir.Path(), "LEER", 1);
    WriteBytes(dir / "ANDERS.LRN", "alt\n");
    store::RenameSet(dir.Path(), "LEER", "ANDERS");
    EXPECT_FALSE(fs::exists(dir / "ANDERS.LRN"));

    // A stray schedule of the target's name gives way to the source's.
    WriteBytes(target / "KOPIE.LRN", "alt\n");
    EXPECT_FALSE(store::CopySet(dir.Path(), "NEU", target.Path(), "KOPIE"));
    EXPECT_EQ(ReadBytes(target / "KOPIE.LRN"), schedule);
    // A copy leaves the schedule of the source where it was, unlike the rename above.
    EXPECT_EQ(ReadBytes(dir / "NEU.LRN"), schedule);

    // A source without a schedule gives a copy without one.
    Set(dir.Path(), "OHNE", 1);
    WriteBytes(target / "LEER.LRN", "alt\n");
    EXPECT_FALSE(store::CopySet(dir.Path(), "OHNE", target.Path(), "LEER"));
    EXPECT_FALSE(fs::exists(target / "LEER.LRN"));

    store::EraseSet(dir.Path(), "NEU");
    EXPECT_FALSE(fs::exists(dir / "NEU.LRN"));
    EXPECT_TRUE(fs::exists(target / "KOPIE.LRN"));
}

TEST_F(ScheduleHooksTest, ALinkTakesTheFirstScheduleAndTheReviewsOfTheSecond) {
    // The second file's events replay to T1 moved onto "Tier": its reviews come under the
    // new name, its M and D events are not carried over.
    const std::string first = kSignature + Review("2027-01-05T10:00", "1", "3", "A1", "A1");
    // Replayed in order, the review of T1/T1 ends up under Tier/animal. The D line names A1/A1, a
    // pair that the first set has too: copied as it stands behind the first schedule, it would
    // drop the review of A1 there.
    const std::string second = kSignature + Review("2027-01-04T10:00", "2", "1", "T1", "T1") +
                               "M\t2027-01-04T11:00\tT1\tT1\tTier\tanimal\n" + "D\t2027-01-04T12:00\tA1\tA1\n";
    // Time, direction and grade stay as they were answered; only the two terms are replaced by
    // those after the move.
    const std::string secondReviews = Review("2027-01-04T10:00", "2", "1", "Tier", "animal");
    struct TCase {
        const char* label;
        bool firstHasSchedule, secondHasSchedule;
        const char* newName;
        std::string expected;  // empty: no NEU.LRN
    };
    // The last two cases write the link over one of its own sources, so both schedules must have
    // been read before either is replaced. Even onto the second, the result begins with the first
    // schedule. With only a second schedule the result needs a signature line of its own, as just
    // the reviews are taken from there.
    const TCase cases[] = {
        {"both, a new name", true, true, "NEU", first + secondReviews},
        {"only the second", false, true, "NEU", kSignature + secondReviews},
        {"only the first", true, false, "NEU", first},
        {"neither", false, false, "NEU", ""},
        {"onto the first", true, true, "ALPHA", first + secondReviews},
        {"onto the second", true, true, "TEST", first + secondReviews},
    };
    for (const TCase& c : cases) {
        // Each case starts in an empty directory; a NEU.LRN or an overwritten source from the case
        // before would otherwise decide the result.
        fs::remove_all(dir.Path());
        fs::create_directories(dir.Path());
        Set(dir.Path(), "ALPHA", 2);
        Set(dir.Path(), "TEST", 1);
        if (c.firstHasSchedule) WriteBytes(dir / "ALPHA.LRN", first);
        if (c.secondHasSchedule) WriteBytes(dir / "TEST.LRN", second);
        // The counts 2 and 1 and the term length 5 repeat what Set wrote above, since the link is
        // given the descriptions by its caller.
        store::WriteLink(
            {dir.Path(), {2, "Englisch", 5, "ALPHA"}}, {dir.Path(), {1, "Englisch", 5, "TEST"}}, c.newName,
            [](uint32_t) {}, [](uint64_t) { return true; });
        const std::string path = dir / (std::string(c.newName) + ".LRN");
        // An empty expectation asks for no file at all; a schedule of zero bytes would fail here.
        if (c.expected.empty()) {
            EXPECT_FALSE(fs::exists(path)) << c.label;
        } else {
            EXPECT_EQ(ReadBytes(path), c.expected) << c.label;
        }
    }
}

TEST_F(ScheduleHooksTest, EditsAndDeletionsWriteMovesAndDropsUnlessAnEqualRecordStays) {
    // Haus/house is stored twice, so one of the two can be edited or deleted while an equal record
    // stays.
    Append({{"Haus", "house", ""}, {"Baum", "tree", ""}, {"Haus", "house", ""}});
    // Without a schedule nothing is written.
    store::NoteRecordMoved("Baum", "tree", "Bäume"_cp, "trees");
    EXPECT_FALSE(store::FindSchedule(dir.Path(), "TEST"));

    WriteBytes(dir / "TEST.LRN", kSignature);
    store::NoteRecordMoved("Baum", "tree", "Baum ", " tree");    // trimmed, the same pair
    store::NoteRecordMoved("Haus", "house", "Hütte"_cp, "hut");  // record 3 keeps the history
    // The set on disk still has Haus/house, so a D line here would take the history from a record
    // that is still being learned.
    store::NoteRecordDropped("Haus", "house");
    EXPECT_EQ(ReadBytes(dir / "TEST.LRN"), kSignature);

    // Record 2 edited on disk, then noted; then deleted.
    OpenAll();
    // The edit reaches the disk before it is noted: the note looks for an equal record in the set,
    // and by then no Baum/tree may be left there.
    store::StoreRecord(std::string("Bäume"_cp), "trees", "", 2);
    CloseAll();
    store::NoteRecordMoved("Baum", "tree", "Bäume"_cp, "trees");
    // Birke/birch was never stored here. A drop needs no record to be present, only that no equal
    // one stays.
    store::NoteRecordDropped("Birke", "birch");
    EXPECT_EQ(ReadBytes(dir / "TEST.LRN"),
              kSignature + "M\t2027-01-06T10:00\tBaum\ttree\tBäume\ttrees\n" + "D\t2027-01-06T10:00\tBirke\tbirch\n");
}

TEST_F(ScheduleHooksTest, SwappedHalvesTakeEachAnswerIntoTheOtherDirection) {
    Append({{"Haus", "house", ""}});
    const std::string before = kSignature + Review("2027-01-04T10:00", "1", "3", "Haus", "house") +
                               Review("2027-01-05T10:00", "2", "1", "Haus", "house");
    WriteBytes(dir / "TEST.LRN", before);
    OpenAll();
    store::StoreRecord("house", "Haus", "", 1);
    CloseAll();
    store::NoteRecordMoved("Haus", "house", "house", "Haus");
    // A swap is not written as an M line. The old pair is dropped and its reviews are written
    // again under the new one with the direction turned: direction 1 with grade 3 becomes
    // direction 2 with grade 3, at the same time. The lines already in the file stay untouched.
    EXPECT_EQ(ReadBytes(dir / "TEST.LRN"), before + "D\t2027-01-06T10:00\tHaus\thouse\n" +
                                               Review("2027-01-04T10:00", "2", "3", "house", "Haus") +
                                               Review("2027-01-05T10:00", "1", "1", "house", "Haus"));
    const store::TScheduleLog log = store::ReadSchedule(dir.Path(), "TEST");
    EXPECT_EQ(log.Find("Haus", "house"), nullptr);
    ASSERT_NE(log.Find("house", "Haus"), nullptr);
    // After the swap one review lies in each direction, so this list has one entry. Had only one
    // of the two been turned, both would share a direction and the size would be 2 or 0.
    EXPECT_EQ(log.Find("house", "Haus")->Reviews[1].size(), 1u);
}

TEST_F(ScheduleHooksTest, CutTermsMoveEachPairOnce) {
    Append({{"Haus", "house", ""}});
    WriteBytes(dir / "TEST.LRN", kSignature);
    // The second entry repeats the first and the third changes nothing, so a single M line is left
    // of the three. No Apfelbaum is in the set, so no equal record holds the move back.
    store::NoteRecordsMoved({{"Apfelbaum", "apple", "Apfel", "apple"},
                             {"Apfelbaum", "apple", "Apfel", "apple"},
                             {"Haus", "house", "Haus", "house"}});
    EXPECT_EQ(ReadBytes(dir / "TEST.LRN"), kSignature + "M\t2027-01-06T10:00\tApfelbaum\tapple\tApfel\tapple\n");
}

}  // namespace

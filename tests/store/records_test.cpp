/*
 * Tests the record operations of the store on real files: reading, storing and deleting records,
 * the hit list of record numbers, and the removal of adjacent duplicates. Append fills a set, the
 * operation runs on the open handles in State, and the files are then compared byte for byte.
 * Deletion keeps the files dense by moving the last record, and likewise the last context line,
 * into the gap, so a test that deletes has to follow which number now belongs to whom. The later
 * tests feed damaged files and expect TDamagedFile.
 */
#include "tests/store/store_fixture.h"
#include "tv/cp437.h"

namespace {

using store::State;
using tv::operator""_cp;

// Stored as a context text, this marker clears the record's line, whereas an empty text leaves the
// line as it is.
const std::string kClear("°∙·"_cp);

TEST_F(StoreTest, RecordsAreTwoBlankFilledHalves) {
    Append({{"Haus", "house", ""}, {"", "", ""}, {"Katze", "cat", ""}});
    // With term length 5 a record takes 10 bytes. "Haus" gets one blank and "house" fills its
    // half, so the two terms are told apart by position alone. The empty entry is a record of 10
    // blanks and keeps its number.
    EXPECT_EQ(ReadBytes(dir / "TEST.DAT"), "Haus house          Katzecat  ");
    EXPECT_FALSE(Exists(dir / "TEST.IDX"));
    EXPECT_FALSE(Exists(dir / "TEST.KON"));

    store::OpenDatFile();
    store::ReadRecord(2);
    EXPECT_EQ(State.FirstTerm, "");
    EXPECT_EQ(State.SecondTerm, "");
    store::ReadRecord(3);
    EXPECT_EQ(State.RecordBuffer, "Katzecat  ");
    EXPECT_EQ(State.SecondTerm, "cat");
    store::CloseDatFile();
}

TEST_F(StoreTest, ReadRecordTrimsBothSidesOfEachHalf) {
    // The halves are "  ab " and " c d ". Blanks at both ends go, but the one inside "c d" belongs
    // to the term.
    WriteBytes(dir / "TEST.DAT", "  ab  c d ");
    State.CurrentFile.RecordCount = 1;
    store::OpenDatFile();
    store::ReadRecord(1);
    EXPECT_EQ(State.FirstTerm, "ab");
    EXPECT_EQ(State.SecondTerm, "c d");
}

TEST_F(StoreTest, FileSizesFollowCountAndTermLength) {
    NewFile("TEST", 30);
    std::vector<TEntry> entries;
    for (int i = 0; i < 10; ++i) {
        entries.push_back({"Wort" + std::to_string(i), "word", i == 4 ? "Satz" : ""});
    }
    Append(entries);
    // Ten records of two halves with 30 bytes each make 600. The context line does not count here,
    // as it lies in NAME.KON.
    EXPECT_EQ(ReadBytes(dir / "TEST.DAT").size(), 600u);
    EXPECT_EQ(IndexEntries(), (std::vector<int>{0, 0, 0, 0, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(ReadBytes(dir / "TEST.KON"), KonRecord("Satz"));
}

TEST_F(StoreTest, FirstContextLineCreatesTheContextFiles) {
    // The third record's text is blanks only, which counts as no line, so these five records do
    // not bring the context files into being.
    Append({{"a", "1", ""}, {"b", "2", ""}, {"c", "3", "   "}, {"d", "4", ""}, {"e", "5", ""}});
    EXPECT_FALSE(Exists(dir / "TEST.IDX"));
    Append({{"f", "6", "sechs  "}});
    EXPECT_TRUE(State.HasContext);
    // The first line arrives with record 6, and the five records before it have to get their zero
    // entries at that moment, or the entry 1 would stand for record 1.
    EXPECT_EQ(IndexEntries(), (std::vector<int>{0, 0, 0, 0, 0, 1}));
    // The line keeps its typed length; the rest of the record is blanks.
    EXPECT_EQ(ReadBytes(dir / "TEST.KON"), KonRecord("sechs  "));
    Append({{"g", "7", ""}, {"h", "8", std::string(200, 'x')}});
    EXPECT_EQ(IndexEntries(), (std::vector<int>{0, 0, 0, 0, 0, 1, 0, 2}));
    // The first 181 bytes are the record of "sechs  ". The 200 characters typed for record 8 are
    // cut to the 180 that a record holds.
    EXPECT_EQ(ReadBytes(dir / "TEST.KON").substr(181), KonRecord(std::string(180, 'x')));
    EXPECT_EQ(ContextLines(), (std::vector<std::string>{"", "", "", "", "", "sechs", "", std::string(180, 'x')}));
}

TEST_F(StoreTest, EditingAContextLine) {
    Append({{"a", "1", "eins"}, {"b", "2", ""}, {"c", "3", "drei"}, {"d", "4", ""}});
    const auto idx = IndexEntries();
    ASSERT_EQ(idx, (std::vector<int>{1, 0, 2, 0}));
    OpenAll();
    store::StoreRecord("C", "III", "", 3);           // empty: the line stays
    store::StoreRecord("c", "3", kClear + "  ", 3);  // the marker clears it
    store::StoreRecord("b", "2", "zwei", 2);         // a record without a line gets one
    store::StoreRecord("a", "1", "EINS", 1);         // a line is overwritten in place
    CloseAll();
    // Record 3 keeps entry 2 although its line was cleared: the line is overwritten with blanks
    // and not taken out, so no other line has to move. The new line of record 2 goes to the end as
    // number 3, and record 1 keeps number 1.
    EXPECT_EQ(IndexEntries(), (std::vector<int>{1, 3, 2, 0}));
    EXPECT_EQ(ReadBytes(dir / "TEST.KON"), KonRecord("EINS") + KonRecord("   ") + KonRecord("zwei"));
    // Record 3 owns a blank line and record 4 owns none, yet both read as empty. The index above
    // is what tells them apart.
    EXPECT_EQ(ContextLines(), (std::vector<std::string>{"EINS", "zwei", "", ""}));
    EXPECT_EQ(FirstTerms(), (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST_F(StoreTest, EditingWithoutContextFilesCreatesThem) {
    Append({{"a", "1", ""}, {"b", "2", ""}});
    OpenAll();
    store::StoreRecord("b", "2", "zwei", 2);
    CloseAll();
    EXPECT_EQ(IndexEntries(), (std::vector<int>{0, 1}));
    EXPECT_EQ(ContextLines(), (std::vector<std::string>{"", "zwei"}));
}

TEST_F(StoreTest, DeletingWithoutContextFiles) {
    Append({{"a", "1", ""}, {"b", "2", ""}, {"c", "3", ""}});
    OpenAll();
    store::DeleteRecord(1);
    CloseAll();
    // Record 3 takes the place of record 1 and the file shrinks to 20 bytes, so the order of the
    // records is not kept.
    EXPECT_EQ(ReadBytes(dir / "TEST.DAT"), "c    3    b    2    ");
    EXPECT_EQ(State.CurrentFile.RecordCount, 2);
    // The description is the caller's to rewrite.
    EXPECT_EQ(ReadBytes(dir / "TEST.INF"), "0\r\nEnglisch\r\n5\r\n");
}

TEST_F(StoreTest, DeletingTheLastRecordTruncatesItsLine) {
    Append({{"a", "1", "eins"}, {"b", "2", ""}, {"c", "3", "drei"}});
    OpenAll();
    store::DeleteRecord(3);
    CloseAll();
    EXPECT_EQ(ReadBytes(dir / "TEST.DAT"), "a    1    b    2    ");
    // The deleted record is the last one and owns the last line, so nothing moves and the three
    // files just lose their ends.
    EXPECT_EQ(IndexEntries(), (std::vector<int>{1, 0}));
    EXPECT_EQ(ReadBytes(dir / "TEST.KON"), KonRecord("eins"));
}

TEST_F(StoreTest, DeletingMovesTheLastRecordAndItsLine) {
    Append({{"a", "1", ""}, {"b", "2", "zwei"}, {"c", "3", "drei"}, {"d", "4", ""}, {"e", "5", "fuenf"}});
    ASSERT_EQ(IndexEntries(), (std::vector<int>{0, 1, 2, 0, 3}));
    OpenAll();
    store::DeleteRecord(2);
    CloseAll();
    EXPECT_EQ(FirstTerms(), (std::vector<std::string>{"a", "e", "c", "d"}));
    EXPECT_EQ(IndexEntries(), (std::vector<int>{0, 1, 2, 0}));
    EXPECT_EQ(ReadBytes(dir / "TEST.KON"), KonRecord("fuenf") + KonRecord("drei"));
    EXPECT_EQ(ReadBytes(dir / "TEST.DAT").size(), 40u);
}

TEST_F(StoreTest, DeletingAnotherLineFindsItsOwner) {
    // The last line (3) belongs to record 1, not to the last record.
    Append({{"a", "1", ""}, {"b", "2", "zwei"}, {"c", "3", "drei"}, {"d", "4", ""}});
    OpenAll();
    // This late line gets number 3, so the index reads {3, 1, 2, 0} before the deletion.
    store::StoreRecord("a", "1", "eins", 1);
    store::DeleteRecord(2);
    CloseAll();
    EXPECT_EQ(FirstTerms(), (std::vector<std::string>{"a", "d", "c"}));
    EXPECT_EQ(IndexEntries(), (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(ContextLines(), (std::vector<std::string>{"eins", "", "drei"}));
}

TEST_F(StoreTest, DeletingTheOnlyLineErasesTheContextFiles) {
    Append({{"a", "1", ""}, {"b", "2", "zwei"}, {"c", "3", ""}});
    OpenAll();
    store::DeleteRecord(2);
    // With its only line gone the set drops both context files at once, even though they were
    // open. HasContext must change with them, as later calls go by it.
    EXPECT_FALSE(State.HasContext);
    EXPECT_FALSE(State.IdxFile.IsOpen());
    CloseAll();
    EXPECT_FALSE(Exists(dir / "TEST.IDX"));
    EXPECT_FALSE(Exists(dir / "TEST.KON"));
    EXPECT_EQ(FirstTerms(), (std::vector<std::string>{"a", "c"}));
}

// Deletes by place in the hit list instead of by record number. The result is as if the list's
// last entry filled the gap and the entry naming the moved last record were then renumbered. {2,
// 4, 6} with place 1 deletes record 2: 6 fills the gap, giving {6, 4}, and as record 6 is now
// record 2 the list ends as {2, 4}.
TEST_F(StoreTest, DeletingThroughTheHitListKeepsItNamingExistingRecords) {
    struct TCase {
        std::vector<int32_t> list;
        int32_t position;
        std::vector<int32_t> expected;
    };
    const TCase cases[] = {
        {{2, 4, 6}, 1, {2, 4}},  // the moved record 6 is now record 2
        {{6, 2, 4}, 3, {4, 2}},  // record 6 stands earlier in the list
        {{3, 6}, 2, {3}},        // the last record itself goes
        {{1, 3}, 1, {3}},        // record 6 is not in the list
    };
    for (const auto& c : cases) {
        NewFile("TEST", 5);
        Append({{"1", "", ""}, {"2", "", ""}, {"3", "", ""}, {"4", "", ""}, {"5", "", ""}, {"6", "", ""}});
        store::OpenDatFile();
        store::CreatePositionList();
        for (uint32_t i = 0; i < c.list.size(); ++i) {
            store::WritePosition(i + 1, c.list[i]);
        }
        // DeleteRecord takes the count by pointer and lowers it, so the loop below runs over the
        // shortened list.
        auto listCount = static_cast<uint16_t>(c.list.size());
        store::DeleteRecord(c.position, &listCount);

        std::vector<int32_t> list;
        std::vector<std::string> shown;
        for (uint32_t i = 1; i <= listCount; ++i) {
            list.push_back(store::ReadPosition(i));
            // ReadRecord throws for a number past the five records left, so an entry that still
            // named record 6 would end the test here.
            store::ReadRecord(list.back());
            shown.push_back(store::State.FirstTerm);
        }
        EXPECT_EQ(list, c.expected) << "position " << c.position;
        EXPECT_EQ(State.CurrentFile.RecordCount, 5);
        store::DropPositionList();
        store::CloseDatFile();
        EXPECT_FALSE(Exists(dir / "TEST.$$$"));
    }
}

TEST_F(StoreTest, PositionListIsLittleEndianLongs) {
    store::CreatePositionList();
    store::WritePosition(1, 3);
    store::WritePosition(2, 0x01020304);
    EXPECT_EQ(store::PositionCount(), 2u);
    EXPECT_EQ(store::ReadPosition(2), 0x01020304);
    State.PositionList.Close();
    // An entry takes four bytes, low byte first, so 3 is 03 00 00 00. Positions count from 1, and
    // position 2 therefore starts at byte 4.
    EXPECT_EQ(ReadBytes(dir / "TEST.$$$"), std::string("\x03\0\0\0\x04\x03\x02\x01", 8));
}

// The pairs are compared from the end of the file towards its start, and the later copy of an
// equal pair is deleted. In {A, A, B, A} the first pair matches last: record 2 goes, the closing A
// moves into its place, and {A, A, B} remains with a new pair that this run does not look at
// again. In {A, A, A} records 3 and 2 go in turn.
TEST_F(StoreTest, RemovingAdjacentDuplicates) {
    struct TCase {
        std::vector<std::string> terms;
        uint16_t removed;
        std::vector<std::string> result;
    };
    const TCase cases[] = {
        {{"A", "A", "B", "A"}, 1, {"A", "A", "B"}}, {{"A", "A", "B"}, 1, {"A", "B"}},
        {{"A", "B", "A"}, 0, {"A", "B", "A"}},      {{"A", "A", "A"}, 2, {"A"}},
        {{"Haus", "haus"}, 0, {"Haus", "haus"}},
    };
    for (const auto& c : cases) {
        NewFile("TEST", 5);
        std::vector<TEntry> entries;
        for (const auto& term : c.terms) {
            entries.push_back({term, "x", ""});
        }
        Append(entries);
        EXPECT_EQ(store::RemoveAdjacentDuplicates(), c.removed);
        EXPECT_FALSE(State.DatFile.IsOpen());
        EXPECT_EQ(FirstTerms(), c.result);
    }
}

TEST_F(StoreTest, DuplicateRemovalDropsTheLaterCopysLine) {
    // The first two records count as duplicates although their context lines differ, so the
    // comparison covers the two terms alone.
    Append({{"A", "x", ""}, {"A", "x", "spaeter"}, {"B", "y", "bleibt"}});
    EXPECT_EQ(store::RemoveAdjacentDuplicates(), 1);
    // The earlier copy does not inherit "spaeter". B moves from place 3 to 2, and its line from
    // slot 2 to 1.
    EXPECT_EQ(ContextLines(), (std::vector<std::string>{"", "bleibt"}));
    EXPECT_EQ(ReadBytes(dir / "TEST.KON"), KonRecord("bleibt"));
    EXPECT_FALSE(State.IdxFile.IsOpen());
}

TEST_F(StoreTest, DuplicateRemovalOfOneRecordOpensNothing) {
    State.CurrentFile.RecordCount = 1;
    // One record has no neighbour to compare with. With NAME.DAT gone, an attempt to open it would
    // show up as an exception.
    std::filesystem::remove(dir / "TEST.DAT");
    EXPECT_EQ(store::RemoveAdjacentDuplicates(), 0);
}

TEST_F(StoreTest, DuplicateRemovalReportsStepsAboveFiftyRecords) {
    std::vector<TEntry> entries;
    for (int i = 0; i < 53; ++i) {
        // 53 records make 52 neighbouring pairs. The equal pair stands at the start because that
        // is where the run arrives last.
        entries.push_back({i < 2 ? "same" : std::to_string(i), "", ""});
    }
    Append(entries);
    std::vector<uint32_t> steps;
    // 52 steps; the last one, on records 1 and 2, runs with 53 records still there.
    EXPECT_EQ(store::RemoveAdjacentDuplicates([&](uint32_t step) { steps.push_back(step); }), 1);
    ASSERT_EQ(steps.size(), 52u);
    EXPECT_EQ(steps.front(), 1u);
    EXPECT_EQ(steps.back(), 52u);
}

TEST_F(StoreTest, RecordNumbersOutsideTheFileAreDamage) {
    Append({{"a", "1", ""}, {"b", "2", ""}});
    OpenAll();
    // Valid numbers run from 1 to the record count, here 1 and 2, and the calls below try both
    // sides of that range.
    EXPECT_THROW(store::ReadRecord(0), store::TDamagedFile);
    EXPECT_THROW(store::ReadRecord(3), store::TDamagedFile);
    EXPECT_THROW(store::StoreRecord("x", "y", "", 3), store::TDamagedFile);
    EXPECT_THROW(store::DeleteRecord(5), store::TDamagedFile);
    // A description that counts more records than NAME.DAT holds.
    State.CurrentFile.RecordCount = 3;
    EXPECT_THROW(store::ReadRecord(3), store::TDamagedFile);
    // Deleting record 1 means moving record 3 into its place, but NAME.DAT ends after 20 bytes.
    // The missing record has to be noticed before anything is overwritten, which the comparison at
    // the end confirms.
    EXPECT_THROW(store::DeleteRecord(1), store::TDamagedFile);
    CloseAll();
    EXPECT_EQ(ReadBytes(dir / "TEST.DAT"), "a    1    b    2    ");
}

TEST_F(StoreTest, IndexEntryPastTheContextLinesIsDamage) {
    Append({{"a", "1", "eins"}, {"b", "2", ""}, {"c", "3", ""}});
    // The entries are 1, 7 and 0, while NAME.KON holds a single line, so record 2 points past its
    // end.
    WriteBytes(dir / "TEST.IDX", std::string("\x01\0\x07\0\0\0", 6));
    const std::string before = ReadBytes(dir / "TEST.DAT");
    OpenAll();
    EXPECT_EQ(store::ReadContextLine(1), "eins");
    EXPECT_THROW(store::ReadContextLine(2), store::TDamagedFile);
    EXPECT_THROW(store::StoreRecord("b", "2", "zwei", 2), store::TDamagedFile);
    EXPECT_THROW(store::DeleteRecord(2), store::TDamagedFile);
    CloseAll();
    EXPECT_EQ(IndexEntries(), (std::vector<int>{1, 7, 0}));
    EXPECT_EQ(ReadBytes(dir / "TEST.KON"), KonRecord("eins"));
    EXPECT_EQ(State.CurrentFile.RecordCount, 3);
    EXPECT_EQ(ReadBytes(dir / "TEST.DAT").substr(0, 10), before.substr(0, 10));
}

TEST_F(StoreTest, DamagedHitListIsReported) {
    Append({{"a", "1", ""}, {"b", "2", ""}});
    store::OpenDatFile();
    store::CreatePositionList();
    store::WritePosition(1, 9);
    uint16_t listCount = 1;
    // The entry names record 9 of a set of two. The call after it asks for place 2 in a list of
    // one entry. Neither may lower the record count.
    EXPECT_THROW(store::DeleteRecord(1, &listCount), store::TDamagedFile);
    EXPECT_THROW(store::DeleteRecord(2, &listCount), store::TDamagedFile);
    EXPECT_EQ(State.CurrentFile.RecordCount, 2);
}

TEST_F(StoreTest, HitListShorterThanItsCountIsReportedBeforeAnyChange) {
    Append({{"a", "1", "eins"}, {"b", "2", ""}, {"c", "3", "drei"}});
    const std::string dat = ReadBytes(dir / "TEST.DAT");
    OpenAll();
    store::CreatePositionList();
    store::WritePosition(1, 1);
    // The caller claims two entries while the list file holds one. Place 1 itself is readable, so
    // the shortfall must be found by checking the list before records, index or lines are touched.
    uint16_t listCount = 2;
    EXPECT_THROW(store::DeleteRecord(1, &listCount), store::TDamagedFile);
    store::DropPositionList();
    CloseAll();
    EXPECT_EQ(State.CurrentFile.RecordCount, 3);
    EXPECT_EQ(ReadBytes(dir / "TEST.DAT"), dat);
    EXPECT_EQ(IndexEntries(), (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(ReadBytes(dir / "TEST.KON"), KonRecord("eins") + KonRecord("drei"));
}

}  // namespace

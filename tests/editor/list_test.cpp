/*
 * Exercises the editor's list operations on real file sets: the count text, deleting through the
 * list, loading an entry, appending to a set that is not open, and saving the list as a new set.
 * The tests share the globals Editor and store::State; a hit list is a position list in the store
 * plus HitListActive and ListCount, which have to agree. A test opens the set, lays a hit list,
 * acts, drops the position list and closes, and then compares the bytes on disk. The interruption
 * tests repeat one write with a fault at each file step and accept only the state before it or the
 * finished one.
 */
#include "editor/list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "store/vocab_files.h"
#include "tests/store/dir_files.h"
#include "tests/store/store_fixture.h"
#include "tests/support/file_faults.h"
#include "tv/cp437.h"

namespace editor {
namespace {

// The share appears only when the list is smaller than the file: 3 of 3 gives the bare count. 12
// of 480 gives 2.50%, while 1 of 32760 is about 0.00305%, which two decimals would show as 0.00,
// so a third one appears.
TEST(CountTextTest, CountAndShareOfTheFile) {
    struct TCase {
        uint16_t list, records;
        std::string text;
    };
    const std::vector<TCase> cases = {
        {3, 3, "3 Datensätze"},
        {1, 1, "1 Datensatz"},
        {1, 200, "1 Datensatz  ·  0.50% der Datei"},
        {12, 480, "12 Datensätze  ·  2.50% der Datei"},
        {1, 32760, "1 Datensatz  ·  0.003% der Datei"},
        {2, 3, "2 Datensätze  ·  66.67% der Datei"},
    };
    // CountText returns CP437 bytes, so the UTF-8 literals are converted before the comparison;
    // the message keeps the readable form.
    for (const TCase& c : cases) EXPECT_EQ(CountText(c.list, c.records), tv::Utf8ToCp437(c.text)) << c.text;
}

class ListTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // Editor is global, so a hit list or count set by an earlier test would otherwise carry
        // over into this one.
        Editor = TEditorState();
    }
    // Needs an open set. Positions count from 1, hence i + 1, and ListCount has to match the
    // number of positions written, because the list operations go by it.
    void HitList(const std::vector<int32_t>& records) {
        store::CreatePositionList();
        for (size_t i = 0; i < records.size(); ++i) store::WritePosition(static_cast<uint32_t>(i + 1), records[i]);
        Editor.HitListActive = true;
        Editor.ListCount = static_cast<uint16_t>(records.size());
    }
    // Resolves each list position through EntryRecordNo, so it reads the hit list while one is
    // active and follows ListCount as DeleteListEntry lowers it.
    std::vector<int32_t> ListRecords() {
        std::vector<int32_t> records;
        for (uint32_t p = 1; p <= Editor.ListCount; ++p) records.push_back(EntryRecordNo(p));
        return records;
    }
};

// Two moves happen at once. In the file, record 60 fills the place of the deleted record 30; in
// the list, the last entry, 50, fills position 3. That turns 10, 20, 30, 40, 50 into 10, 20, 50,
// 40. Record 60 is not in the list, so no entry has to be renumbered.
TEST_F(ListTest, DeletingFromAHitListKeepsItNamingTheSameRecords) {
    std::vector<TEntry> entries;
    for (int k = 1; k <= 60; ++k) entries.push_back({"w" + std::to_string(k), "x", ""});
    Append(entries);
    OpenAll();
    HitList({10, 20, 30, 40, 50});
    DeleteListEntry(3);
    EXPECT_EQ(Editor.ListCount, 4);
    EXPECT_EQ(ListRecords(), (std::vector<int32_t>{10, 20, 50, 40}));
    store::ReadRecord(30);
    EXPECT_EQ(store::State.FirstTerm, "w60") << "the last record moved into the freed place";
    store::DropPositionList();
    CloseAll();
    // The description holds the new count, 59, once the set is closed.
    EXPECT_EQ(ReadBytes(dir / "TEST.INF"), "59\r\nEnglisch\r\n5\r\n");
}

// The record that fills the gap is itself in the list. Deleting position 2 removes record 1 and
// moves record 4 there, so the remaining entry has to change from 4 to 1, or it would name a
// record past the end of the file.
TEST_F(ListTest, DeletingTheMovedRecordsOwnEntryFollowsIt) {
    Append({{"a", "1", ""}, {"b", "2", ""}, {"c", "3", ""}, {"d", "4", ""}});
    OpenAll();
    HitList({4, 1});
    DeleteListEntry(2);  // record 1 goes, record 4 takes its place
    EXPECT_EQ(ListRecords(), (std::vector<int32_t>{1}));
    store::DropPositionList();
    // Without a hit list the entry positions are the record numbers. ListCount was 1 for the hit
    // list and is set by hand to the 3 records left: d, b, c.
    Editor.HitListActive = false;
    Editor.ListCount = 3;
    // Entry 3 is the last record, so nothing moves into its place and d, b remain.
    DeleteListEntry(3);
    EXPECT_EQ(Editor.ListCount, 2);
    EXPECT_EQ(store::State.CurrentFile.RecordCount, 2);
    CloseAll();
    EXPECT_EQ(FirstTerms(), (std::vector<std::string>{"d", "b"}));
}

// Leading blanks belong to a term, trailing ones are filler: "  Haus" comes back whole, while "das
// Haus " loses its last blank. The term length is 10 because "  Haus" has six characters.
TEST_F(ListTest, LoadEntryKeepsLeadingBlanks) {
    NewFile("TEST", 10);
    Append({{"  Haus", "house", "das Haus "}, {"Baum", "tree", ""}});
    OpenAll();
    const editor::TEntry first = LoadEntry(1);
    const editor::TEntry second = LoadEntry(2);
    CloseAll();
    EXPECT_EQ(first.first, "  Haus");
    EXPECT_EQ(first.context, "das Haus");
    EXPECT_EQ(second.context, "");
}

// The open set has a term length of 40, the target one of 30. The appended record must follow the
// target's length, or every record after it would be read at a wrong offset.
TEST_F(ListTest, AppendingToAnotherFileUsesItsTermLength) {
    NewFile("OTHER", 30);
    Append({{"Haus", "house", ""}, {"Baum", "tree", ""}});
    store::WriteVocabInfo("OTHER", 2, "Englisch", 30);
    NewFile("TEST", 40);
    const std::string longTerm(40, 'y');
    AppendToFile({longTerm, "z", "ein Satz"}, dir.Path(), "OTHER");
    AppendToFile({"Maus", "mouse", ""}, dir.Path(), "OTHER");
    EXPECT_EQ(ReadBytes(dir / "OTHER.INF"), "4\r\nEnglisch\r\n30\r\n");
    const std::string dat = ReadBytes(dir / "OTHER.DAT");
    // Four records of two 30-character halves each make 240 bytes.
    ASSERT_EQ(dat.size(), 4u * 60);
    // The third record starts at 2 * 60 = 120; its 40-character term is cut to 30 so that the
    // second half begins at its fixed place.
    EXPECT_EQ(dat.substr(120, 60), std::string(30, 'y') + "z" + std::string(29, ' '));
    EXPECT_EQ(IndexEntries("OTHER.IDX"), (std::vector<int>{0, 0, 1, 0}));
    EXPECT_EQ(ReadBytes(dir / "OTHER.KON"), KonRecord("ein Satz"));
    EXPECT_EQ(store::State.CurrentFile.FileName, "TEST") << "the open file stays";
    EXPECT_EQ(store::State.CurrentFile.TermLength, 40);
}

TEST_F(ListTest, AnInterruptedAppendLeavesTheOtherFileAsItWasOrWithTheRecord) {
    TScratchDir far{TScratchDir::InMemory};
    // Empties the directory before writing the given files, so that nothing left by an interrupted
    // run can influence the next one.
    const auto lay = [&far](const TFiles& files) {
        std::filesystem::remove_all(far.Path());
        std::filesystem::create_directory(far.Path());
        for (const auto& [file, bytes] : files) WriteBytes(far / file, bytes);
    };
    const TFiles withoutContext = {{"FAR.INF", "1\r\nEnglisch\r\n5\r\n"}, {"FAR.DAT", "Baum tree "}};
    TFiles withContext = withoutContext;
    // The length is passed because the string would otherwise end at the zero byte.
    withContext["FAR.IDX"] = std::string("\1\0", 2);
    withContext["FAR.KON"] = KonRecord("ein Baum");
    const struct {
        const char* name;
        TFiles before;
        editor::TEntry entry;
    } cases[] = {
        {"context files created", withoutContext, {"Haus", "house", "ein Haus"}},
        {"context files grown", withContext, {"Haus", "house", "ein Haus"}},
        {"no context line", withContext, {"Haus", "house", ""}},
    };
    for (const auto& c : cases) {
        const auto append = [&c, &far] { AppendToFile(c.entry, far.Path(), "FAR"); };
        lay(c.before);
        append();
        // The undisturbed append supplies the finished state that interrupted runs are measured
        // against. If it changed nothing, before and after would be equal and the check below
        // would prove little, hence the assertion.
        const TFiles after = DirFiles(far.Path());
        ASSERT_NE(after, c.before) << c.name;
        SCOPED_TRACE(c.name);
        // Lays the starting files again, runs the append with a fault and then checks what is on
        // disk, once for each step and kind of fault.
        file_faults::AtEveryStep(
            [&] { lay(c.before); }, append,
            [&](file_faults::TKind) {
                // Reading the description first shows that the set can still be opened. Its count
                // then has to fit both the data file and the context files, so a new count over
                // old data would be noticed.
                const store::TFileContext opened = store::ReadDescription(far.Path(), "FAR");
                EXPECT_TRUE(store::DataMatchesDescription(far.Path(), "FAR", opened));
                EXPECT_TRUE(store::ContextMatchesDescription(far.Path(), "FAR", opened));
                // A killed save of the marker may leave its temporary file: the next
                // replacement of the set clears it.
                TFiles files = DirFiles(far.Path());
                std::erase_if(files, [](const auto& file) { return file.first.starts_with("FAR.NEW."); });
                EXPECT_TRUE(files == c.before || files == after) << ::testing::PrintToString(files);
            });
    }
}

// Each case breaks the agreement between the files of a one-record set in a different way. The
// append has to notice this before it writes, since the directory must be byte for byte the same
// after the exception.
TEST_F(ListTest, AppendingToADamagedFileIsReportedAndLeavesIt) {
    TScratchDir far{TScratchDir::InMemory};
    const TFiles sound = {{"FAR.INF", "1\r\nEnglisch\r\n5\r\n"}, {"FAR.DAT", "Baum tree "}};
    const struct {
        const char* name;
        TFiles extra;
    } cases[] = {
        {"an index without context lines", {{"FAR.IDX", std::string("\0\0", 2)}}},
        {"context lines without an index", {{"FAR.KON", KonRecord("ein Baum")}}},
        {"an index of another length", {{"FAR.IDX", std::string("\1\0\0\0", 4)}, {"FAR.KON", KonRecord("ein Baum")}}},
        {"a short data file", {{"FAR.DAT", "Baum "}}},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(far.Path());
        std::filesystem::create_directory(far.Path());
        TFiles before = c.extra;
        // insert keeps keys that are already there, so a damaged file from extra wins over the
        // sound one of the same name: FAR.DAT stays at 5 bytes although one record takes 10.
        before.insert(sound.begin(), sound.end());
        for (const auto& [file, bytes] : before) WriteBytes(far / file, bytes);
        EXPECT_THROW(AppendToFile({"Haus", "house", "ein Haus"}, far.Path(), "FAR"), store::TDamagedFile) << c.name;
        EXPECT_EQ(DirFiles(far.Path()), before) << c.name;
    }
}

TEST_F(ListTest, AppendingToAFileInAnotherDirectoryLeavesTheDataPath) {
    TScratchDir other;
    const std::string dataPath = store::State.DataPath;
    // NewFile creates its set in the data path, so the path points to the other directory just for
    // this call and is put back before the append.
    store::State.DataPath = other.Path();
    NewFile("FAR", 5);
    store::State.DataPath = dataPath;
    NewFile("TEST", 5);
    AppendToFile({"Haus", "house", ""}, other.Path(), "FAR");
    EXPECT_EQ(ReadBytes(other / "FAR.INF"), "1\r\nEnglisch\r\n5\r\n");
    EXPECT_EQ(ReadBytes(other / "FAR.DAT"), "Haus house");
    EXPECT_EQ(store::State.DataPath, dataPath);
    // Neither the set nor the new record has a context line, so no index is created.
    EXPECT_FALSE(Exists(other / "FAR.IDX"));
}

// The context lines are numbered anew in the order of saving: a gets 1, b has none and gets 0, c
// gets 2. Record 4 is not in the list, so "vier" must not reach the saved file.
TEST_F(ListTest, SavingAHitListCopiesItsContextLinesInListOrder) {
    Append({{"a", "1", "eins"}, {"b", "2", ""}, {"c", "3", "drei"}, {"d", "4", "vier"}});
    OpenAll();
    HitList({1, 2, 3});
    SaveListAs("SAVED");
    store::DropPositionList();
    CloseAll();
    EXPECT_EQ(ReadBytes(dir / "SAVED.INF"), "3\r\nEnglisch\r\n5\r\n");
    EXPECT_EQ(ReadBytes(dir / "SAVED.DAT"), "a    1    b    2    c    3    ");
    EXPECT_EQ(IndexEntries("SAVED.IDX"), (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(ReadBytes(dir / "SAVED.KON"), KonRecord("eins") + KonRecord("drei"));
}

// A set counts as present once its .INF exists. After a fault at any step, either that file is
// there and the whole set with it, or the name is still free and a second save succeeds.
TEST_F(ListTest, AnInterruptedSaveLeavesNoSetOfTheNameOrTheWholeSavedSet) {
    Append({{"a", "1", "eins"}, {"b", "2", ""}, {"c", "3", "drei"}, {"d", "4", ""}});
    // Splits the directory by name: true keeps the files of the saved set, false all others, which
    // include the open set and its position list.
    const auto filesOf = [this](bool saved) {
        TFiles files = DirFiles(dir.Path());
        std::erase_if(files, [saved](const auto& file) { return file.first.starts_with("SAVED.") != saved; });
        return files;
    };
    const struct {
        const char* name;
        std::vector<int32_t> list;
    } cases[] = {{"with context lines", {3, 2, 1}}, {"without context lines", {2, 4}}};
    for (const auto& c : cases) {
        OpenAll();
        HitList(c.list);
        const TFiles openSet = filesOf(false);
        const auto save = [] { SaveListAs("SAVED"); };
        save();
        const TFiles saved = filesOf(true);
        // Makes sure the two cases really differ. The second list starts with record 2 and holds
        // only records without context lines, so no .KON may appear.
        ASSERT_EQ(saved.contains("SAVED.KON"), c.list.front() != 2) << c.name;
        SCOPED_TRACE(c.name);
        // Erasing the saved set before each run gives every step the same start; the open set and
        // its hit list stay in use throughout.
        const int steps = file_faults::AtEveryStep([&] { store::EraseSet(dir.Path(), "SAVED"); }, save,
                                                   [&](file_faults::TKind kind) {
                                                       EXPECT_EQ(filesOf(false), openSet) << "the open set stays";
                                                       if (Exists(dir / "SAVED.INF")) {
                                                           EXPECT_NO_THROW(store::ReadDescription(dir.Path(), "SAVED"));
                                                           EXPECT_EQ(filesOf(true), saved);
                                                       } else {
                                                           EXPECT_FALSE(store::SetNameTaken(dir.Path(), "SAVED"));
                                                           // A failed step returns control to the program,
                                                           // which can remove its partial files. With the other
                                                           // kinds of fault leftovers are allowed, as long as
                                                           // the name stays free.
                                                           if (kind == file_faults::TKind::Fail) {
                                                               EXPECT_EQ(filesOf(true), TFiles{})
                                                                   << "a failed save cleans up after itself";
                                                           }
                                                           // What the interrupted save left does not get into the next one.
                                                           save();
                                                           EXPECT_EQ(filesOf(true), saved);
                                                       }
                                                   });
        // Guards against a run in which hardly any file step was counted and the checks above were
        // rarely reached.
        ASSERT_GT(steps, 5) << c.name;
        // The next case opens the set again and lays its own list, so the saved set, the position
        // list and the open files all have to go first.
        store::EraseSet(dir.Path(), "SAVED");
        store::DropPositionList();
        CloseAll();
    }
}

// Whether context files are written depends on the records in the list, not on the set: record 2
// has a context line but is not saved.
TEST_F(ListTest, SavingRecordsWithoutContextLinesWritesNoContextFiles) {
    Append({{"a", "1", ""}, {"b", "2", "zwei"}});
    OpenAll();
    HitList({1});
    uint32_t last = 0;
    // The callback reports progress by list position; with one entry its last value is 1.
    SaveListAs("SAVED", [&last](uint32_t i) { last = i; });
    store::DropPositionList();
    CloseAll();
    EXPECT_EQ(last, 1u);
    EXPECT_EQ(ReadBytes(dir / "SAVED.DAT"), "a    1    ");
    EXPECT_FALSE(Exists(dir / "SAVED.IDX"));
    EXPECT_FALSE(Exists(dir / "SAVED.KON"));
}

}  // namespace
}  // namespace editor

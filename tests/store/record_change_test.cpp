#include "store/record_change.h"

#include <filesystem>
#include <functional>

#include "store/open_set.h"
#include "store/records.h"
#include "store/set_replacement.h"
#include "store/vocab_files.h"
#include "tests/store/dir_files.h"
#include "tests/store/store_fixture.h"
#include "tests/support/file_faults.h"
#include "tv/cp437.h"

namespace {

using store::State;
using tv::operator""_cp;

// A set of three records of term length 5; records 1 and 3 have context lines 1 and 2.
const TFiles kWithContext = {{"TEST.INF", "3\r\nEnglisch\r\n5\r\n"},
                             {"TEST.DAT", "aaaaa11111bbbbb22222ccccc33333"},
                             {"TEST.IDX", std::string("\1\0\0\0\2\0", 6)},
                             {"TEST.KON", store::ContextRecord("line a") + store::ContextRecord("line c")}};
const TFiles kWithoutContext = {{"TEST.INF", "2\r\nEnglisch\r\n5\r\n"}, {"TEST.DAT", "aaaaa11111bbbbb22222"}};
// Two records, the second with the only context line.
const TFiles kOneLine = {{"TEST.INF", "2\r\nEnglisch\r\n5\r\n"},
                         {"TEST.DAT", "aaaaa11111bbbbb22222"},
                         {"TEST.IDX", std::string("\0\0\1\0", 4)},
                         {"TEST.KON", store::ContextRecord("line b")}};

class RecordChangeTest : public StoreTest {
protected:
    void Lay(const TFiles& files) {
        std::filesystem::remove_all(fast.Path());
        std::filesystem::create_directory(fast.Path());
        for (const auto& [name, bytes] : files) WriteBytes(fast / name, bytes);
        State = store::TStoreState();
        State.DataPath = fast.Path();
        State.CurrentFile.FileName = "TEST";
        store::ReadVocabInfo("TEST");
        State.HasContext = files.contains("TEST.IDX");
    }
    // The set as the next run finds it: opened as every open does (which rolls back an
    // interrupted change), checked as the open command checks it. The temporary file of a
    // replace-by-rename that was killed is no member; the next start erases it.
    TFiles Opened() {
        State = store::TStoreState();
        State.DataPath = fast.Path();
        const store::TFileContext opened = store::ReadDescription(fast.Path(), "TEST");
        EXPECT_TRUE(store::DataMatchesDescription(fast.Path(), "TEST", opened));
        EXPECT_TRUE(store::ContextMatchesDescription(fast.Path(), "TEST", opened));
        return SetFiles();
    }
    // The files of the directory but the position list (NAME.$$$, a work file of the
    // editor) and the temporary file of a replace-by-rename that was killed (the next start
    // erases both).
    TFiles SetFiles() const {
        TFiles files = DirFiles(fast.Path());
        std::erase_if(files, [](const auto& file) {
            return file.first.ends_with(".$$$") || (file.first.size() == 15 && file.first[8] == '.');
        });
        return files;
    }

    TScratchDir fast{TScratchDir::InMemory};
};

struct TCommand {
    const char* name;
    TFiles before;
    std::function<void()> run;  // on the open set, its files open as the dialogs keep them
};

void OnOpenSet(const std::function<void()>& change) {
    store::TOpenSet set;
    change();
    set.Close();
}

const TCommand kCommands[] = {
    {"entry with a context line, the first of the set", kWithoutContext,
     [] { OnOpenSet([] { store::StoreRecordCommitted("Haus", "house", "ein Haus", 0); }); }},
    {"entry without a context line", kWithContext,
     [] { OnOpenSet([] { store::StoreRecordCommitted("Haus", "house", "", 0); }); }},
    {"record edit (and the query's correction) with a new context line", kWithContext,
     [] { OnOpenSet([] { store::StoreRecordCommitted("Baum", "tree", "ein Baum", 2); }); }},
    {"record edit clearing a context line", kWithContext,
     [] { OnOpenSet([] { store::StoreRecordCommitted("Auto", "car", "°∙·"_cp.data(), 1); }); }},
    {"deletion of a record whose line is not the last", kWithContext,
     [] { OnOpenSet([] { store::DeleteRecordCommitted(1); }); }},
    {"deletion of the only record with a context line", kOneLine,
     [] { OnOpenSet([] { store::DeleteRecordCommitted(2); }); }},
    {"deletion of the last record", kWithoutContext, [] { OnOpenSet([] { store::DeleteRecordCommitted(2); }); }},
    {"deletion of a hit list's entry", kWithContext,
     [] {
         OnOpenSet([] {
             store::CreatePositionList();
             for (int32_t recNo : {3, 1}) store::WritePosition(store::PositionCount() + 1, recNo);
             uint16_t hits = 2;
             store::DeleteRecordCommitted(2, &hits);
             State.PositionList.Close();
         });
     }},
};

TEST_F(RecordChangeTest, AFailureOrAKillAtAnyStepLeavesTheSetAsBeforeOrWithTheRecord) {
    for (const TCommand& c : kCommands) {
        SCOPED_TRACE(c.name);
        Lay(c.before);
        c.run();
        const TFiles after = SetFiles();
        ASSERT_NE(after, c.before);
        const int steps = file_faults::AtEveryStep(
            [&] { Lay(c.before); }, c.run,
            [&](file_faults::TKind kind) {
                if (kind == file_faults::TKind::Fail) {
                    // Rolled back at once, and the program goes on with the set as it was;
                    // or a step tried again went through, and it goes on with the change.
                    const TFiles files = SetFiles();
                    const TFiles& held = files == after ? after : c.before;
                    EXPECT_EQ(files, held);
                    EXPECT_EQ(State.CurrentFile.RecordCount, std::stoi(held.at("TEST.INF")));
                    EXPECT_EQ(State.HasContext, held.contains("TEST.IDX"));
                }
                const TFiles opened = Opened();
                EXPECT_TRUE(opened == c.before || opened == after) << ::testing::PrintToString(opened);
            });
        EXPECT_GT(steps, 8);
    }
}

// The program goes on after a failed deletion: the editor's list and the open handles
// still show the set as it was.
TEST_F(RecordChangeTest, AFailedDeletionKeepsTheHitListAndTheHandles) {
    uint16_t hits = 0;
    const auto lay = [&] {
        State.PositionList = platform::TFile();
        Lay(kWithContext);
        store::OpenDatFile();
        store::OpenContextFiles();
        store::CreatePositionList();
        for (int32_t recNo : {3, 1, 2}) store::WritePosition(store::PositionCount() + 1, recNo);
        hits = 3;
    };
    // The first entry names record 3, which holds the last context line.
    const auto deleteFirst = [&hits] { store::DeleteRecordCommitted(1, &hits); };
    lay();
    const int steps = file_faults::CountSteps(deleteFirst);
    for (int n = 1; n <= steps; ++n) {
        SCOPED_TRACE(n);
        lay();
        file_faults::FailAt(n, deleteFirst, ENOSPC);
        if (State.CurrentFile.RecordCount == 2) continue;  // a step tried again went through
        EXPECT_EQ(hits, 3);
        EXPECT_EQ((std::vector<int32_t>{store::ReadPosition(1), store::ReadPosition(2), store::ReadPosition(3)}),
                  (std::vector<int32_t>{3, 1, 2}));
        ASSERT_TRUE(State.HasContext && State.IdxFile.IsOpen());
        EXPECT_EQ(store::ReadContextLine(3), "line c");
        EXPECT_EQ(State.CurrentFile.RecordCount, 3);
    }
    store::CloseDatFile();
    store::CloseContextFiles();
    store::DropPositionList();
}

// NAME.ALT as the program never writes it is damage: the open reports it and changes nothing.
TEST_F(RecordChangeTest, OldBytesThisProgramDidNotWriteAreRefused) {
    for (const std::string& journal : {std::string("LEXOMAT ALT 1\r\n"), std::string("something else"),
                                       std::string("LEXOMAT ALT 1\r\n\3\0\0\0abc", 22)}) {
        TFiles laid = kWithoutContext;
        laid["TEST.ALT"] = journal;
        Lay(kWithoutContext);
        WriteBytes(fast / "TEST.ALT", journal);
        EXPECT_THROW(store::ReadVocabInfo("TEST"), store::TDamagedFile);
        EXPECT_EQ(DirFiles(fast.Path()), laid);
    }
}

}  // namespace

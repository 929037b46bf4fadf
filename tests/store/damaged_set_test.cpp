/*
 * Runs store operations on TEST sets whose files disagree about their records, index entries or
 * context lines, and expects TDamagedFile from each. A row of kCases gives the record count and
 * the file contents. The one test writes them to disk, sets the shared State to match and calls
 * the row's operation. It then reads the files back and compares bytes, so damage must be noticed
 * before the first write.
 */
#include <functional>
#include <map>

#include "store/open_set.h"
#include "tests/store/store_fixture.h"

namespace {

using store::State;

// A set whose files contradict each other: every operation reports it before it changes a
// byte of any file.
struct TDamagedCase {
    const char* name;
    uint16_t count;
    // An empty string makes an empty file, while a name left out means that file does not exist.
    std::map<std::string, std::string> files;  // beside TEST.INF
    std::function<void()> operation;           // on the set, which it opens
};

// Two bytes per entry, low byte first: Idx({1, 7}) gives 01 00 07 00. Entry 0 marks a record
// without context, other entries number the context lines from 1.
std::string Idx(std::initializer_list<int> entries) {
    std::string bytes;
    for (int e : entries) {
        bytes += static_cast<char>(e & 0xFF);
        bytes += static_cast<char>(e >> 8);
    }
    return bytes;
}

const std::string kLine(181, 'k');

// With term length 5 a record takes 10 bytes, so "aaaaabbbbb" holds one record, too few for a
// count of 4.
const TDamagedCase kCases[] = {
    {"context for a record the index lacks",
     1,
     {{"TEST.DAT", "aaaaabbbbb"}, {"TEST.IDX", ""}, {"TEST.KON", ""}},
     [] {
         store::TOpenSet set;
         store::StoreRecord("x", "y", "z", 1);
     }},
    {"index entry beyond the context lines",
     2,
     {{"TEST.DAT", "aaaaabbbbbcccccddddd"}, {"TEST.IDX", Idx({1, 7})}, {"TEST.KON", kLine}},
     [] {
         store::TOpenSet set;
         store::StoreRecord("x", "y", "z", 2);
     }},
    {"record beyond the end of the data",
     30000,
     {{"TEST.DAT", ""}},
     [] {
         store::TOpenSet set;
         store::StoreRecord("x", "y", "", 29999);
     }},
    {"appending behind missing records",
     4,
     {{"TEST.DAT", "aaaaabbbbb"}},
     [] {
         store::TOpenSet set;
         store::StoreRecord("x", "y", "", 0);
     }},
    {"appending with index entries missing",
     3,
     {{"TEST.DAT", "aaaaabbbbbcccccddddd"}, {"TEST.IDX", Idx({1})}, {"TEST.KON", kLine}},
     [] {
         store::TOpenSet set;
         store::StoreRecord("x", "y", "", 0);
     }},
    {"deleting with a short index",
     2,
     {{"TEST.DAT", "aaaaabbbbbcccccddddd"}, {"TEST.IDX", Idx({1})}, {"TEST.KON", kLine}},
     [] {
         store::TOpenSet set;
         store::DeleteRecord(1);
     }},
    {"duplicates before a damaged entry",
     4,
     {{"TEST.DAT", "aaaaabbbbbaaaaabbbbbcccccdddddccccceeeee"}, {"TEST.IDX", Idx({0, 0, 0, 9})}, {"TEST.KON", kLine}},
     [] { store::RemoveAdjacentDuplicates(); }},
    {"duplicates where two entries name one line",
     3,
     {{"TEST.DAT", "aaaaabbbbbaaaaabbbbbaaaaabbbbb"}, {"TEST.IDX", Idx({1, 0, 1})}, {"TEST.KON", kLine}},
     [] { store::RemoveAdjacentDuplicates(); }},
    {"duplicates with records missing",
     3,
     {{"TEST.DAT", "aaaaabbbbbaaaaabbbbb"}},
     [] { store::RemoveAdjacentDuplicates(); }},
};

class DamagedSetTest : public StoreTest {};

TEST_F(DamagedSetTest, IsReportedWithEveryFileUnchanged) {
    for (const TDamagedCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // A row may list only TEST.DAT, so the index and context files of the row before must go
        // first.
        for (const char* ext : {".DAT", ".IDX", ".KON"}) {
            std::filesystem::remove(dir / (std::string("TEST") + ext));
        }
        for (const auto& [name, bytes] : c.files) {
            WriteBytes(dir / name, bytes);
        }
        store::WriteVocabInfo("TEST", c.count, "X", 5);
        const std::string info = ReadBytes(dir / "TEST.INF");
        State.CurrentFile = {c.count, "X", 5, "TEST"};
        // An empty index counts as present too, as the first row needs.
        State.HasContext = c.files.contains("TEST.IDX");
        EXPECT_THROW(c.operation(), store::TDamagedFile);
        for (const auto& [name, bytes] : c.files) {
            EXPECT_EQ(ReadBytes(dir / name), bytes) << name;
        }
        EXPECT_EQ(ReadBytes(dir / "TEST.INF"), info);
    }
}

}  // namespace

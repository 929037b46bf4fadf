/*
 * Exercises joining two record sets into a new one through WriteLink, on small sets written byte
 * by byte into scratch directories. Source lays down a set on disk and returns its description,
 * Link runs the join with a fixed answer about free room, and the tests compare the resulting
 * files byte for byte. Words and Line build the expected index and context bytes by hand, so the
 * file format is checked without the store's own writers. State is reset before and after a test
 * because it outlives the fixture object.
 */
#include "store/link.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/platform/scratch_dir.h"

namespace store {
namespace {

// Packs entries as 16-bit words, low byte first: 3 becomes 03 00, and 258 would become 02 01.
// Entries have to lie in 0 to 65535 to survive the two casts.
std::string Words(const std::vector<int>& entries) {
    std::string bytes;
    for (int e : entries) {
        bytes += static_cast<char>(e & 0xFF);
        bytes += static_cast<char>(e >> 8);
    }
    return bytes;
}

// Builds one context record of 181 bytes: a length byte, then the text filled up with blanks to
// 180. The text must not exceed 180 characters, since replace would otherwise make the record
// longer. "x" gives 01, 'x' and 179 blanks.
std::string Line(const std::string& text) {
    std::string line(181, ' ');
    line[0] = static_cast<char>(text.size());
    line.replace(1, text.size(), text);
    return line;
}

class LinkTest : public ::testing::Test {
protected:
    void SetUp() override { State = TStoreState(); }
    void TearDown() override { State = TStoreState(); }

    // A set of records "<name><i>" in both halves, each half length wide.
    TLinkSource Source(const std::string& in, const std::string& name, uint16_t count, uint8_t length,
                       const std::vector<std::string>& lines = {}, const std::vector<int>& index = {}) {
        std::string dat;
        for (int i = 1; i <= count; ++i) {
            // Only the first letter of the name goes into the data, so record 2 of ERSTE with
            // length 5 is "E2   " twice, 10 bytes in all. The tests can thus tell from the bytes
            // which set a record came from.
            std::string half = name.substr(0, 1) + std::to_string(i);
            half.resize(length, ' ');
            dat += half + half;
        }
        WriteBytes(in + name + ".DAT", dat);
        WriteBytes(in + name + ".INF", std::to_string(count) + "\r\nEnglisch\r\n" + std::to_string(length) + "\r\n");
        // Without lines the set gets neither NAME.KON nor NAME.IDX. The index is written just as
        // given and is not matched against count, which lets a test lay down a damaged one.
        if (!lines.empty()) {
            std::string kon;
            for (const std::string& l : lines) kon += Line(l);
            WriteBytes(in + name + ".KON", kon);
            WriteBytes(in + name + ".IDX", Words(index));
        }
        return {in, {count, "Englisch", length, name}};
    }

    TLinkResult Link(const TLinkSource& a, const TLinkSource& b, const std::string& name, uint32_t* reported = nullptr,
                     bool room = true) {
        return WriteLink(
            a, b, name,
            [reported](uint32_t done) {
                // Each call overwrites the value, so after the join it holds the last progress
                // figure, not a sum.
                if (reported) *reported = done;
            },
            [room](uint64_t) { return room; });
    }

    TScratchDir dir;
    TScratchDir other;
};

TEST_F(LinkTest, RecordsOfTheShorterFileAreWidenedHalfByHalf) {
    // The two sets lie in different directories, so the test can tell which one receives the new
    // file.
    const TLinkSource a = Source(other.Path(), "A", 3, 20);
    const TLinkSource b = Source(dir.Path(), "B", 2, 30);
    uint32_t reported = 0;
    const TLinkResult result = Link(a, b, "NEU", &reported);
    EXPECT_EQ(result.written, 5);
    EXPECT_FALSE(result.context);
    EXPECT_EQ(reported, 5u);
    std::string expected;
    for (const char* half : {"A1", "A2", "A3", "B1", "B2"}) {
        std::string h = half;
        // Blanks go behind each half, not behind the whole record: "A1" filled to 20 in its source
        // has to come out filled to 30, twice, for a record of 60 bytes. Widening the record as a
        // whole would leave the second term starting at byte 20 instead of 30.
        h.resize(30, ' ');
        expected += h + h;
    }
    EXPECT_EQ(ReadBytes(dir / "NEU.DAT"), expected);
    EXPECT_EQ(ReadBytes(dir / "NEU.INF"), "5\r\nEnglisch\r\n30\r\n");
    EXPECT_FALSE(Exists(dir / "NEU.IDX"));
    EXPECT_FALSE(Exists(other / "NEU.DAT")) << "the new file goes to the second file's directory";
}

// An index entry is the number of a context line, counted from 1, and 0 means that the record has
// none. The second set's lines land behind the K1 lines of the first, so its nonzero entries grow
// by K1 while zeros stay zero: with K1 = 3, {0, 2, 1} becomes {0, 5, 4}. A set without context
// files contributes one zero per record.
TEST_F(LinkTest, ContextLinesAreCarriedOverAndRenumbered) {
    struct TCase {
        const char* what;
        std::vector<std::string> lines1;
        std::vector<int> index1;
        std::vector<std::string> lines2;
        std::vector<int> index2;
        std::vector<int> index;
        std::vector<std::string> lines;
    };
    const std::vector<TCase> cases = {
        {"both, K1 = 3",
         {"x", "y", "z"},
         {3, 0, 1, 2},
         {"p", "q"},
         {0, 2, 1},
         {3, 0, 1, 2, 0, 5, 4},
         {"x", "y", "z", "p", "q"}},
        {"only the first, K1 = 2", {"x", "y"}, {0, 2, 1, 0}, {}, {}, {0, 2, 1, 0, 0, 0, 0}, {"x", "y"}},
        {"only the second", {}, {}, {"p"}, {0, 0, 1}, {0, 0, 0, 0, 0, 0, 1}, {"p"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        const TLinkSource a = Source(dir.Path(), "ERSTE", 4, 5, c.lines1, c.index1);
        const TLinkSource b = Source(dir.Path(), "ZWEITE", 3, 5, c.lines2, c.index2);
        EXPECT_TRUE(Link(a, b, "NEU").context);
        EXPECT_EQ(ReadBytes(dir / "NEU.IDX"), Words(c.index));
        std::string kon;
        for (const std::string& l : c.lines) kon += Line(l);
        EXPECT_EQ(ReadBytes(dir / "NEU.KON"), kon);
        // The directory is shared by the cases, and Source writes no context files for a set
        // without lines. Left in place, ERSTE.IDX and ERSTE.KON of the second case would turn up
        // again in the third, where the first set is meant to have none.
        for (const char* name : {"ERSTE", "ZWEITE", "NEU"})
            for (const char* ext : {".INF", ".DAT", ".IDX", ".KON"})
                std::filesystem::remove(dir / (std::string(name) + ext));
    }
}

// The target carries the name of the first source, the case in which a late check would do the
// most harm. With two records and one context line, {0, 2} names a line that does not exist, and
// the other two indexes have one entry or three where two are needed.
TEST_F(LinkTest, ADamagedContextIndexIsRefusedBeforeAnythingIsWritten) {
    struct TCase {
        const char* what;
        std::vector<int> index;
    };
    const std::vector<TCase> cases = {
        {"an entry past NAME.KON's end", {0, 2}},
        {"fewer entries than records", {1}},
        {"more entries than records", {1, 0, 0}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        const TLinkSource a = Source(dir.Path(), "ERSTE", 2, 5, {"x"}, c.index);
        const TLinkSource b = Source(dir.Path(), "ZWEITE", 1, 5, {"p"}, {1});
        EXPECT_THROW(Link(a, b, "ERSTE"), TDamagedFile);
        EXPECT_EQ(ReadBytes(dir / "ERSTE.INF"), "2\r\nEnglisch\r\n5\r\n");
        EXPECT_EQ(ReadBytes(dir / "ERSTE.IDX"), Words(c.index));
        const auto files = std::filesystem::directory_iterator(dir.Path());
        // Two sources of four files each make 8. The cases rewrite the same eight names, so the
        // count holds on every pass without clearing the directory.
        EXPECT_EQ(std::distance(begin(files), end(files)), 8) << "the two sources only: no work files are left behind";
    }
}

TEST_F(LinkTest, WithoutRoomForTheContextFilesTheNewFileHasNone) {
    const TLinkSource a = Source(dir.Path(), "ERSTE", 2, 5, {"x"}, {1, 0});
    const TLinkSource b = Source(dir.Path(), "ZWEITE", 1, 5);
    // Lack of room costs the new set its context lines but not its records: the join still
    // succeeds and describes 2 + 1 = 3 records, although ERSTE has a line.
    EXPECT_FALSE(Link(a, b, "NEU", nullptr, false).context);
    EXPECT_EQ(ReadBytes(dir / "NEU.INF"), "3\r\nEnglisch\r\n5\r\n");
    EXPECT_FALSE(Exists(dir / "NEU.IDX"));
    EXPECT_FALSE(Exists(dir / "NEU.KON"));
}

TEST_F(LinkTest, ASourceNamedAsTheTargetIsReplacedWhole) {
    const TLinkSource a = Source(dir.Path(), "ERSTE", 2, 5, {"x"}, {0, 1});
    const TLinkSource b = Source(dir.Path(), "ZWEITE", 1, 8);
    const TLinkResult result = Link(a, b, "ERSTE");
    EXPECT_EQ(result.written, 3);
    EXPECT_EQ(ReadBytes(dir / "ERSTE.INF"), "3\r\nEnglisch\r\n8\r\n");
    // The longer term length, 8, wins, so the 2 + 1 records take 16 bytes each, 48 in all. ERSTE's
    // own records are widened from 10 bytes while ERSTE is also the file being replaced.
    EXPECT_EQ(ReadBytes(dir / "ERSTE.DAT").size(), 3u * 16);
    // ERSTE's entries come first and keep their numbers. The closing 0 stands for the one record
    // of ZWEITE, which has no context files.
    EXPECT_EQ(ReadBytes(dir / "ERSTE.IDX"), Words({0, 1, 0}));
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) left.push_back(entry.path().filename());
    // Directory iteration gives no fixed order, so the names are sorted before they are compared.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"ERSTE.DAT", "ERSTE.IDX", "ERSTE.INF", "ERSTE.KON", "ZWEITE.DAT",
                                              "ZWEITE.INF"}))
        << "no work files are left behind";
}

}  // namespace
}  // namespace store

/*
 * Drives the record edit dialog and checks what it leaves in the vocabulary files. Most tests
 * start a bare application and call editor::EditRecord inside its event loop, between opening and
 * closing the files; the call returns when keys or a click end the dialog. The flag ended turns
 * true only after the files are closed, so it is asserted before Records() opens them again
 * through the shared store::State. The correction from a query needs the whole program and runs on
 * the other fixture.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/ui/entry_dialog.h"
#include "platform/strings.h"
#include "query/run.h"
#include "screen_fixture.h"
#include "tv/cp437.h"
#include "tv/keys.h"

namespace {

using tv::kbDown;
using tv::kbEnter;

class RecordEditTest : public TEditorScreenTest {
protected:
    // Returns with the dialog still open, so the caller can go on sending keys. The files stay
    // open as long as the dialog does.
    void Edit(int32_t recNo) {
        Run([this, recNo] {
            OpenAll();
            editor::EditRecord(recNo);
            CloseAll();
        });
    }
    // Backspace works leftwards, hence End first. The 60 strokes are more than the texts here
    // need; a longer text would keep its beginning.
    void ClearLine() {
        d->Press(tv::kbEnd);
        for (int i = 0; i < 60; ++i) d->Press(tv::kbBack);
    }
};

TEST_F(RecordEditTest, TheDialogStandsWhereTheCurrentRecordSays) {
    struct TPlace {
        int32_t currentRecord;
        int column, row;  // screen cell of the top left corner
    };
    for (const TPlace& p : std::vector<TPlace>{{-1, 7, 4}, {0, 2, 5}, {12, 7, 2}}) {
        NewFile(10, {{"Haus", "house", ""}});
        // Set after NewFile and before Edit, because the dialog takes its place from this value
        // when it opens.
        editor::Editor.CurrentRecord = p.currentRecord;
        Edit(1);
        EXPECT_EQ(d->Text(p.column, p.row, 1), "╔") << p.currentRecord << d->Dump();
        EXPECT_NE(d->Text(p.column, p.row, 66).find("Datensatz editieren"), std::string::npos) << d->Dump();
        d->Press(tv::kbEsc);
        EXPECT_TRUE(ended);
    }
}

TEST_F(RecordEditTest, KeysMoveAmongTheLinesAndEnterInTheContextLineConfirms) {
    NewFile(10, {{"Haus", "house", ""}, {"Baum", "tree", ""}});
    Edit(2);
    d->Type("Der ");  // the cursor starts in front of the first term, nothing selected
    d->Press(kbEnter);
    d->Press(tv::kbEnd);
    d->Type("s");
    // If Tab moved on to the context line, the Down after it would leave that line and "im Garten"
    // would not be stored as context.
    d->Press(tv::kbTab);  // does nothing
    d->Press(kbDown);
    d->Type("im Garten");
    d->Press(tv::kbUp);
    d->Press(tv::kbUp);
    // From the context line two steps up reach the first term. The third must not wrap round, or
    // the "!" would land in another line.
    d->Press(tv::kbUp);  // stays in the first line
    d->Press(tv::kbEnd);
    d->Type("!");
    EXPECT_FALSE(ended);
    d->Press(kbDown);
    d->Press(kbDown);
    d->Press(kbEnter);
    ASSERT_TRUE(ended) << d->Dump();
    EXPECT_EQ(Records(), (std::vector<TRecord>{{"Haus", "house", ""}, {"Der Baum!", "trees", "im Garten"}}));
    // The file had no context lines: both files were created, one zero entry per record.
    EXPECT_EQ(ReadBytes(dir / "TEST.IDX"), std::string("\0\0\1\0", 4));
    EXPECT_EQ(ReadBytes(dir / "TEST.KON").size(), 181u);
}

TEST_F(RecordEditTest, ClearingTheContextLineStoresABlankLine) {
    NewFile(10, {{"Haus", "house", "das Haus"}, {"Baum", "tree", "der Baum"}});
    Edit(1);
    d->Press(kbDown);
    d->Press(kbDown);
    ClearLine();
    d->Alt('o');
    ASSERT_TRUE(ended) << d->Dump();
    EXPECT_EQ(Records(), (std::vector<TRecord>{{"Haus", "house", ""}, {"Baum", "tree", "der Baum"}}));
    const std::string kon = ReadBytes(dir / "TEST.KON");
    ASSERT_EQ(kon.size(), 2u * 181);
    EXPECT_EQ(kon.substr(0, 4), "\x03   ");
    EXPECT_EQ(ReadBytes(dir / "TEST.IDX"), std::string("\1\0\2\0", 4));
}

TEST_F(RecordEditTest, AnEmptyContextLineOfARecordWithoutOneChangesNothing) {
    NewFile(10, {{"Haus", "house", "das Haus"}, {"Baum", "tree", ""}});
    // Both files are kept as bytes from before the dialog, because Records() would not show an
    // added blank line.
    const std::string idx = ReadBytes(dir / "TEST.IDX");
    const std::string kon = ReadBytes(dir / "TEST.KON");
    Edit(2);
    d->Alt('o');
    ASSERT_TRUE(ended);
    EXPECT_EQ(ReadBytes(dir / "TEST.IDX"), idx);
    EXPECT_EQ(ReadBytes(dir / "TEST.KON"), kon);
}

TEST_F(RecordEditTest, AContextLineTypedInAFileWithoutContextFilesCreatesThem) {
    NewFile(10, {{"Haus", "house", ""}, {"Baum", "tree", ""}});
    ASSERT_FALSE(Exists(dir / "TEST.IDX"));
    Edit(2);
    d->Press(kbDown);
    d->Press(kbDown);
    d->Type("der Baum");
    d->Press(kbEnter);  // Enter in the context line confirms
    ASSERT_TRUE(ended) << d->Dump();
    EXPECT_TRUE(store::State.HasContext);
    EXPECT_EQ(ReadBytes(dir / "TEST.IDX"), std::string("\0\0\1\0", 4)) << "a zero for record 1, line 1 for record 2";
    EXPECT_EQ(ReadBytes(dir / "TEST.KON").size(), 181u);
    EXPECT_EQ(Records(), (std::vector<TRecord>{{"Haus", "house", ""}, {"Baum", "tree", "der Baum"}}));
}

TEST_F(RecordEditTest, SwappingExchangesTheTerms) {
    // One way to leave the dialog: end gets the driver and closes it after the given number of
    // swaps, stored is what record 1 must then hold.
    struct TCase {
        const char* what;
        int swaps;
        std::function<void(tv::TTestDriver&)> end;
        TRecord stored;
    };
    const std::vector<TCase> cases = {
        {"one swap, Ok", 1, [](tv::TTestDriver& t) { t.Alt('o'); }, {"house", "Haus", ""}},
        {"two swaps, Ok", 2, [](tv::TTestDriver& t) { t.Alt('o'); }, {"Haus", "house", ""}},
        {"one swap, Abbruch", 1, [](tv::TTestDriver& t) { t.Click(2 + 27, 5 + 10); }, {"Haus", "house", ""}},
        {"one swap, Esc", 1, [](tv::TTestDriver& t) { t.Press(tv::kbEsc); }, {"Haus", "house", ""}},
    };
    for (const TCase& c : cases) {
        NewFile(10, {{"Haus", "house", ""}});
        Edit(1);
        // An even number of swaps cancels out, and a swap reaches the file only through Ok.
        for (int i = 0; i < c.swaps; ++i) d->Alt('t');
        c.end(*d);
        ASSERT_TRUE(ended) << c.what << d->Dump();
        EXPECT_EQ(Records().at(0), c.stored) << c.what;
    }
}

TEST_F(RecordEditTest, LeadingBlanksStayInTheLineAndInTheFile) {
    NewFile(10, {{"  Haus", " house", ""}});
    Edit(1);
    // The line is centred in the 66 columns of the dialog, which starts at column 2: 2 + 28 - 1 =
    // 29. The text begins one cell further right.
    const int x = 2 + (66 - 10) / 2 - 1;  // the term line's screen column
    EXPECT_EQ(d->Text(x + 1, 7, 8), "  Haus  ") << d->Dump();
    d->Alt('o');
    ASSERT_TRUE(ended);
    // The leading blank of " house" follows the four that pad "  Haus" to 10 characters, which
    // makes five in a row.
    EXPECT_EQ(ReadBytes(dir / "TEST.DAT"), "  Haus     house    ");
}

TEST_F(RecordEditTest, LongTermsScrollInSixtyColumnLines) {
    NewFile(80, {{"Haus", "house", ""}});
    Edit(1);
    // The dialog at column 2: the term lines span dialog columns 3 .. 62.
    const uint8_t lineAttr = d->Attr(5, 7);
    EXPECT_NE(lineAttr, d->Attr(4, 7)) << d->Dump();
    EXPECT_EQ(d->Attr(64, 7), lineAttr);
    EXPECT_NE(d->Attr(65, 7), lineAttr);
    d->Press(tv::kbEnd);
    // Haus and 76 times "x" fill the 80 characters of the term exactly, so each "y" must be
    // refused.
    d->Type(std::string(76, 'x') + "yyyyyy");  // 86 characters: the last 6 do not fit
    d->Alt('o');
    ASSERT_TRUE(ended) << d->Dump();
    EXPECT_EQ(Records().at(0).first, "Haus" + std::string(76, 'x'));
}

TEST_F(RecordEditTest, AnEmptyTermBlocksOk) {
    NewFile(10, {{"Haus", "house", ""}});
    Edit(1);
    d->Press(kbDown);
    ClearLine();
    d->Press(kbDown);
    d->Press(kbEnter);  // Enter in the context line with an empty term does nothing
    EXPECT_FALSE(ended);
    d->Alt('o');
    EXPECT_TRUE(ScreenHas("Leere Zeilen sind nicht zulässig!")) << d->Dump();
    d->Press(kbEnter);
    EXPECT_FALSE(ended);
    d->Type("Baum");  // the focus is back in the first line, at its start
    d->Press(tv::kbEsc);
    ASSERT_TRUE(ended);
    // Esc drops both the cleared second term and the "Baum" typed into the first.
    EXPECT_EQ(Records().at(0), (TRecord{"Haus", "house", ""}));
}

class QueryCorrectionTest : public TEditorAppTest {};

TEST_F(QueryCorrectionTest, CorrectionInAQueryEditsThePreviousQuestion) {
    NewFile(10, {{"Haus", "house", ""}, {"Baum", "tree", ""}});
    StartProgram();
    d->Alt('a');
    d->Press(kbEnter);  // the first direction
    // The test does not assume which record is asked first but takes the solution from the running
    // query. It is held in CP437 and typed as UTF-8.
    const std::string first = tv::Cp437ToUtf8(query::Run.Solution);
    d->Type(first);
    d->Press(kbEnter);
    d->Advance(2000);
    d->Alt('k');
    ASSERT_TRUE(ScreenHas("Datensatz editieren")) << d->Dump();
    // The solution is the second term, so the "s" has to go into the second line.
    d->Press(kbDown);
    d->Press(tv::kbEnd);
    d->Type("s");
    d->Alt('o');
    // The query holds the files: read them from the disk.
    const std::string stored = tv::Utf8ToCp437(first) + "s";
    // The search includes the padding to 10 characters: for "house" it looks for "houses" and four
    // blanks, which proves that the term ends there.
    EXPECT_NE(ReadBytes(dir / "TEST.DAT").find(platform::PadStr(stored, 10, false)), std::string::npos) << first;
}

}  // namespace

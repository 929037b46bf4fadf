/*
 * Drives the record length command, which shows statistics of the longest terms beside a dialog
 * for the new width, and checks the files it leaves. Start opens the dialog; Answer types a width
 * and confirms it. A width outside 5 to 99 brings a message and then the dialog again, one that
 * would cut a term asks first, and the current width or Abbruch ends the command with the files
 * untouched. Otherwise the data file is rewritten with the new halves and TEST.INF gets the new
 * width.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "maint/ui/maintenance.h"
#include "screen_fixture.h"
#include "tv/keys.h"

namespace maint {
namespace {

class RecordLengthTest : public TMaintScreenTest {
protected:
    const std::string kTooSmall = "Bitte Werte zwischen 5 und 99.";
    const std::string kDataLoss = "Bei dieser Datensatzlänge gehen Daten";
    const std::string kWidthDialog = "Datensatzlänge ändern";

    void Start() {
        Run([] { ChangeRecordLength(); });
    }
    void Answer(const std::string& width) {
        d->Type(width);
        d->Press(tv::kbEnter);
    }
};

TEST_F(RecordLengthTest, TheStatisticsGoWithTheDialog) {
    // Term lengths 12, 9, 12, 5, 9, 3.
    NewFile(15, {{"aaaaaaaaaaaa", "bbbbbbbbb", ""}, {"cccccccccccc", "ddddd", ""}, {"eeeeeeeee", "fff", ""}});
    Start();
    EXPECT_TRUE(ScreenHas("Die längsten Begriffe")) << d->Dump();
    d->Press(tv::kbEsc);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(ScreenHas("Die längsten Begriffe")) << "the statistics go with the dialog";
}

TEST_F(RecordLengthTest, EqualLengthsShowOneLineAndTwoEmptyOnes) {
    NewFile(10, {{"sieben7", "seven77", ""}, {"abcdefg", "hijklmn", ""}});
    Start();
    // Column 38 is the first cell inside the statistics' frame and 31 its inner width. Both halves
    // of both records have 7 letters, so one line counts 4 and the two spare lines show zeros.
    EXPECT_EQ(d->Text(38, 19, 31), "         7           4         ") << d->Dump();
    EXPECT_EQ(d->Text(38, 20, 31), "         0           0         ");
    EXPECT_EQ(d->Text(38, 21, 31), "         0           0         ");
    d->Press(tv::kbEsc);
}

struct TWidthCase {
    const char* what;
    std::function<void(tv::TTestDriver&)> act;
    // When false, the width is taken and the command ends without a message.
    bool tooSmall;
};

TEST_F(RecordLengthTest, WidthsOutsideTheLimitsAreAskedAgain) {
    const std::vector<TWidthCase> cases = {
        {"4",
         [](tv::TTestDriver& t) {
             t.Type("4");
             t.Press(tv::kbEnter);
         },
         true},
        {"empty", [](tv::TTestDriver& t) { t.Press(tv::kbEnter); }, true},
        {"0",
         [](tv::TTestDriver& t) {
             t.Type("0");
             t.Press(tv::kbEnter);
         },
         true},
        {"letters are refused",
         [](tv::TTestDriver& t) {
             // The input line drops the x and keeps 7, a valid width that cuts neither Haus nor
             // house, so no question follows.
             t.Type("x7");
             t.Press(tv::kbEnter);
         },
         false},
    };
    for (const TWidthCase& c : cases) {
        NewFile(10, {{"Haus", "house", ""}});
        const std::string before = ReadBytes(dir / "TEST.DAT");
        Start();
        c.act(*d);
        EXPECT_EQ(ScreenHas(kTooSmall), c.tooSmall) << c.what << "\n" << d->Dump();
        if (c.tooSmall) {
            // Enter closes the message and brings the dialog back; without the Esc below, the
            // command would still be running at the ended check.
            d->Press(tv::kbEnter);
            EXPECT_TRUE(ScreenHas(kWidthDialog)) << c.what << ": asked again";
            d->Press(tv::kbEsc);
            EXPECT_EQ(ReadBytes(dir / "TEST.DAT"), before) << c.what;
        } else {
            EXPECT_EQ(store::State.CurrentFile.TermLength, 7) << c.what;
        }
        EXPECT_TRUE(ended) << c.what;
    }
}

TEST_F(RecordLengthTest, TheCurrentWidthAndAbbruchChangeNothing) {
    for (const auto& act : std::vector<std::function<void(tv::TTestDriver&)>>{
             [](tv::TTestDriver& t) {
                 // The width the file already has, so nothing is rewritten.
                 t.Type("10");
                 t.Press(tv::kbEnter);
             },
             [](tv::TTestDriver& t) {
                 // From the input line the first Tab goes to Ok and the second to Abbruch, so
                 // Enter cancels and the 20 is dropped. The last case clicks Abbruch, which covers
                 // column 40 in row 12.
                 t.Type("20");
                 t.Press(tv::kbTab);
                 t.Press(tv::kbTab);
                 t.Press(tv::kbEnter);
             },
             [](tv::TTestDriver& t) { t.Click(40, 12); },
         }) {
        NewFile(10, {{"Haus", "house", ""}});
        Start();
        act(*d);
        EXPECT_TRUE(ended) << d->Dump();
        EXPECT_EQ(ReadBytes(dir / "TEST.DAT"), "Haus      house     ");
        EXPECT_EQ(ReadBytes(dir / "TEST.INF"), "1\r\nEnglisch\r\n10\r\n");
        EXPECT_FALSE(Exists(dir / "$$$.DAT"));
    }
}

TEST_F(RecordLengthTest, ANarrowerWidthThanTheLongestTermAsksFirst) {
    NewFile(12, {{"Schmetterling", "butterfly", ""}, {"Haus", "house", ""}});
    Start();
    Answer("8");
    EXPECT_TRUE(ScreenHas(kDataLoss)) << d->Dump();
    d->Press(tv::CharKeyCode('n'));
    EXPECT_TRUE(ScreenHas(kWidthDialog)) << "Nein asks for the width again";
    EXPECT_EQ(store::State.CurrentFile.TermLength, 12);
    Answer("8");
    d->Press(tv::CharKeyCode('j'));
    EXPECT_TRUE(ended) << d->Dump();
    // Halves of 8 bytes: Schmetterling and butterfly are cut to Schmette and butterfl, while Haus
    // and house lose just padding.
    EXPECT_EQ(ReadBytes(dir / "TEST.DAT"),
              "Schmettebutterfl"
              "Haus    house   ");
    EXPECT_EQ(ReadBytes(dir / "TEST.INF"), "2\r\nEnglisch\r\n8\r\n");
    EXPECT_EQ(store::State.CurrentFile.TermLength, 8);
    EXPECT_FALSE(Exists(dir / "$$$.DAT"));
}

TEST_F(RecordLengthTest, WideningFrom30To40FillsEachHalfWithTenBlanks) {
    std::vector<TRecord> records;
    // The records get context lines so that index and context files exist to be compared; neither
    // depends on the width.
    for (int i = 0; i < 60; ++i) records.push_back({"Wort" + std::to_string(i), "word " + std::to_string(i), "ctx"});
    NewFile(30, records);
    const std::string before = ReadBytes(dir / "TEST.DAT");
    const std::string idx = ReadBytes(dir / "TEST.IDX");
    const std::string kon = ReadBytes(dir / "TEST.KON");
    Start();
    Answer("40");
    EXPECT_TRUE(ended) << d->Dump();
    std::string expected;
    // An old record is 60 bytes: for k = 1 its halves are bytes 60 to 89 and 90 to 119. With ten
    // blanks after each half it takes 80, so the 60 records grow from 3600 to 4800 bytes.
    for (size_t k = 0; k < records.size(); ++k) {
        expected +=
            before.substr(k * 60, 30) + std::string(10, ' ') + before.substr(k * 60 + 30, 30) + std::string(10, ' ');
    }
    EXPECT_EQ(ReadBytes(dir / "TEST.DAT"), expected);
    EXPECT_EQ(ReadBytes(dir / "TEST.DAT").size(), before.size() + 20 * records.size());
    EXPECT_EQ(ReadBytes(dir / "TEST.INF"), "60\r\nEnglisch\r\n40\r\n");
    EXPECT_EQ(ReadBytes(dir / "TEST.IDX"), idx);
    EXPECT_EQ(ReadBytes(dir / "TEST.KON"), kon);
    EXPECT_EQ(store::State.CurrentFile.TermLength, 40);
}

}  // namespace
}  // namespace maint

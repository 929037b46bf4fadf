// Editing a record takes its learning history along; deleting it drops the history, unless
// an equal record stays to keep it.
#include <gtest/gtest.h>

#include <string>

#include "screen_fixture.h"
#include "tv/keys.h"

namespace {

const std::string kSchedule =
    "# Lexomat Lernkartei 1\n"
    "R\t2027-01-05T10:00\t1\t3\tHaus\thouse\n"
    "R\t2027-01-05T10:01\t1\t3\tBaum\ttree\n"
    "R\t2027-01-05T10:02\t2\t1\tHund\tdog\n";

class ScheduleHistoryTest : public TEditorAppTest {
protected:
    const TFixedNow now{"2027-01-06T10:00"};

    void SetUp() override {
        TEditorAppTest::SetUp();
        NewFile(10, {{"Haus", "house", ""}, {"Baum", "tree", ""}, {"Haus", "house", ""}, {"Hund", "dog", ""}});
        WriteBytes(dir / "TEST.LRN", kSchedule);
        StartProgram();
    }
    void Key(char letter) { d->Press(tv::CharKeyCode(static_cast<uint8_t>(letter))); }
    // Opens the record edit dialog on the marked entry, types text in front of the first
    // term and confirms from the context line.
    void EditMarked(const std::string& text) {
        Key('e');
        ASSERT_TRUE(ScreenHas("Datensatz editieren")) << d->Dump();
        d->Type(text);
        d->Press(tv::kbDown);
        d->Press(tv::kbDown);
        d->Press(tv::kbEnter);
        ASSERT_FALSE(ScreenHas("Datensatz editieren")) << d->Dump();
    }
    void DeleteMarked() {
        Key('l');
        Key('j');
    }
};

TEST_F(ScheduleHistoryTest, AnEditMovesTheHistoryAndADeletionDropsIt) {
    OpenEditor("baum", 1);
    EditMarked("Der ");
    d->Press(tv::kbEsc);
    OpenEditor("hund", 1);
    DeleteMarked();
    EXPECT_EQ(ReadBytes(dir / "TEST.LRN"), kSchedule +
                                               "M\t2027-01-06T10:00\tBaum\ttree\tDer Baum\ttree\n"
                                               "D\t2027-01-06T10:00\tHund\tdog\n");
}

TEST_F(ScheduleHistoryTest, AnEqualRecordThatStaysKeepsTheHistoryOfAnEditedRecord) {
    OpenEditor("haus", 1);  // records 1 and 3
    EditMarked("Das ");
    EXPECT_EQ(ReadBytes(dir / "TEST.LRN"), kSchedule) << d->Dump();
}

TEST_F(ScheduleHistoryTest, AnEqualRecordThatStaysKeepsTheHistoryOfADeletedRecord) {
    OpenEditor("haus", 1);
    DeleteMarked();
    EXPECT_EQ(store::State.CurrentFile.RecordCount, 3) << d->Dump();
    EXPECT_EQ(ReadBytes(dir / "TEST.LRN"), kSchedule);
}

}  // namespace

/*
 * Runs the LinkFiles command on sets written to a scratch directory and checks the messages, the
 * bytes of the resulting files and the global State. In a full run ChooseBoth picks TEST and a
 * second file, Confirm answers the question, and the test then types the name of the new file or
 * meets a refusal. The expected sizes follow from the format: a record is two terms of the set's
 * length with nothing between them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "store/ui/file_commands.h"
#include "tests/store/ui/command_run.h"
#include "tv/keys.h"

namespace store {
namespace {

// The open file TEST (3 records, length 5) and ZWEI beside it.
class LinkFilesTest : public CommandTest {
protected:
    // Chooses TEST, then the entry at second (0-based, in the list without TEST), says "Ja".
    void ChooseBoth(int second) {
        // A failed ASSERT leaves only this method, not the test that called it, so the test's
        // later steps still run.
        Run(LinkFiles);
        ASSERT_TRUE(ScreenHas("Wählen Sie die zu verknüpfende Datei")) << driver.Dump();
        driver.Press(tv::kbEnter);  // TEST comes first
        EXPECT_TRUE(ScreenHas("Als erste Datei wurde 'TEST' gewählt.")) << driver.Dump();
        // The notice about the first file closes by itself; the driver's clock has to be moved on
        // before the second question appears.
        driver.Advance(1000);
        ASSERT_TRUE(ScreenHas("Mit welcher Datei wird verknüpft?")) << driver.Dump();
        for (int i = 0; i < second; ++i) driver.Press(tv::kbDown);
        driver.Press(tv::kbEnter);
    }
    void Confirm() {
        EXPECT_TRUE(ScreenHas("miteinander verknüpft werden?")) << driver.Dump();
        driver.Alt('j');
    }
};

TEST_F(LinkFilesTest, TheNewFileTakesBothFilesWidenedToTheGreaterLength) {
    WriteSet(dir.Path(), "ZWEI", 2, "Englisch", 30);
    ChooseBoth(0);
    EXPECT_TRUE(ScreenHas("Sollen die Dateien 'TEST' und 'ZWEI'")) << driver.Dump();
    Confirm();
    EXPECT_TRUE(ScreenHas("Name der neuen Datei:")) << driver.Dump();
    driver.Type("neu");
    driver.Press(tv::kbEnter);
    ASSERT_TRUE(ended) << driver.Dump();
    EXPECT_EQ(ReadBytes(dir / "NEU.INF"), "5\r\nEnglisch\r\n30\r\n");
    const std::string dat = ReadBytes(dir / "NEU.DAT");
    // Five records of 2 * 30 bytes make 300. TEST's three come first, each 5-letter term padded
    // with 25 spaces, and end at 180; ZWEI's two need no padding and fill the last 120.
    ASSERT_EQ(dat.size(), 300u);
    EXPECT_EQ(dat.substr(0, 60), "xxxxx" + std::string(25, ' ') + "xxxxx" + std::string(25, ' '));
    EXPECT_EQ(dat.substr(180), std::string(120, 'x'));
    EXPECT_EQ(State.CurrentFile.FileName, "TEST");
    EXPECT_EQ(State.CurrentFile.RecordCount, 3);
}

TEST_F(LinkFilesTest, FilesThatCannotBeLinkedAreRefused) {
    struct TCase {
        const char* what;
        int count;
        const char* language;
        std::vector<std::string> messages;
    };
    // TEST is Englisch with 3 records, so a language that differs only in the case of its first
    // letter counts as another one, and 32758 + 3 = 32761 is one over the limit of 32760.
    const std::vector<TCase> cases = {
        {"another language", 2, "englisch", {"Die beiden Dateien enthalten Vokabeln"}},
        {"no records", 0, "Englisch", {"In einer der Dateien sind noch keine"}},
        {"32761 records", 32758, "Englisch", {"32760", "Vokabeln übersteigen."}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one fixture, so the flag must be cleared before each command.
        ended = false;
        WriteSet(dir.Path(), "ZWEI", c.count, c.language);
        ChooseBoth(0);
        Confirm();
        for (const std::string& message : c.messages) EXPECT_TRUE(ScreenHas(message)) << driver.Dump();
        driver.Press(tv::kbEnter);
        EXPECT_TRUE(ended) << driver.Dump();
        EXPECT_FALSE(Exists(dir / "NEU.INF"));
    }
}

TEST_F(LinkFilesTest, ExactlyTheRecordLimitIsLinked) {
    WriteSet(dir.Path(), "ZWEI", 32757, "Englisch");
    ChooseBoth(0);
    Confirm();
    driver.Type("voll");
    driver.Press(tv::kbEnter);
    ASSERT_TRUE(ended) << driver.Dump();
    EXPECT_EQ(ReadBytes(dir / "VOLL.INF"), "32760\r\nEnglisch\r\n5\r\n");
}

TEST_F(LinkFilesTest, OverwritingTheOpenSourceReplacesItAndTheOpenFileFollows) {
    WriteSet(dir.Path(), "ZWEI", 2, "Englisch", 8);
    // The index holds one 16-bit little-endian number for each record: here 0, no context line,
    // for the first and 1, the first line of ZWEI.KON, for the second. The explicit length keeps
    // the zero bytes, at which the string would otherwise end.
    WriteBytes(dir / "ZWEI.IDX", std::string("\x00\x00\x01\x00", 4));
    WriteBytes(dir / "ZWEI.KON", std::string(181, ' '));
    WriteSet(dir.Path(), "XFREMD", 1);
    ChooseBoth(1);  // XFREMD, ZWEI
    Confirm();
    driver.Type("xfremd");
    driver.Press(tv::kbEnter);
    // XFREMD exists and is not one of the sources, so its name is refused outright; TEST is a
    // source and may be replaced after a question.
    EXPECT_TRUE(ScreenHas("Eine Datei gleichen Namens")) << driver.Dump();
    driver.Press(tv::kbEnter);
    driver.Type("test");
    driver.Press(tv::kbEnter);
    EXPECT_TRUE(ScreenHas("Soll die Datei 'TEST' überschrieben werden?")) << driver.Dump();
    driver.Alt('n');
    EXPECT_TRUE(ScreenHas("Name der neuen Datei:")) << "asked again\n" << driver.Dump();
    driver.Type("test");
    driver.Press(tv::kbEnter);
    driver.Alt('j');
    ASSERT_TRUE(ended) << driver.Dump();
    EXPECT_EQ(ReadBytes(dir / "TEST.INF"), "5\r\nEnglisch\r\n8\r\n");
    EXPECT_EQ(ReadBytes(dir / "TEST.DAT").size(), 80u);
    // TEST had no context, so its three records get 0; ZWEI's entries 0 and 1 follow unchanged,
    // which makes five entries in 10 bytes.
    EXPECT_EQ(ReadBytes(dir / "TEST.IDX"), std::string("\x00\x00\x00\x00\x00\x00\x00\x00\x01\x00", 10));
    EXPECT_EQ(State.CurrentFile.FileName, "TEST");
    EXPECT_EQ(State.CurrentFile.RecordCount, 5);
    EXPECT_EQ(State.CurrentFile.TermLength, 8);
    EXPECT_TRUE(State.HasContext) << "the open file's context flag follows the new set";
}

TEST_F(LinkFilesTest, AnOpenFileWithAContextIndexButNoContextLinesIsReportedAfterTheChoice) {
    WriteSet(dir.Path(), "ZWEI", 2);
    WriteBytes(dir / "TEST.IDX", std::string(6, '\0'));  // TEST.KON is missing
    State.HasContext = true;
    ChooseBoth(0);
    EXPECT_TRUE(ScreenHas("miteinander verknüpft werden?")) << driver.Dump();
    // The report follows although the linking itself is declined, and the context flag set above
    // is taken back.
    driver.Alt('n');
    EXPECT_TRUE(ScreenHas("Die angegebene Datei ist beschädigt!")) << driver.Dump();
    driver.Press(tv::kbEnter);
    ASSERT_TRUE(ended) << driver.Dump();
    EXPECT_FALSE(State.HasContext);
}

TEST_F(LinkFilesTest, ASourceWithADamagedContextIndexIsReportedAndNothingIsWritten) {
    WriteSet(dir.Path(), "ZWEI", 2);
    WriteBytes(dir / "ZWEI.IDX", std::string("\x00\x00\x02\x00", 4));  // line 2 of one
    WriteBytes(dir / "ZWEI.KON", std::string(181, ' '));
    ChooseBoth(0);
    Confirm();
    driver.Type("neu");
    driver.Press(tv::kbEnter);
    EXPECT_TRUE(ScreenHas("Die angegebene Datei ist beschädigt!")) << driver.Dump();
    driver.Press(tv::kbEnter);
    ASSERT_TRUE(ended) << driver.Dump();
    for (const char* ext : {".INF", ".DAT", ".IDX", ".KON"}) EXPECT_FALSE(Exists(dir / (std::string("NEU") + ext)));
}

TEST_F(LinkFilesTest, ASingleEntryIsNothingToLinkWith) {
    std::filesystem::create_directory(dir / "leer");
    State.DataPath = dir / "leer/";  // lists only "[..]"
    Run(LinkFiles);
    EXPECT_TRUE(ScreenHas("Bislang existiert nur eine Datei.")) << driver.Dump();
    driver.Press(tv::kbEnter);
    EXPECT_TRUE(ended);
    EXPECT_EQ(State.CurrentFile.FileName, "TEST");
}

}  // namespace
}  // namespace store

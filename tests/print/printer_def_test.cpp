/*
 * Checks how the printer definition is loaded, saved and turned into control codes. The file tests
 * work on the global PrinterDef and a settings directory of their own, going from memory to
 * DRUCKER.LXM and back; the HexToCodes test needs neither.
 */
#include <gtest/gtest.h>

#include "print/printer_def.h"
#include "tests/platform/scratch_dir.h"

namespace {

using print::PrinterDef;

class PrinterDefTest : public ::testing::Test {
protected:
    // A name that is no default shows whether loading really replaced the definition.
    void SetUp() override { PrinterDef.PrinterName = "anders"; }
    TScratchSettingsHome home;
};

TEST_F(PrinterDefTest, DefaultsWithoutAFile) {
    print::LoadPrinterDef();
    EXPECT_EQ(PrinterDef.PrinterName, "24-Nadeldrucker");
    EXPECT_EQ(PrinterDef.InitCode, "1C40");
    EXPECT_EQ(PrinterDef.PrinterCodes[0], "121B50");
    EXPECT_EQ(PrinterDef.PrinterCodes[6], "0C");
    EXPECT_EQ(PrinterDef.PrinterCodes[12], "1B46");
    EXPECT_EQ(PrinterDef.LinesPerPage, "66");
}

TEST_F(PrinterDefTest, SavedFileHasTheFieldsAtTheirOffsets) {
    PrinterDef = print::TPrinterDef();
    PrinterDef.PrinterName = "Laser";
    PrinterDef.PrinterCodes[12] = "1B46FF";
    PrinterDef.LinesPerPage = "72";
    print::WritePrinterDef();
    const std::string file = ReadBytes(home / "DRUCKER.LXM");
    // Each field is a length byte and a fixed number of characters: 31 bytes for the name, 21 for
    // the init code, 13 for each of 13 codes and 3 for the lines per page, together 224. Code 12
    // thus starts at 52 + 12 * 13 = 208.
    ASSERT_EQ(file.size(), 224u);
    EXPECT_EQ(file.substr(0, 6), "\x05Laser");
    EXPECT_EQ(file.substr(31, 5),
              "\x04"
              "1C40");
    EXPECT_EQ(file.substr(52, 7),
              "\x06"
              "121B50");
    EXPECT_EQ(file.substr(130, 3),
              "\x02"
              "0C");
    EXPECT_EQ(file.substr(208, 7),
              "\x06"
              "1B46FF");
    EXPECT_EQ(file.substr(221, 3),
              "\x02"
              "72");

    // Back to defaults first, so that the changed values can come only from the file.
    PrinterDef = print::TPrinterDef();
    print::LoadPrinterDef();
    EXPECT_EQ(PrinterDef.PrinterName, "Laser");
    EXPECT_EQ(PrinterDef.PrinterCodes[12], "1B46FF");
    EXPECT_EQ(PrinterDef.PrinterCodes[11], "1B45");
    EXPECT_EQ(PrinterDef.LinesPerPage, "72");
}

TEST_F(PrinterDefTest, FileOfAnotherSizeGivesDefaultsAndStays) {
    home.Create();
    // 6 + 217 = 223 bytes, one too few; even the readable name is then ignored.
    const std::string shorter = std::string("\x05Laser") + std::string(217, '\0');
    WriteBytes(home / "DRUCKER.LXM", shorter);
    print::LoadPrinterDef();
    EXPECT_EQ(PrinterDef.PrinterName, "24-Nadeldrucker");
    EXPECT_EQ(ReadBytes(home / "DRUCKER.LXM"), shorter);
}

TEST(HexToCodes, PairsOfDigitsBecomeBytes) {
    // A pair with a wrong digit becomes a blank, and blanks at the end are dropped: "1G45" keeps
    // its blank, "1G" and the 20 of "4520" vanish. An odd last digit gives no byte, while a zero
    // byte is kept.
    const std::pair<std::string, std::string> cases[] = {
        {"1B45", "\x1B\x45"},
        {"0C", "\x0C"},
        {"1G", ""},
        {"", ""},
        {"123", "\x12"},
        {"1b2d01", std::string("\x1B\x2D\x01")},
        {"1G45", " \x45"},
        {"4520", "\x45"},
        {"00", std::string(1, '\0')},
    };
    for (const auto& [field, codes] : cases) {
        EXPECT_EQ(print::HexToCodes(field), codes) << field;
    }
}

}  // namespace

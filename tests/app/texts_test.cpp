// Texts and figures the shell computes without a screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/startup.h"
#include "app/statusviews.h"
#include "app/syserror.h"
#include "tv/cp437.h"

namespace app {
namespace {

using tv::operator""_cp;

// Figures are rounded down: 1048575 bytes are 1023 KByte. MByte lasts up to 9999 and not just to
// 1023, so 10000 MByte become 9 GByte, and 20000 GByte become 19 TByte.
TEST(FreeSpace, UnitsFollowTheSize) {
    struct Case {
        uint64_t bytes;
        const char* text;
    } cases[] = {
        {0, "0 Byte"},
        {1023, "1023 Byte"},
        {1024, "1 KByte"},
        {1048575, "1023 KByte"},
        {1048576, "1 MByte"},
        {9999ull << 20, "9999 MByte"},
        // Larger disks keep the text inside its ten-cell field.
        {10000ull << 20, "9 GByte"},
        {4000ull << 30, "4000 GByte"},
        {20000ull << 30, "19 TByte"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FreeSpaceText(c.bytes), c.text) << c.bytes;
        // Ten is reached exactly by texts such as "4000 GByte", so there is no room for a fifth
        // digit before these units.
        EXPECT_LE(FreeSpaceText(c.bytes).size(), 10u);
    }
}

TEST(Clock, TwoDigitsEach) {
    TClockView clock(tv::TRect(71, 0, 80, 1));
    // The text has eight characters and the view nine columns, which leaves the blank at the end
    // of the row.
    EXPECT_EQ(clock.FormatTimeStr(9, 5, 7), "09:05:07");
    EXPECT_EQ(clock.FormatTimeStr(23, 59, 0), "23:59:00");
}

// The second number is the drive, counted from 0 for A. The printer texts for 9 and 14 do not use
// it.
TEST(SysError, TextsByCode) {
    EXPECT_EQ(SysErrorText(0, 1), "Entfernen Sie den Schreibschutz an Laufwerk B.");
    EXPECT_EQ(SysErrorText(2, 1), "Diskette in Laufwerk B ist nicht bereit.");
    EXPECT_EQ(SysErrorText(9, 1), "Der Drucker hat kein Papier mehr.");
    EXPECT_EQ(SysErrorText(14, 1), "Druckproblem");
    EXPECT_EQ(SysErrorText(15, 2), "Legen Sie eine Diskette in Laufwerk C.");
    // The blank at the end belongs to the text and has to be kept.
    EXPECT_EQ(SysErrorText(7, 3), "Diskette in Laufwerk D ist defekt ");
}

TEST(StartUp, TooFewFileHandlesGiveTheBox) {
    // 20 handles are enough and give no text. 19 is the first count that is refused, and the
    // result then holds the whole box.
    EXPECT_FALSE(FileHandleRefusal(20, false));
    const std::string box = *FileHandleRefusal(19, false);
    std::vector<std::string> lines;
    // Each line is cut at its line break and turned into UTF-8. Text behind the last break would
    // be dropped, so the count of 15 includes only finished lines.
    for (size_t start = 0, end; (end = box.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(tv::Cp437ToUtf8(box.substr(start, end - start)));
    ASSERT_EQ(lines.size(), 15u);
    // Three bytes, because a frame character takes that many in UTF-8.
    EXPECT_EQ(lines.front().substr(0, 3), "╔");
    EXPECT_EQ(lines.back().substr(0, 3), "╚");
    auto boxed = [](const std::string& text) {
        // The padding is worked out in code page 437, where one byte is one cell. Umlauts and
        // quotation marks take two bytes in UTF-8 and would make the line too short. 74 cells and
        // the two sides make the 76 checked below.
        return "║" + text + std::string(74 - tv::Utf8ToCp437(text).size(), ' ') + "║";
    };
    EXPECT_EQ(lines[2], boxed("  Um »LEXOMAT« starten zu können, verändern Sie bitte die"));
    EXPECT_EQ(lines[5], boxed("           FILES = 20"));
    EXPECT_EQ(lines[12], boxed("  Rechner mit der Tastenkombination STRG-ALT-ENTF erneut starten."));
    EXPECT_EQ(lines[13], boxed(""));
    for (const std::string& line : lines) EXPECT_EQ(tv::Utf8ToCp437(line).size(), 76u) << line;

    const std::string withEditor = *FileHandleRefusal(19, true);
    EXPECT_NE(withEditor.find("'EDIT C:\\CONFIG.SYS'"), std::string::npos);
    // With an editor at hand the box grows from 15 to 19 lines, among them the command to type.
    // The shorter box must not mention it.
    EXPECT_EQ(std::count(withEditor.begin(), withEditor.end(), '\n'), 19);
    EXPECT_EQ(box.find("EDIT C:"), std::string::npos);
}

TEST(StartUp, MemoryLimitIsTenThousandBytes) {
    // The limit itself is still enough. One byte less is refused.
    EXPECT_FALSE(MemoryRefusal(10000));
    EXPECT_EQ(*MemoryRefusal(9999), "\nDer Speicherplatz reicht nicht aus, um »LEXOMAT« zu starten.\n\n"_cp);
}

TEST(StartUp, CommandLineNames) {
    struct Case {
        const char* parameter;
        std::string_view name;
    } cases[] = {
        {"englisch", "ENGLISCH"},
        {"Wörter", "WöRTER"},  // as on disk; found whatever the case of its ASCII letters
        {"Übersetzungen", "ÜBERSETZ"},
        {"vokabeln1", "VOKABELN"},  // names have at most eight characters
        {"/E", ""},
        {"../ETC", ""},
    };
    // Only ASCII letters are raised, and the cut counts characters, not bytes: "ÜBERSETZ" is eight
    // characters but nine bytes. A switch or a path gives an empty name, so neither is taken for a
    // set.
    for (const Case& c : cases) EXPECT_EQ(CommandLineFileName(c.parameter), c.name) << c.parameter;
}

}  // namespace
}  // namespace app

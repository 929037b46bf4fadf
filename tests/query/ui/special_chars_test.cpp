/*
 * Drives the special character picker on a headless screen and checks its layout, its keys and
 * mouse, and the text it leaves in an input line. TPickerRun starts the program and opens the
 * picker from inside a driver call; its constructor returns while the picker still waits for
 * input, so a test can send keys and clicks from outside. The call then goes on to set ended,
 * which the tests assert before they read the line's text and cursor. The line holds CP437, one
 * byte a character, so results are converted to UTF-8 or compared with CP437 literals.
 */
#include "query/ui/special_chars.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tv/controls/inputline.h"
#include "tv/cp437.h"
#include "tv/headless/driver.h"
#include "tv/keys.h"
#include "tv/program.h"

namespace {

using tv::operator""_cp;
using tv::TTestDriver;

// The grid's first character on the screen: the dialog is centred at desktop row 7.
constexpr int kGridX = 21;
constexpr int kRow1 = 11;
constexpr int kRow2 = 13;

// A window with one input line on the desktop; the picker runs for that line.
struct TPickerRun {
    // A negative cursorPos puts the cursor behind the last character: "ab" gives 2. The dialog is
    // open when the constructor returns.
    explicit TPickerRun(std::string text, int cursorPos = -1, bool overwrite = false, int maxLen = 10) {
        driver.Call([this, text, cursorPos, overwrite, maxLen] {
            window = std::make_unique<tv::TWindow>(tv::TRect(0, 0, 30, 5), ""_cp, tv::wnNoNumber);
            // The plain pointer is kept because the window is handed to the desktop next; the line
            // itself does not move in memory.
            line = window->Insert(std::make_unique<tv::TInputLine>(tv::TRect(1, 1, 20, 2), maxLen));
            tv::TProgram::deskTop->Insert(std::move(window));
            line->data = text;
            line->curPos = cursorPos < 0 ? static_cast<int>(text.size()) : cursorPos;
            line->SetState(tv::sfCursorIns, overwrite);
            query::PickSpecialChar(*line);
            // Reached when the picker returns, so ended tells a closed dialog from one still
            // waiting.
            ended = true;
        });
    }

    std::unique_ptr<tv::TWindow> window;
    tv::TInputLine* line = nullptr;
    bool ended = false;
    // As the last member it is destroyed first, so the program ends while line and ended, which
    // the call uses through this, still exist.
    TTestDriver driver{[] {
        tv::TApplication app;
        app.Run();
    }};
};

void Repeat(TTestDriver& d, uint16_t key, int times) {
    for (int i = 0; i < times; ++i) d.Press(key);
}

TEST(SpecialCharsTest, DialogShowsBothRowsWithABlockCursorOnTheFirst) {
    TPickerRun run("");
    TTestDriver& d = run.driver;
    EXPECT_NE(d.Row(8).find("Sonderzeichen"), std::string::npos) << d.Dump();
    // 19 characters with a blank between neighbours take 19 + 18 = 37 columns, so character i,
    // counted from 0, stands at kGridX + 2 * i.
    EXPECT_EQ(d.Text(kGridX, kRow1, 37), "à á â ä å æ Ä Å Æ è é ê ë É ì í î ï ò") << d.Dump();
    EXPECT_EQ(d.Text(kGridX, kRow2, 37), "ó ô ö φ Ö ù ú û ü Ü ç Ç ¢ ñ Ñ ÿ ¿ ¡ ß");
    // The grid (39 × 5, from one column before its first character) has a single-line box.
    std::string rule;
    for (int i = 0; i < 39; ++i) rule += "─";
    // 39 inner columns and two corners make 41, from column 19 to column 59.
    EXPECT_EQ(d.Text(kGridX - 2, kRow1 - 2, 41), "┌" + rule + "┐");
    EXPECT_EQ(d.Text(kGridX - 2, kRow2, 1), "│");
    EXPECT_EQ(d.Text(kGridX + 38, kRow2 + 2, 1), "┘");
    EXPECT_NE(d.Row(17).find("Ok"), std::string::npos);
    EXPECT_NE(d.Row(17).find("Abbruch"), std::string::npos);
    EXPECT_EQ(d.Cursor(), (tv::TPoint{kGridX, kRow1}));
    EXPECT_TRUE(d.CursorVisible());
    EXPECT_TRUE(d.CursorBlock());
}

struct TPick {
    const char* what;
    std::function<void(TTestDriver&)> act;
    std::string inserted;  // UTF-8
};

TEST(SpecialCharsTest, KeysAndMousePickACharacter) {
    const std::vector<TPick> picks = {
        {"Enter at once", [](TTestDriver& d) { d.Press(tv::kbEnter); }, "à"},
        {"Right on the last of row 1 goes to row 2",
         [](TTestDriver& d) {
             // Left wraps from à to ß, the last of row 2. Up keeps that column and lands on ò, the
             // last of row 1, from where Right must go on to ó.
             d.Press(tv::kbLeft);
             d.Press(tv::kbUp);
             d.Press(tv::kbRight);
             d.Press(tv::kbEnter);
         },
         "ó"},
        {"Left on the first goes to the last of row 2",
         [](TTestDriver& d) {
             d.Press(tv::kbLeft);
             d.Press(tv::kbEnter);
         },
         "ß"},
        {"Tab from í to ò",
         [](TTestDriver& d) {
             // à is number 0, so 15 steps reach í; ò is number 18.
             Repeat(d, tv::kbRight, 15);
             d.Press(tv::kbTab);
             d.Press(tv::kbEnter);
         },
         "ò"},
        {"Tab past the end of row 1",
         [](TTestDriver& d) {
             Repeat(d, tv::kbRight, 15);
             d.Press(tv::kbTab);
             d.Press(tv::kbTab);
             d.Press(tv::kbEnter);
         },
         "ó"},
        {"Tab past the end of row 2 goes to row 1",
         [](TTestDriver& d) {
             d.Press(tv::kbEnd);
             d.Press(tv::kbTab);
             d.Press(tv::kbEnter);
         },
         "à"},
        {"Down, then Home",
         [](TTestDriver& d) {
             // Home goes to the first character of the whole grid, not of the row the cursor is
             // in.
             d.Press(tv::kbDown);
             d.Press(tv::kbHome);
             d.Press(tv::kbEnter);
         },
         "à"},
        {"Down keeps the column",
         [](TTestDriver& d) {
             d.Press(tv::kbRight);
             d.Press(tv::kbDown);
             d.Press(tv::kbEnter);
         },
         "ô"},
        {"End",
         [](TTestDriver& d) {
             d.Press(tv::kbEnd);
             d.Press(tv::kbEnter);
         },
         "ß"},
        {"other keys do nothing",
         [](TTestDriver& d) {
             d.Press(tv::CharKeyCode('x'));
             d.Press(tv::kbEnter);
         },
         "à"},
        {"click, then Ok",
         [](TTestDriver& d) {
             // Column offset 4 is character 4 / 2 = 2 of row 2, ö. A single click selects without
             // closing the dialog, so Ok has to follow.
             d.Click(kGridX + 4, kRow2);
             d.Click(29, 17);
         },
         "ö"},
        {"a click between two selects the right one",
         [](TTestDriver& d) {
             // Offset 3 is the blank between á at 2 and â at 4.
             d.Click(kGridX + 3, kRow1);
             d.Press(tv::kbEnter);
         },
         "â"},
        {"a double click confirms",
         [](TTestDriver& d) {
             d.Click(kGridX + 36, kRow1);
             d.DoubleClick(kGridX + 36, kRow1);
         },
         "ò"},
        {"a click beside the rows selects nothing",
         [](TTestDriver& d) {
             d.Press(tv::kbRight);
             d.Click(kGridX + 2, kRow1 + 1);
             d.Press(tv::kbEnter);
         },
         "á"},
    };
    for (const TPick& p : picks) {
        // A new picker for each pick, so the cursor starts on à again.
        TPickerRun run("ab");
        p.act(run.driver);
        ASSERT_TRUE(run.ended) << p.what << "\n" << run.driver.Dump();
        EXPECT_EQ(tv::Cp437ToUtf8(run.line->data), "ab" + p.inserted) << p.what;
        // The cursor counts characters: 3 after "ab" and one more, although the UTF-8 text has
        // four bytes.
        EXPECT_EQ(run.line->curPos, 3) << p.what;
    }
}

TEST(SpecialCharsTest, EscAndAbbruchLeaveTheLine) {
    // Both ways out first move to á, so Enter's default character is not what is being refused.
    // The click at column 48 hits Abbruch.
    const std::vector<std::function<void(TTestDriver&)>> cancels = {
        [](TTestDriver& d) {
            d.Press(tv::kbRight);
            d.Press(tv::kbEsc);
        },
        [](TTestDriver& d) {
            d.Press(tv::kbRight);
            d.Click(48, 17);
        },
    };
    for (const auto& cancel : cancels) {
        TPickerRun run("ab", 1);
        cancel(run.driver);
        ASSERT_TRUE(run.ended) << run.driver.Dump();
        EXPECT_EQ(run.line->data, "ab");
        EXPECT_EQ(run.line->curPos, 1);
    }
}

TEST(SpecialCharsTest, InsertAndOverwriteAtTheCursor) {
    struct TCase {
        const char* what;
        std::string text;
        int cursor;
        bool overwrite;
        int maxLen;
        std::string_view result;
        int cursorAfter;
    };
    // In insert mode the cursor moves behind the new character, 1 to 2; in overwrite mode it
    // stays. A line of 4 characters with maxLen 4 refuses an insertion but still lets a character
    // be replaced, since its length does not grow.
    const TCase cases[] = {
        {"inserted at the cursor", "Cafe", 1, false, 10, "Cáafe"_cp, 2},
        {"overwrite replaces at the cursor", "Cafe", 1, true, 10, "Cáfe"_cp, 1},
        {"overwrite behind the last character changes nothing", "Cafe", 4, true, 10, "Cafe", 4},
        {"a full line is not changed", "Cafe", 2, false, 4, "Cafe", 2},
        {"overwrite in a full line", "Cafe", 0, true, 4, "áafe"_cp, 0},
    };
    for (const TCase& c : cases) {
        TPickerRun run(c.text, c.cursor, c.overwrite, c.maxLen);
        run.driver.Press(tv::kbRight);  // "á"
        run.driver.Press(tv::kbEnter);
        ASSERT_TRUE(run.ended) << c.what;
        EXPECT_EQ(run.line->data, c.result) << c.what;
        EXPECT_EQ(run.line->curPos, c.cursorAfter) << c.what;
    }
}

TEST(SpecialCharsTest, OverwriteInCafeGivesCefe) {
    TPickerRun run("Cafe", 1, true);
    // é is number 10 in row 1, counted from à as 0.
    Repeat(run.driver, tv::kbRight, 10);  // "é"
    run.driver.Press(tv::kbEnter);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(tv::Cp437ToUtf8(run.line->data), "Céfe");
    EXPECT_EQ(run.line->curPos, 1);
}

}  // namespace

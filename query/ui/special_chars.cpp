/*
 * Lets the user pick a special character from a grid of two rows and puts it into an input line.
 * The grid's cursor is the whole selection: mouse and keys move it, and Picked turns its position
 * into a character. Enter, Esc and a double click post cmOK or cmCancel to end the dialog, and
 * PickSpecialChar changes the line only after cmOK.
 */
#include "query/ui/special_chars.h"

#include <memory>

#include "help/helpcontexts.h"
#include "screen/message.h"
#include "tv/controls/button.h"
#include "tv/controls/inputline.h"
#include "tv/cp437.h"
#include "tv/dialog.h"
#include "tv/program.h"

namespace query {

using tv::operator""_cp;

// Each row holds 19 characters with a blank between neighbours, 37 columns in all. Both must keep
// this shape, since kLastColumn, the steps and Picked rely on it.
const tv::TCpView kSpecialRow1 = "à á â ä å æ Ä Å Æ è é ê ë É ì í î ï ò"_cp;
const tv::TCpView kSpecialRow2 = "ó ô ö φ Ö ù ú û ü Ü ç Ç ¢ ñ Ñ ÿ ¿ ¡ ß"_cp;

namespace {

constexpr int kFirstColumn = 1;
constexpr int kLastColumn = 37;
constexpr int kRow1 = 1;
constexpr int kRow2 = 3;
constexpr int kStep = 2;     // from one character to the next
constexpr int kTabStep = 6;  // three characters on

constexpr int kWidth = 43;
constexpr int kHeight = 12;
constexpr int kTop = 7;

int OtherRow(int y) { return y == kRow1 ? kRow2 : kRow1; }

}  // namespace

TCharGrid::TCharGrid(const tv::TRect& bounds) : TView(bounds) {
    options |= tv::ofSelectable | tv::ofFramed;
    state |= tv::sfCursorVis | tv::sfCursorIns;
    SetCursor(kFirstColumn, kRow1);
}

tv::TPalette TCharGrid::GetPalette() const { return "\x06"; }

void TCharGrid::Draw() {
    TView::Draw();
    WriteStr(1, kRow1, kSpecialRow1, 1);
    WriteStr(1, kRow2, kSpecialRow2, 1);
    SetCursor(kFirstColumn, kRow1);
    BlockCursor();
    ShowCursor();
}

bool TCharGrid::SelectAt(tv::TPoint local) {
    if (local.y != kRow1 && local.y != kRow2) return false;
    // Characters stand in odd columns, and a click on a blank counts for the one to its right:
    // column 4 becomes 5, the "â". Column 38 becomes 39 and is refused, which leaves the cursor
    // where it was.
    const int x = local.x % 2 == 1 ? local.x : local.x + 1;
    if (x < kFirstColumn || x > kLastColumn) return false;
    SetCursor(x, local.y);
    return true;
}

void TCharGrid::TrackMouse(tv::TEvent& event) {
    // A double click confirms only when it hits a character; elsewhere it is tracked like a plain
    // press.
    if (event.mouse.doubleClick && SelectAt(MakeLocal(event.mouse.where))) {
        PutEvent(tv::TEvent::Command(tv::evCommand, tv::cmOK));
        return;
    }
    // The body runs once for the press itself, then for each move until the button is released.
    // Outside the view the last choice stays.
    do {
        if (MouseInView(event.mouse.where)) SelectAt(MakeLocal(event.mouse.where));
    } while (MouseEvent(event, tv::evMouseMove | tv::evMouseAuto));
}

void TCharGrid::HandleKey(uint16_t keyCode) {
    int x = cursor.x;
    int y = cursor.y;
    switch (keyCode) {
        case tv::kbEsc: PutEvent(tv::TEvent::Command(tv::evCommand, tv::cmCancel)); break;
        case tv::kbEnter: PutEvent(tv::TEvent::Command(tv::evCommand, tv::cmOK)); break;
        case tv::kbHome: x = kFirstColumn, y = kRow1; break;
        case tv::kbEnd: x = kLastColumn, y = kRow2; break;
        case tv::kbTab:
            // From column 31 Tab reaches 37; from 33 it would reach 39, so it goes to column 1 of
            // the other row.
            x += kTabStep;
            if (x > kLastColumn) x = kFirstColumn, y = OtherRow(y);
            break;
        case tv::kbUp:
        case tv::kbDown: y = OtherRow(y); break;
        case tv::kbLeft:
            // Left and Right run through both rows as a ring: Left from "à" lands on "ß", and
            // Right from there returns.
            if (x == kFirstColumn) x = kLastColumn, y = OtherRow(y);
            else x -= kStep;
            break;
        case tv::kbRight:
            if (x == kLastColumn) x = kFirstColumn, y = OtherRow(y);
            else x += kStep;
            break;
        default: break;
    }
    SetCursor(x, y);
}

void TCharGrid::HandleEvent(tv::TEvent& event) {
    TView::HandleEvent(event);
    if (event.what == tv::evMouseDown) {
        TrackMouse(event);
    } else if (event.what == tv::evKeyDown) {
        HandleKey(event.keyDown.keyCode);
    } else {
        return;
    }
    // Keys that HandleKey does not know are used up as well.
    ClearEvent(event);
}

char TCharGrid::Picked() const {
    const std::string_view row = cursor.y == kRow1 ? kSpecialRow1 : kSpecialRow2;
    // Works because the text has one byte per character: column 7 gives index 6, the "ä".
    return row[static_cast<size_t>(cursor.x - 1)];
}

void PutPickedChar(tv::TInputLine& line, char ch) {
    const auto at = static_cast<size_t>(line.curPos);
    // Overwriting replaces the character at the cursor and never lengthens the line. Inserting
    // needs room: with maxLen 8, a line of 7 takes the character and the cursor steps past it,
    // while a line of 8 stays unchanged.
    if (line.Overwrite()) {
        if (at < line.data.size()) line.data[at] = ch;
    } else if (static_cast<int>(line.data.size()) < line.maxLen) {
        line.data.insert(at, 1, ch);
        ++line.curPos;
    }
    // With a selection left standing, the next key typed would replace the selected text.
    line.selStart = line.selEnd = 0;
    line.DrawView();
}

void PickSpecialChar(tv::TInputLine& line) {
    auto dialog = std::make_unique<tv::TDialog>(screen::CentredAcross(kWidth, kHeight, kTop), "Sonderzeichen"_cp);
    dialog->helpCtx = hcSpecialChars;
    dialog->flags = tv::wfMove | tv::wfClose;
    dialog->Insert(std::make_unique<tv::TButton>(tv::TRect(9, 9, 19, 11), "~O~k"_cp, tv::cmOK, tv::bfDefault));
    dialog->Insert(std::make_unique<tv::TButton>(tv::TRect(22, 9, 33, 11), "Abbruch"_cp, tv::cmCancel, tv::bfNormal));
    TCharGrid* grid = dialog->Insert(std::make_unique<TCharGrid>(tv::TRect(2, 2, 41, 7)));
    grid->Select();
    // The grid belongs to the dialog, which lives until the function ends, so its cursor can still
    // be read here.
    if (tv::TProgram::application->ExecuteDialog(*dialog) == tv::cmOK) PutPickedChar(line, grid->Picked());
}

}  // namespace query

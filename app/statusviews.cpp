/*
 * Draws the passive parts of the screen: the file panel at the bottom, the clock and the window
 * with the menu hint. The panel keeps no copy of its data but reads store::State at each drawing,
 * so a change there shows only after a redraw. The clock works the other way round: Update stores
 * the time as text and asks for a redraw, and Draw merely paints the stored text.
 */
#include "app/statusviews.h"

#include <cstdio>

#include "platform/strings.h"
#include "screen/message.h"
#include "settings/profile.h"
#include "store/file_list.h"
#include "store/file_set.h"
#include "tv/backend.h"
#include "tv/controls/statictext.h"
#include "tv/cp437.h"

namespace app {

using tv::operator""_cp;

namespace {

// The three rows of the file status panel and the columns of its fields.
constexpr int kFileColumn = 9;
constexpr int kCountColumn = 55;
constexpr int kDiskColumn = 69;
// Columns 69 to 78; the right border stands in column 79.
constexpr int kDiskFieldWidth = 10;  // up to the right border

std::string Repeat(uint8_t ch, int count) { return std::string(static_cast<size_t>(count), static_cast<char>(ch)); }

// One border row of 80 columns: 1 + 40 + 1 + 19 + 1 + 17 + 1. The joins fall in columns 41 and 61,
// where Draw puts the vertical separators, so the widths here and the columns there must change
// together.
std::string PanelBorder(uint8_t left, uint8_t join, uint8_t right) {
    const uint8_t line = 0xC4;  // "─"
    return std::string(1, static_cast<char>(left)) + Repeat(line, 40) + static_cast<char>(join) + Repeat(line, 19) +
           static_cast<char>(join) + Repeat(line, 17) + static_cast<char>(right);
}

// Keeps passive views out of the user's way: not selectable, not movable, no frame icons.
void MakePassive(tv::TWindow& window) {
    // The complement is computed as int; the cast brings it back to the width of the option word.
    window.options &= static_cast<uint16_t>(~tv::ofSelectable);
    window.flags = 0;
    window.dragMode = tv::dmLimitAll;
    window.SetState(tv::sfShadow, false);
}

}  // namespace

// Divisions round down, so 1048575 bytes give "1023 KByte" and one byte more gives "1 MByte".
std::string FreeSpaceText(uint64_t bytes) {
    constexpr uint64_t kKByte = 1024, kMByte = kKByte * 1024;
    if (bytes < kKByte) return std::to_string(bytes) + " Byte";
    if (bytes < kMByte) return std::to_string(bytes / kKByte) + " KByte";
    // Today's disks hold more than the field shows in MByte: then the next larger unit.
    static constexpr const char* kUnits[] = {" MByte", " GByte", " TByte", " PByte"};
    uint64_t amount = bytes / kMByte;
    size_t unit = 0;
    std::string text = std::to_string(amount) + kUnits[unit];
    // "9999 MByte" has ten characters and stays; 10000 MByte would need eleven and becomes "9
    // GByte". The second condition keeps the index inside kUnits.
    while (static_cast<int>(text.size()) > kDiskFieldWidth && unit + 1 < std::size(kUnits)) {
        amount /= 1024;
        text = std::to_string(amount) + kUnits[++unit];
    }
    return text;
}

TFileStatusWindow::TFileStatusWindow() : TWindow(tv::TRect(0, 20, 80, 23), ""_cp, tv::wnNoNumber) {
    MakePassive(*this);
}

// Paints all three rows itself instead of calling the inherited Draw, which is why the frame is
// written here too. The order matters: the middle row is blanked first, so remains of a longer
// file name or number vanish, and the fields and separators are then written over the blanks.
void TFileStatusWindow::Draw() {
    // Colour indexes of the window palette: WriteStr maps them itself.
    constexpr uint8_t border = 1, label = 2, value = 3;
    WriteStr(0, 0, tv::TCpText::FromBytes(PanelBorder(0xDA, 0xC2, 0xBF)), border);
    WriteStr(0, 1, "│"_cp + tv::TCpText::FromBytes(std::string(78, ' ')) + "│"_cp, border);
    WriteStr(0, 2, tv::TCpText::FromBytes(PanelBorder(0xC0, 0xC1, 0xD9)), border);

    WriteStr(2, 1, "Datei:"_cp, label);
    // An empty file name is the sign that no file is open; the language is shown only beside an
    // open file.
    const std::string file = store::State.CurrentFile.FileName.empty()
                                 ? std::string("Keine geöffnet."_cp)
                                 : store::ShownSetName(platform::TrimRight(store::State.CurrentFile.FileName)) + " (" +
                                       store::State.CurrentFile.LanguageName + ")";
    WriteStr(kFileColumn, 1, tv::TCpText::FromBytes(file), value);

    // Written after the file name, so the separator stays visible even where a long name reaches
    // this column.
    WriteStr(41, 1, "│"_cp, border);
    WriteStr(43, 1, "Datensätze:"_cp, label);
    WriteStr(kCountColumn, 1, tv::TCpText::Number(store::State.CurrentFile.RecordCount), value);

    WriteStr(61, 1, "│"_cp, border);
    WriteStr(63, 1, "Disk:"_cp, label);
    WriteStr(kDiskColumn, 1, tv::TCpText::FromBytes(FreeSpaceText(store::State.DiskFreeBytes)), value);
}

TClockView::TClockView(const tv::TRect& bounds) : TView(bounds) {}

std::string TClockView::FormatTimeStr(int hour, int minute, int second) const {
    // A valid time needs eight characters and the terminating zero; snprintf cuts anything longer.
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", hour, minute, second);
    return text;
}

// Called from the application's idle loop, so it has to return quickly while the second is
// unchanged.
void TClockView::Update() {
    const std::tm now = tv::Backend().LocalTime();
    const auto second = static_cast<uint16_t>(now.tm_sec);
    // The difference is taken modulo 65536. With refresh at 1, an equal second gives 0 and
    // returns, while the step from 59 to 0 gives 65477 and redraws. The starting value 0xFFFF
    // makes even second 0 differ, by 1, so the first call draws.
    if (static_cast<uint16_t>(second - lastTime[2]) < refresh) return;
    lastTime[0] = static_cast<uint16_t>(now.tm_hour);
    lastTime[1] = static_cast<uint16_t>(now.tm_min);
    lastTime[2] = second;
    timeStr = FormatTimeStr(now.tm_hour, now.tm_min, now.tm_sec);
    DrawView();
}

void TClockView::Draw() {
    tv::TDrawBuffer b;
    const uint8_t color = MapColor(2);
    // Fills the full width first, because the text may be shorter than the view or still empty
    // before the first Update.
    b.MoveChar(0, ' ', color, size.x);
    b.MoveStr(0, timeStr, color);
    WriteLine(0, 0, size.x, 1, b);
}

std::unique_ptr<tv::TWindow> MakeInfoWindow() {
    auto window = std::make_unique<tv::TWindow>(screen::DeskRect(12, 4, 56, 11), "LEXOMAT"_cp, tv::wnNoNumber);
    MakePassive(*window);
    // The same indent before each bullet lines the three ways up below one another; only the
    // heading is centred.
    const tv::TCpText bullet = tv::TCpText::FromBytes(std::string(17, ' ')) + "· "_cp;
    window->Insert(std::make_unique<tv::TStaticText>(
        tv::TRect(1, 2, 55, 7), tv::Centred("Aktivieren Sie die Menüleiste"_cp) + "\r"_cp + bullet +
                                    "per Mausklick\r"_cp + bullet + "mit ALT-Buchstabe\r"_cp + bullet +
                                    "mit der Leertaste"_cp));
    return window;
}

}  // namespace app

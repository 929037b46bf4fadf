/*
 * Lets the person edit the shared PrinterDef in a dialog and, on request, writes it to the
 * settings directory. The definition is copied into a flat record, the dialog edits that record,
 * and the result is converted back when the dialog is confirmed. Three places have to agree on one
 * order: the fields of TSetupRecord, the labels and the insertions in BuildDialog. Two small
 * subclasses adapt the keyboard, one filtering characters for the code fields and one turning
 * Enter and the arrows into focus moves.
 */
#include "print/ui/printer_setup.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "help/helpcontexts.h"
#include "print/printer_def.h"
#include "screen/dialog_fields.h"
#include "screen/message.h"
#include "tv/controls/button.h"
#include "tv/controls/cluster.h"
#include "tv/controls/inputline.h"
#include "tv/cp437.h"
#include "tv/dialog.h"
#include "tv/keys.h"
#include "tv/program.h"

namespace print {

namespace {

using screen::ClusterItems;
using screen::InsertLabelled;
using screen::PutText;
using screen::Text;
using tv::operator""_cp;

constexpr int kNameLength = 30;
constexpr int kInitLength = 20;
constexpr int kCodeLength = 12;
constexpr int kLinesLength = 2;
// The codes in the left column (pitches, line spacings, form feed); the rest stand right.
constexpr size_t kLeftCodes = 7;

// The labels of the printer name, the initialisation code, the 13 codes and the lines per page.
constexpr std::array<tv::TCpView, 2 + kPrinterCodeCount + 1> kLabels = {
    "Druckername:"_cp,        "Initcode:"_cp,           "  10 CPI:"_cp,           "  12 CPI:"_cp,
    "  17 CPI:"_cp,           "  20 CPI:"_cp,           "   6 LPI:"_cp,           "   8 LPI:"_cp,
    "Vorschub:"_cp,           "         Kursiv an:"_cp, "        Kursiv aus:"_cp, " Unterstreichen an:"_cp,
    "Unterstreichen aus:"_cp, "      Fettdruck an:"_cp, "     Fettdruck aus:"_cp, "  Zeilen pro Seite:"_cp,
};

// The dialog's record: the definition's fields as the input lines hold them, then the
// save check box.
struct TSetupRecord {
    // Each array has one byte more than the limit of its input line. Together they take 31 + 21 +
    // 13 x 13 + 3 = 224 bytes, an even offset, so Save follows without padding. A changed limit or
    // a field moved here needs the same change in BuildDialog.
    char PrinterName[kNameLength + 1];
    char InitCode[kInitLength + 1];
    char Codes[kPrinterCodeCount][kCodeLength + 1];
    char LinesPerPage[kLinesLength + 1];
    uint16_t Save;
};

TSetupRecord ToRecord(const TPrinterDef& definition) {
    TSetupRecord record{};
    PutText(record.PrinterName, definition.PrinterName);
    PutText(record.InitCode, definition.InitCode);
    for (size_t i = 0; i < kPrinterCodeCount; ++i) PutText(record.Codes[i], definition.PrinterCodes[i]);
    PutText(record.LinesPerPage, definition.LinesPerPage);
    return record;
}

TPrinterDef FromRecord(const TSetupRecord& record) {
    TPrinterDef definition;
    definition.PrinterName = Text(record.PrinterName);
    definition.InitCode = Text(record.InitCode);
    for (size_t i = 0; i < kPrinterCodeCount; ++i) definition.PrinterCodes[i] = Text(record.Codes[i]);
    definition.LinesPerPage = Text(record.LinesPerPage);
    // The input line for this field accepts hexadecimal digits, so letters can get in. An empty
    // field or one with a letter falls back to the default: "4F" becomes "66", while "72" stays.
    const bool number =
        !definition.LinesPerPage.empty() && std::all_of(definition.LinesPerPage.begin(), definition.LinesPerPage.end(),
                                                        [](char c) { return c >= '0' && c <= '9'; });
    if (!number) definition.LinesPerPage = "66";
    return definition;
}

// An input line that takes hexadecimal digits only: other characters are dropped before the
// line sees them, so they leave its selection as it was.
class THexInputLine : public tv::TInputLine {
public:
    using tv::TInputLine::TInputLine;
    void HandleEvent(tv::TEvent& event) override {
        if (event.what == tv::evKeyDown && !HexDigitOrControl(event.keyDown.charCode())) {
            ClearEvent(event);
            return;
        }
        tv::TInputLine::HandleEvent(event);
    }

private:
    static bool HexDigitOrControl(uint8_t ch) {
        // Codes below 0x20 have to pass, or Backspace and Enter would be lost; keys without a
        // character, such as the arrows, carry code 0 and pass too. A blank is 0x20 and is
        // dropped.
        return ch < 0x20 || (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'F') || (ch >= 'a' && ch <= 'f');
    }
};

// Enter and the arrow keys walk the controls; Alt-O confirms from anywhere.
class TPrinterDialog : public tv::TDialog {
public:
    using tv::TDialog::TDialog;

    void HandleEvent(tv::TEvent& event) override {
        // These keys are handled before the base class passes them to the focused control. Enter
        // presses Ok only when that button has the focus; on every other control, the Abbruch
        // button included, it moves on to the next one.
        if (event.what == tv::evKeyDown) {
            const uint16_t key = event.keyDown.keyCode;
            if (key == tv::kbEnter && Current() != okButton) return Move(event, true);
            if (key == tv::kbAltO) {
                ClearEvent(event);
                // Posts the same command as the Ok button, so confirming takes one path whichever
                // control has the focus.
                tv::TProgram::application->PutEvent(tv::TEvent::Command(tv::evCommand, tv::cmOK));
                return;
            }
            // Up on the name line and Down on the save box are not turned into moves but go on to
            // the base class.
            if (key == tv::kbUp && Current() != nameLine) return Move(event, false);
            if (key == tv::kbDown && Current() != saveBox) return Move(event, true);
        }
        tv::TDialog::HandleEvent(event);
    }

    tv::TView* nameLine = nullptr;
    tv::TView* saveBox = nullptr;
    tv::TView* okButton = nullptr;

private:
    void Move(tv::TEvent& event, bool forwards) {
        ClearEvent(event);
        SelectNext(forwards);
    }
};

// Builds the controls in the order of TSetupRecord, because the record is spread over them by
// insertion order. The three pointers set here are what HandleEvent compares the focus with.
std::unique_ptr<TPrinterDialog> BuildDialog() {
    auto dialog = std::make_unique<TPrinterDialog>(screen::DeskRect(12, 1, 56, 18), "Druckerkonfiguration"_cp);
    dialog->helpCtx = hcPrinterSetup;
    // The width is only the visible part; a longer text, up to the length given, scrolls inside
    // the line.
    auto hex = [](int x, int y, int width, int length) {
        return std::make_unique<THexInputLine>(tv::TRect(x, y, x + width, y + 1), length);
    };
    dialog->nameLine = InsertLabelled(*dialog, std::make_unique<tv::TInputLine>(tv::TRect(17, 2, 49, 3), kNameLength),
                                      {3, 2, 16, 3}, kLabels[0]);
    InsertLabelled(*dialog, hex(14, 4, 8, kInitLength), {3, 4, 13, 5}, kLabels[1]);
    for (int i = 1; i <= static_cast<int>(kLeftCodes); ++i)
        InsertLabelled(*dialog, hex(14, 4 + i, 8, kCodeLength), {3, 4 + i, 13, 5 + i}, kLabels[1 + i]);
    // The right column goes on where the left one stopped: i = 1 takes kLabels[9], the label of
    // PrinterCodes[7], and i = 6 takes kLabels[14], the last code.
    for (int i = 1; i <= static_cast<int>(kPrinterCodeCount - kLeftCodes); ++i)
        InsertLabelled(*dialog, hex(44, 3 + i, 8, kCodeLength), {23, 3 + i, 43, 4 + i}, kLabels[1 + kLeftCodes + i]);
    InsertLabelled(*dialog, hex(44, 11, 4, kLinesLength), {23, 11, 43, 12}, kLabels.back());
    dialog->saveBox = dialog->Insert(std::make_unique<tv::TCheckBoxes>(
        tv::TRect(11, 13, 46, 14), ClusterItems({"Druckerkonfiguration s~p~eichern"_cp})));
    // Not a default button, since Enter walks the controls here.
    dialog->okButton =
        dialog->Insert(std::make_unique<tv::TButton>(tv::TRect(17, 15, 27, 17), "~O~k"_cp, tv::cmOK, tv::bfNormal));
    dialog->Insert(std::make_unique<tv::TButton>(tv::TRect(31, 15, 42, 17), "Abbruch"_cp, tv::cmCancel, tv::bfNormal));
    dialog->nameLine->Select();
    return dialog;
}

}  // namespace

void PrinterSetup() {
    TSetupRecord record = ToRecord(PrinterDef);
    record.Save = 0;
    if (tv::TProgram::application->ExecuteDialog(BuildDialog(), &record) == tv::cmCancel) return;
    // Confirming changes the definition in memory at once; the file is written only when the save
    // box is ticked, and the box starts empty each time.
    PrinterDef = FromRecord(record);
    if (record.Save & 1) WritePrinterDef();
}

}  // namespace print

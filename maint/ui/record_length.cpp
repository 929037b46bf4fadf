/*
 * Runs the dialogue that changes the width of both halves in every record of the open file. The
 * set is read once into an image, which serves first the ranking of term lengths and then the
 * rewrite. The ranking stays on show in its own window while the width is asked for, and its first
 * slot decides whether a loss of data must be confirmed. Nothing is written until a different
 * width has been chosen and the disk has been found to have room. Damage and failed file
 * operations leave the steps as exceptions and are reported at the entry point.
 */
#include <memory>
#include <optional>
#include <string>

#include "help/helpcontexts.h"
#include "maint/record_length.h"
#include "maint/set_image.h"
#include "maint/ui/maintenance.h"
#include "maint/ui/reporting.h"
#include "screen/message.h"
#include "screen/shell.h"
#include "screen/work_window.h"
#include "settings/profile.h"
#include "store/file_set.h"
#include "store/ui/input_lines.h"
#include "store/vocab_files.h"
#include "tv/controls/button.h"
#include "tv/controls/statictext.h"
#include "tv/cp437.h"
#include "tv/program.h"

namespace maint {

namespace {

using tv::operator""_cp;

// The data of the width dialog: the number line's text.
struct TWidthRecord {
    // Room for two digits and the terminating zero, which AskWidth relies on when it makes a
    // string of it.
    char number[3];
};

// Up to 50 records the set is read without any notice. From 51 on the window stands until the
// image has been made, as its destructor runs only on leaving the function.
TSetImage ReadWithWaitWindow() {
    if (store::State.CurrentFile.RecordCount <= 50) {
        return ReadSetImage(false);
    }
    const screen::TWorkWindow wait({screen::CentredAcross(44, 7, 6), "Information"_cp, tv::TRect(1, 2, 43, 6),
                                    tv::Centred("Bitte warten Sie einen Moment."_cp) + "\r\r"_cp +
                                        tv::Centred("Die Statistik wird erstellt."_cp)});
    return ReadSetImage(false);
}

tv::TCpText StatisticsText(const TLengthRanking& ranking) {
    tv::TCpText text = tv::Centred("Länge     Anzahl"_cp) + "\r"_cp + tv::Centred("────────────────────"_cp);
    for (const TLengthSlot& slot : ranking.slots) {
        text += "\r"_cp + tv::Centred(tv::TCpText::FromBytes(StatisticsLine(slot)));
    }
    return text;
}

// The new width typed into the width dialog (0 for an empty field), or nothing after Abbruch.
std::optional<uint8_t> AskWidth() {
    const uint8_t current = store::State.CurrentFile.TermLength;
    auto dialog = std::make_unique<tv::TDialog>(screen::DeskRect(12, 1, 45, 13), "Datensatzlänge ändern"_cp);
    dialog->helpCtx = hcRecordLength;
    dialog->Insert(std::make_unique<tv::TStaticText>(
        tv::TRect(5, 2, 40, 8), tv::Centred("Bisher betrug die Länge jeder Datensatzhälfte "_cp) +
                                    tv::TCpText::Number(current) + " Zeichen.\r\r"_cp +
                                    tv::Centred("Wieviele Zeichen sollen für jede Sprache zur Verfügung stehen?"_cp)));
    dialog->Insert(std::make_unique<tv::TStaticText>(tv::TRect(15, 8, 23, 9), "Anzahl:"_cp));
    auto* number = dialog->Insert(std::make_unique<store::TNumberLine>(tv::TRect(23, 8, 27, 9), 2));
    dialog->Insert(std::make_unique<tv::TButton>(tv::TRect(10, 10, 20, 12), "~O~k"_cp, tv::cmOK, tv::bfDefault));
    dialog->Insert(std::make_unique<tv::TButton>(tv::TRect(24, 10, 35, 12), "Abbruch"_cp, tv::cmCancel, tv::bfNormal));
    number->Select();
    // Zeroed, so that the line starts empty; the current length appears only in the text above it.
    TWidthRecord record{};
    if (tv::TProgram::application->ExecuteDialog(std::move(dialog), &record) != tv::cmOK) {
        return std::nullopt;
    }
    const std::string typed(record.number);
    // stoi throws on an empty text, so that case becomes 0, which ChooseWidth refuses as too
    // small. Two digits give at most 99, which fits the byte.
    return static_cast<uint8_t>(typed.empty() ? 0 : std::stoi(typed));
}

bool ConfirmDataLoss() {
    return screen::MessageWindow(
               screen::DeskRect(15, 4, 50, 8),
               tv::Centred("Bei dieser Datensatzlänge gehen Daten verloren. Möchten Sie trotzdem fortfahren?"_cp),
               screen::mfWarning | screen::mfYesButton | screen::mfNoButton, tv::bfNormal,
               tv::hcNoContext) == tv::cmYes;
}

// Asks until the width is valid; nothing after Abbruch.
std::optional<uint8_t> ChooseWidth(const TLengthRanking& ranking) {
    store::EnterConfirms = true;
    for (;;) {
        const std::optional<uint8_t> width = AskWidth();
        if (!width) {
            return std::nullopt;
        }
        // Only the lower bound needs a test, as two digits cannot exceed 99. The first slot stands
        // for the longest term: if that is 20, a width of 20 is taken without a question, while 19
        // asks first, and a No leads back to an empty width dialog.
        if (*width < store::kMinTermLength) {
            screen::MessageWindow(screen::DeskRect(15, 5, 50, 7), tv::Centred("Bitte Werte zwischen 5 und 99."_cp),
                                  screen::mfWarning | screen::mfOKButton, tv::bfDefault, tv::hcNoContext);
        } else if (*width >= ranking.slots[0].length || ConfirmDataLoss()) {
            return width;
        }
    }
}

// The rewritten records in their work file and as the new member, with the description
// and the marker of the replacement.
bool EnoughSpaceFor(uint8_t width) {
    store::RefreshDiskFree();
    // Both halves count: 1000 records at width 20 make 1000 * 20 * 2 = 40000 bytes, which enter
    // the sum below twice.
    const uint64_t records = uint64_t{store::State.CurrentFile.RecordCount} * width * 2;
    return store::RoomFor(store::State.DataPath, store::ReplacementBytes({records, records}));
}

void Rewrite(const TSetImage& image, uint8_t width) {
    if (store::State.CurrentFile.RecordCount <= 50) {
        RewriteRecordLength(image, width);
        return;
    }
    screen::TWorkWindow progress({screen::CentredAcross(44, 7, 6), "Information"_cp, tv::TRect(1, 2, 43, 3),
                                  tv::Centred("Die Datei wird angepaßt..."_cp)},
                                 tv::TRect(4, 4, 40, 5), store::State.CurrentFile.RecordCount);
    // The callback moves the bar while the records are rewritten; short files take the branch
    // above and pass none.
    RewriteRecordLength(image, width, [&](uint32_t k) { progress.Update(k); });
}

void RecordLengthSteps() {
    const TSetImage image = ReadWithWaitWindow();
    const TLengthRanking ranking = RankTermLengths(image);
    std::optional<uint8_t> width;
    {
        // The block ends the window's life with the choice, so it is gone before the disk notice
        // or the progress window appears.
        const screen::TWorkWindow statistics({screen::DeskRect(37, 15, 33, 7), "Die längsten Begriffe"_cp,
                                              tv::TRect(1, 1, 32, 6), StatisticsText(ranking)});
        width = ChooseWidth(ranking);
    }
    // Abbruch and an unchanged width both skip the rewrite, but the status is still redrawn below.
    if (width && *width != store::State.CurrentFile.TermLength) {
        if (!EnoughSpaceFor(*width)) {
            screen::DiskFullNotice();
        } else {
            Rewrite(image, *width);
        }
    }
    screen::RedrawFileStatus();
}

}  // namespace

void ChangeRecordLength() { ReportingDamage(RecordLengthSteps); }

}  // namespace maint

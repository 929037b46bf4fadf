#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/block_reader.h"
#include "print/printer_def.h"

// The printed word list: the byte stream a printer receives for a vocabulary file or the
// editor's hit list, from the print menu's choices and the printer definition.
namespace print {

// The print menu's choices (its dialog record), kept for the whole run.
struct TPrintOptions {
    uint16_t Arrangement = 0;        // 0 side by side, 1 one above the other
    uint16_t PaperFeed = 0;          // 0 continuous paper, 1 single sheets
    uint16_t MotherTongueFirst = 0;  // 0 mother-tongue term left or on top, 1 right or below
    uint16_t LineSpacing = 0;        // 0 wide (6 lines per inch), 1 narrow (8)
    uint16_t PrintContext = 0;       // bit 0: print the context lines
};

extern TPrintOptions PrintOptions;

// Indexes of the printer codes the list uses.
enum : size_t {
    kPitch10 = 0,
    kPitch12 = 1,
    kPitch17 = 2,
    kPitch20 = 3,
    kLpi6 = 4,
    kLpi8 = 5,
    kFormFeed = 6,
    kBoldOn = 11,
    kBoldOff = 12,
};

// Pitch, page width and indent of the records for a term length.
struct TPageLayout {
    size_t Pitch;  // index of the pitch code
    int PageWidth;
    int Indent;
};
TPageLayout Layout(bool oneAboveTheOther, int termLength);

// Everything one printout depends on.
struct TPrintJob {
    TPrintOptions Options;
    TPrinterDef Printer;
    std::string FileName;
    std::string LanguageName;
    std::string MotherTongue;
    uint8_t TermLength = 0;
    bool HasContext = false;
    uint32_t Count = 0;  // records to print
};

// Context lines are wanted from a file that has them, but the printer definition lacks
// the initialisation code or the 20-CPI code to print them.
bool ContextNeedsCodes(const TPrintJob& job);

// The records to print, j = 1 .. Count.
class TListSource {
public:
    virtual ~TListSource() = default;
    // The j-th record's 2 x TermLength bytes: the mother-tongue half, then the other one;
    // valid until the next call.
    virtual std::string_view Record(uint32_t j) = 0;
    // Its context line without trailing blanks; nothing when it has none.
    virtual std::optional<std::string> ContextLine(uint32_t j) = 0;
};

// Where the stream goes.
class TPrinterSink {
public:
    virtual ~TPrinterSink() = default;
    // The printer probe: the destination is opened and gets the initialisation code.
    // False when the printer cannot be reached.
    virtual bool Probe(std::string_view initCode) = 0;
    // A block of the list: 64 KiB, or for a slow printer up to the end of a page when that
    // comes first. False when the printer failed; the printout then ends.
    virtual bool Send(std::string_view bytes) = 0;
    // A device or a command, which takes its bytes at the printer's pace, unlike a file.
    virtual bool Slow() const { return true; }
};

// The person at the printer.
class TPrintControl {
public:
    virtual ~TPrintControl() = default;
    // A key was waiting and it was Esc: the record at hand is the last one printed. Asked
    // before the first record and after each block sent.
    virtual bool EscPressed() = 0;
    // A single sheet is full: false when the person cancels the printout.
    virtual bool NextSheet() = 0;
};

enum class TPrintEnd {
    Printed,         // every record, or up to Esc, and the final form feed
    Unreachable,     // the probe failed: nothing was printed
    Failed,          // the printer failed during the printout
    SheetCancelled,  // cancelled at a sheet prompt: no final form feed
};

// Prints the list: initialisation, line spacing, pitch, title, the records with their
// context lines, page ends, the final form feed. Every line ends in CR LF; control codes
// share the line of the text behind them.
TPrintEnd PrintList(const TPrintJob& job, TListSource& source, TPrinterSink& sink, TPrintControl& control);

// The open vocabulary file, or the editor's hit list through the position list, as the
// store holds them open.
class TStoreListSource : public TListSource {
public:
    explicit TStoreListSource(bool hitList);
    std::string_view Record(uint32_t j) override;
    std::optional<std::string> ContextLine(uint32_t j) override;

private:
    uint32_t RecordNo(uint32_t j);
    bool hitList_;
    platform::TBlockReader positions_;
    platform::TBlockReader records_;
    platform::TBlockReader index_;
    platform::TBlockReader lines_;
};

// The printout of the open file (or of the editor's hit list) with these choices.
TPrintJob CurrentJob(const TPrintOptions& options, bool hitList);

}  // namespace print

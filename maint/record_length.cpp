/*
 * Finds the longest terms of a set and rewrites its records to another half width. RankTermLengths
 * feeds the trimmed halves to a three-slot ranking that StatisticsLine formats.
 * RewriteRecordLength builds the new records with ResizedRecords, commits them together with the
 * description, and only then updates TermLength and reports cut terms to the learning history.
 */
#include "maint/record_length.h"

#include <string>
#include <vector>

#include "platform/file.h"
#include "platform/paths.h"
#include "platform/strings.h"
#include "store/file_set.h"
#include "store/schedule_file.h"
#include "store/set_replacement.h"

namespace maint {

// The slots stay in falling order, and a new length enters with count 0 because the loop at the
// end counts it. Lengths 5, 7, 5, 6 give 7 once, 6 once and 5 twice. A length pushed out is below
// all three slots, which never fall, so it cannot come back with a partial count.
void TLengthRanking::Rank(uint16_t length) {
    if (length > slots[0].length) {
        slots[2] = slots[1];
        slots[1] = slots[0];
        slots[0] = {length, 0};
    } else if (length < slots[0].length && length > slots[1].length) {
        slots[2] = slots[1];
        slots[1] = {length, 0};
    } else if (length > slots[2].length && length < slots[1].length) {
        slots[2] = {length, 0};
    }
    for (TLengthSlot& slot : slots) {
        if (slot.length == length) {
            ++slot.count;
        }
    }
}

TLengthRanking RankTermLengths(const TSetImage& image) {
    TLengthRanking ranking;
    for (uint32_t k = 1; k <= image.Count(); ++k) {
        for (const int half : {1, 0}) {
            ranking.Rank(static_cast<uint16_t>(platform::TrimRight(image.Half(k, half)).size()));
        }
    }
    return ranking;
}

std::string StatisticsLine(const TLengthSlot& slot) {
    return platform::PadStr(std::to_string(slot.length), 2, true) + std::string(10, ' ') +
           platform::PadStr(std::to_string(slot.count), 2, true);
}

std::string ResizedRecords(const TSetImage& image, uint8_t newLength, const std::function<void(uint32_t)>& progress) {
    std::string records;
    records.reserve(size_t{image.Count()} * 2 * newLength);
    for (uint32_t k = 1; k <= image.Count(); ++k) {
        if (progress) {
            progress(k);
        }
        // Half 1 lies first in a record, so this order keeps the layout.
        for (const int half : {1, 0}) {
            const std::string_view term = image.Half(k, half).substr(0, newLength);
            records += term;
            records.append(newLength - term.size(), ' ');
        }
    }
    return records;
}

namespace {

// Terms a shorter width cut take their history along.
void NoteCutTerms(const TSetImage& image, std::string_view records, uint8_t newLength) {
    std::vector<store::TPairMove> moves;
    for (uint32_t k = 1; k <= image.Count(); ++k) {
        // Record k starts at (k - 1) * 2 * newLength: for width 20, record 3 starts at byte 80.
        const std::string_view resized = records.substr((k - 1) * 2u * newLength, 2u * newLength);
        moves.push_back({std::string(image.Half(k, 1)), std::string(image.Half(k, 0)),
                         std::string(resized.substr(0, newLength)), std::string(resized.substr(newLength))});
    }
    store::NoteRecordsMoved(moves);
}

}  // namespace

void RewriteRecordLength(const TSetImage& image, uint8_t newLength, const std::function<void(uint32_t)>& progress) {
    store::TFileContext& file = store::State.CurrentFile;
    store::TSetReplacement replacement(file.FileName);
    const TWorkFile work(store::State.DataPath + "$$$.DAT");
    const std::string records = ResizedRecords(image, newLength, progress);
    WriteWholeFile(work.Path(), records);
    // NAME.DAT and NAME.INF change together, so they never disagree about the width.
    platform::RenameFile(work.Path(), replacement.NewPath(".DAT"));
    // The count comes from State, not from the image, so the image must be that of the open file.
    replacement.WriteInfo(file.RecordCount, file.LanguageName, newLength);
    replacement.Commit();
    file.TermLength = newLength;
    // The history moves only once the shorter records are in place; a wider half cuts nothing.
    if (newLength < image.termLength) NoteCutTerms(image, records, newLength);
}

}  // namespace maint

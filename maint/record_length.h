#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "maint/set_image.h"

// The record-length change: the three greatest term lengths of a file, and the records
// rewritten to a new half width.
namespace maint {

struct TLengthSlot {
    uint16_t length = 0;
    uint16_t count = 0;
};

// The greatest, second and third greatest distinct term lengths seen, each with the
// number of terms of that length seen since it entered its slot.
struct TLengthRanking {
    std::array<TLengthSlot, 3> slots;

    // Ranks one term of length (trailing blanks not counted).
    void Rank(uint16_t length);
};

// The ranking of both halves of every record of image.
TLengthRanking RankTermLengths(const TSetImage& image);

// One line of the statistics: the length right-aligned in 2, ten blanks, the count
// right-aligned in 2.
std::string StatisticsLine(const TLengthSlot& slot);

// The records of image with each half filled with blanks or cut to newLength; progress(k)
// follows each record.
std::string ResizedRecords(const TSetImage& image, uint8_t newLength,
                           const std::function<void(uint32_t)>& progress = {});

// Rewrites NAME.DAT of the open file with halves of newLength through "$$$.DAT" and its
// description with the new width, both put in place together; CurrentFile takes the new
// width. Terms the new width cuts take their learning history along (NoteRecordsMoved).
void RewriteRecordLength(const TSetImage& image, uint8_t newLength, const std::function<void(uint32_t)>& progress = {});

}  // namespace maint

#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "maint/set_image.h"

// Sorting the records of the open file by one of their halves.
namespace maint {

// Work files in the data path: the record numbers in sorted order, the new NAME.DAT and
// the new NAME.IDX.
inline constexpr const char* kSortOrderFile = "SORT_IDX.$$$";
inline constexpr const char* kSortedDataFile = "DATA.$$$";
inline constexpr const char* kSortedIndexFile = "INDEX.$$$";

// The record numbers of image in the order of their keys (the chosen half's key, then the
// other's) under the current SortRules; halfChoice 1 sorts by the first half, else by the
// second. Answers the engine's code; order is complete only for code 0.
int SortOrder(const TSetImage& image, uint8_t halfChoice, std::vector<uint16_t>& order);

// Writes the records of image in order through the three work files and puts the new
// NAME.DAT and NAME.IDX in place together (an interruption leaves the old or the new set);
// NAME.KON stays as it is, so every record keeps its context line. progress(i) follows
// each record.
void WriteSortedSet(const TSetImage& image, const std::vector<uint16_t>& order,
                    const std::function<void(uint32_t)>& progress = {});

}  // namespace maint

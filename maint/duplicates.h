#pragma once

#include <cstdint>
#include <functional>

#include "maint/set_image.h"

// Removing adjacent duplicate records in memory, with the result the step-by-step
// store::RemoveAdjacentDuplicates gives on the files, byte for byte.
namespace maint {

// Every context line is named by at most one index entry and every entry names an
// existing line: what the in-memory removal relies on.
bool HasConsistentContext(const TSetImage& image);

// The steps of store::RemoveAdjacentDuplicates on image (which must have a consistent
// context): from the end, each record equal to the one before it is replaced by the last
// record, its context line by the last line, and the arrays shrink. progress(step) is
// called for each step while more than 50 records are left. Answers the records deleted.
uint16_t DropAdjacentDuplicates(TSetImage& image, const std::function<void(uint32_t step)>& progress = {});

// Removes the adjacent duplicates of the open file: read once, removed in memory, written
// once with its new description, all files put in place together (a set whose context
// index contradicts itself goes the step-by-step way). Updates RecordCount and HasContext.
// Answers the records deleted.
uint16_t RemoveDuplicateRecords(const std::function<void(uint32_t step)>& progress = {});

}  // namespace maint

#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "store/file_set.h"

// Linking two vocabulary files: all records of the first, then those of the second, widened
// to the greater term length, with the context lines of both carried over and renumbered.
namespace store {

// One source: its directory (with final "/") and its description.
struct TLinkSource {
    std::string dir;
    TFileContext info;  // FileName is the set's name
};

// Writes the link as the set newName in the second file's directory; an existing set of
// that name (one of the sources, when the user agreed) is replaced, so that an interruption
// leaves it old or new. progress(n) follows each record written; contextFits(bytes) decides
// whether the context files, which need bytes, are written at all. The schedules join as
// LinkSchedules (schedule_file.h) says. Returns the number of records written and whether
// the new set has context files.
struct TLinkResult {
    uint16_t written = 0;
    bool context = false;
};
TLinkResult WriteLink(const TLinkSource& first, const TLinkSource& second, const std::string& newName,
                      const std::function<void(uint32_t done)>& progress,
                      const std::function<bool(uint64_t bytes)>& contextFits);

}  // namespace store

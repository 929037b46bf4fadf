#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A sort of fixed-size items in a virtual array of pages: as many pages as the memory
// budget allows stay in memory, the rest lives in the work file SOWRK.$$$, and pages are
// swapped in on demand while an in-place quicksort runs over the array. One sort at a time.
namespace maint {

// Codes RunSort returns.
enum : int {
    seSorted = 0,
    seNoMemory = 3,       // not even one item per page
    seItemTooSmall = 8,   // item size below 2
    seTooManyItems = 9,   // more than 32767 items
    seWriteFailed = 10,   // writing a page to the work file failed
    seReadFailed = 11,    // reading a page from the work file failed
    seCreateFailed = 12,  // the work file could not be created
};

inline constexpr int kMaxSortItems = 32767;

// Where the engine may put its pages. MemoryBudget 0 is enough memory for the largest
// sort in memory; a smaller one (a test or a memory-starved user) makes the engine spill
// pages to the work file in WorkDirectory (ending in "/"; empty: the current directory).
struct TSortSettings {
    int64_t MemoryBudget = 0;
    std::string WorkDirectory;
};
extern TSortSettings SortSettings;

inline constexpr const char* kSortWorkFile = "SOWRK.$$$";

// true when item a must come before item b.
using TSortLess = bool (*)(const uint8_t* a, const uint8_t* b);
// A number taken from an item that orders two items as less does wherever the numbers
// differ (equal numbers leave the decision to less): with it a sort in memory decides most
// comparisons without reading the items. The order that comes out is the same.
using TSortPrefix = uint64_t (*)(const uint8_t* item);

// Calls input, which hands every item to SortPutItem; sorts; calls output, which takes
// them back in ascending order with SortGetItem until SortAtEnd. Answers 0 or the first
// error code; after an error the remaining phases are skipped and no work file is left.
int RunSort(int itemSize, const std::function<void()>& input, TSortLess less, const std::function<void()>& output,
            TSortPrefix prefix = nullptr);

// Copies itemSize bytes of item; ignored once an error is pending.
void SortPutItem(const void* item);
// Copies the next item in ascending order into item; ignored once an error is pending or
// every item was delivered.
void SortGetItem(void* item);
// Every item was delivered, or an error is pending.
bool SortAtEnd();

// An item that is in memory already, with its prefix (0 for all when there is none).
struct TSortResident {
    uint64_t prefix;
    uint8_t* item;
};
// The engine's quicksort over items in memory, in the order RunSort gives them: the
// addresses are sorted, the items stay where they are. For a caller that holds its items
// already and would only have them copied into the pages.
void SortResident(std::vector<TSortResident>& items, TSortLess less);

// The page layout RunSort derives from the memory it may use.
struct TPageLayout {
    int pageCount = 0;
    int blocksPerPage = 0;
    int pageBytes = 0;
    int itemsPerPage = 0;
};
TPageLayout PageLayoutFor(int64_t freeBytes, int itemSize);

}  // namespace maint

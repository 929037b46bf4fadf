/*
 * Sorts fixed-size items that a caller feeds in and takes back through callbacks. RunSort lays out
 * the page slots, publishes its engine through a file-level pointer, and then runs input, sort and
 * output in that order. Arriving items fill the slots one after the other; once these are full, a
 * work file is created and the last slot is written out and reused for each further page. One
 * quicksort template then runs over item addresses or over pages exchanged with the work file. An
 * error code kept in the engine stops the later phases.
 */
#include "maint/sort_engine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "platform/file.h"
#include "platform/paths.h"
#include "platform/run_error.h"

namespace maint {

TSortSettings SortSettings;

namespace {

constexpr int kBlockSize = 128;
constexpr double kMaxPageBytes = 65534;
// EnsurePage spares the pages of two items, so a third slot is needed to have one it can replace.
constexpr int kMinPageCount = 3;
constexpr int kReservedBytes = 2000;

struct TSlot {
    std::unique_ptr<uint8_t[]> buffer;
    int pageNo = -1;
    // Set when the buffer may hold something the work file does not, so EnsurePage must write it
    // out before reusing the slot.
    bool dirty = false;
};

// The engine's state during one RunSort.
struct TEngine {
    int itemSize = 0;
    TPageLayout layout;
    std::vector<TSlot> slots;
    // The slot holding each logical page, or -1.
    std::vector<int> slotOfPage;
    std::vector<uint8_t> pivot;
    std::vector<uint8_t> swap;
    TSortLess less = nullptr;
    TSortPrefix prefix = nullptr;
    int itemCount = 0;
    int curPage = 0;
    int inPageIndex = 0;
    int outIndex = 0;
    int error = seSorted;
    // Without a work file every item stays where it arrived and the sort moves these
    // addresses instead: the same quicksort, the same order, no item copied.
    std::vector<TSortResident> resident;
    platform::TFile workFile;
    std::string workPath;
    // Also chooses the kind of sort: Sort goes through the pages when it is set and sorts
    // addresses otherwise.
    bool workFileOpen = false;

    int PageOf(int item) const { return item / layout.itemsPerPage; }

    // The page must be resident, as an entry of -1 would index outside slots. The address holds
    // only until the slot is given another page. With 242 items per page, item 500 is at place 16
    // of page 2.
    uint8_t* Item(int item) {
        const TSlot& slot = slots[slotOfPage[PageOf(item)]];
        return slot.buffer.get() + (item % layout.itemsPerPage) * itemSize;
    }

    void HoldPage(int slot, int page) {
        if (slots[slot].pageNo >= 0 && slots[slot].pageNo < static_cast<int>(slotOfPage.size()) &&
            slotOfPage[slots[slot].pageNo] == slot) {
            slotOfPage[slots[slot].pageNo] = -1;
        }
        if (page >= static_cast<int>(slotOfPage.size())) {
            slotOfPage.resize(page + 1, -1);
        }
        slots[slot].pageNo = page;
        slotOfPage[page] = slot;
    }

    uint64_t PageOffset(int page) const { return uint64_t(page) * uint64_t(layout.pageBytes); }

    void WritePage(int slot) {
        if (error != seSorted) {
            return;
        }
        try {
            workFile.WriteAt(PageOffset(slots[slot].pageNo), slots[slot].buffer.get(), layout.pageBytes);
        } catch (const platform::TRunError&) {
            error = seWriteFailed;
        }
    }

    void ReadPage(int slot, int page) {
        if (error != seSorted) {
            return;
        }
        try {
            if (!workFile.TryReadAt(PageOffset(page), slots[slot].buffer.get(), layout.pageBytes)) {
                error = seReadFailed;
            }
        } catch (const platform::TRunError&) {
            error = seReadFailed;
        }
    }

    // Makes the page of item i resident, replacing the first slot that holds neither the
    // page of keep1 nor that of keep2. false once an error is pending.
    bool EnsurePage(int i, int keep1, int keep2) {
        const int page = PageOf(i);
        if (page < static_cast<int>(slotOfPage.size()) && slotOfPage[page] >= 0) {
            return true;
        }
        // The keep arguments are item numbers. Passing minus itemsPerPage gives page -1, which no
        // slot holds after RunSort's setup, and so spares nothing.
        const int kept1 = keep1 / layout.itemsPerPage;
        const int kept2 = keep2 / layout.itemsPerPage;
        int slot = 0;
        while (slots[slot].pageNo == kept1 || slots[slot].pageNo == kept2) {
            ++slot;
        }
        if (slots[slot].dirty) {
            WritePage(slot);
        }
        ReadPage(slot, page);
        HoldPage(slot, page);
        slots[slot].dirty = false;
        return error == seSorted;
    }

    void OpenWorkFile() {
        workPath = SortSettings.WorkDirectory + kSortWorkFile;
        try {
            workFile.Open(workPath, platform::TFile::TMode::Create);
            workFileOpen = true;
        } catch (const platform::TRunError&) {
            error = seCreateFailed;
        }
    }

    void Put(const void* item) {
        if (error != seSorted) {
            return;
        }
        if (itemCount == kMaxSortItems) {
            error = seTooManyItems;
        }
        const int last = layout.pageCount - 1;
        // Applies at the start of a page beyond the slots. With 4 slots, pages 0 to 3 fill slots 0
        // to 3; the first item of page 4 creates the file, writes slots 0 to 2, then writes page 3
        // from slot 3 and lets that slot hold page 4.
        if (inPageIndex == 0 && curPage >= layout.pageCount) {
            if (curPage == layout.pageCount) {
                OpenWorkFile();
                // Only reserves their room: the slots write those pages back before any is read.
                for (int s = 0; s < last; ++s) {
                    WritePage(s);
                }
            }
            WritePage(last);
            HoldPage(last, slots[last].pageNo + 1);
        }
        const int slot = std::min(curPage, last);
        std::memcpy(slots[slot].buffer.get() + inPageIndex * itemSize, item, itemSize);
        ++itemCount;
        if (++inPageIndex == layout.itemsPerPage) {
            inPageIndex = 0;
            ++curPage;
        }
    }

    // Both pages must be resident at once; Partition sees to that by naming i as an item to keep
    // when it ensures j.
    void Exchange(int i, int j) {
        uint8_t* a = Item(i);
        uint8_t* b = Item(j);
        std::memcpy(swap.data(), a, itemSize);
        std::memcpy(a, b, itemSize);
        std::memcpy(b, swap.data(), itemSize);
        slots[slotOfPage[PageOf(i)]].dirty = true;
        slots[slotOfPage[PageOf(j)]].dirty = true;
    }

    void Get(void* item) {
        if (error != seSorted || outIndex >= itemCount) {
            return;
        }
        // Sort fills resident only when there is no work file; otherwise the pages are read in
        // turn. When a read fails, item keeps its old bytes and AtEnd turns true.
        if (!resident.empty()) {
            std::memcpy(item, resident[outIndex].item, itemSize);
        } else if (EnsurePage(outIndex, itemCount - 1, -layout.itemsPerPage)) {
            std::memcpy(item, Item(outIndex), itemSize);
        } else {
            return;
        }
        ++outIndex;
    }

    bool AtEnd() const { return outIndex >= itemCount || error != seSorted; }

    // Runs from a destructor, where an escaping exception would end the program, so a failed erase
    // is ignored.
    void RemoveWorkFile() {
        if (!workFileOpen) {
            return;
        }
        workFile = platform::TFile();
        try {
            platform::EraseFile(workPath);
        } catch (const platform::TRunError&) {}
        workFileOpen = false;
    }
};

// The array the quicksort runs over: the items in their pages, swapped in on demand; the
// pivot is a copy.
struct TPagedArray {
    TEngine& engine;
    bool Ensure(int i, int keep1, int keep2) { return engine.EnsurePage(i, keep1, keep2); }
    void TakePivot(int m) { std::memcpy(engine.pivot.data(), engine.Item(m), engine.itemSize); }
    bool LessThanPivot(int i) { return engine.less(engine.Item(i), engine.pivot.data()); }
    bool PivotLessThan(int j) { return engine.less(engine.pivot.data(), engine.Item(j)); }
    void Exchange(int i, int j) { engine.Exchange(i, j); }
};

// All items in memory: their addresses with their prefixes; the items stay where they are.
struct TResidentArray {
    std::vector<TSortResident>& items;
    TSortLess less;
    TSortResident pivot{};
    static bool Ensure(int, int, int) { return true; }
    void TakePivot(int m) { pivot = items[m]; }
    bool LessThanPivot(int i) const { return Less(items[i], pivot); }
    bool PivotLessThan(int j) const { return Less(pivot, items[j]); }
    void Exchange(int i, int j) { std::swap(items[i], items[j]); }
    bool Less(const TSortResident& a, const TSortResident& b) const {
        return a.prefix != b.prefix ? a.prefix < b.prefix : less(a.item, b.item);
    }
};

// One partition step over l..r; answers false on an error.
template <class TArray>
bool Partition(TArray& array, int l, int r, int& i, int& j) {
    i = l;
    j = r;
    const int m = static_cast<int>((static_cast<unsigned>(l) + static_cast<unsigned>(r)) >> 1);
    if (!array.Ensure(m, i, j)) {
        return false;
    }
    array.TakePivot(m);
    do {
        if (!array.Ensure(i, j, m)) {
            return false;
        }
        // The comparison must be strict, answering false for equal items. Both scans then stop at
        // the pivot value or at an item exchanged earlier, which is why no bounds are checked.
        while (array.LessThanPivot(i)) {
            if (!array.Ensure(++i, j, m)) {
                return false;
            }
        }
        if (!array.Ensure(j, i, m)) {
            return false;
        }
        while (array.PivotLessThan(j)) {
            if (!array.Ensure(--j, i, m)) {
                return false;
            }
        }
        if (i <= j) {
            if (i != j) {
                array.Exchange(i, j);
            }
            // Both step on even when i equals j, so the loop ends and the parts l..j and i..r do
            // not overlap. For 3 1 2 the pivot is 1; exchanging places 0 and 1 gives 1 3 2 with i
            // = 1 and j = 0, leaving 0..0 and 1..2.
            ++i;
            --j;
        }
    } while (i <= j);
    return true;
}

// Iterative quicksort over items 0..count - 1; the larger part is stacked, so 20 pairs
// always suffice. Any error ends it at once.
template <class TArray>
void QuickSort(TArray array, int count) {
    std::array<std::pair<int, int>, 20> stack;
    size_t depth = 0;
    if (count > 0) {
        stack[depth++] = {0, count - 1};
    }
    while (depth > 0) {
        auto [l, r] = stack[--depth];
        do {
            int i = 0;
            int j = 0;
            if (!Partition(array, l, r, i, j)) {
                return;
            }
            // Going on with the smaller part at least halves the range each time, so 32767 items
            // need about 15 stacked pairs at most.
            if (j - l < r - i) {
                if (i < r) {
                    stack[depth++] = {i, r};
                }
                r = j;
            } else {
                if (l < j) {
                    stack[depth++] = {l, j};
                }
                l = i;
            }
        } while (l < r);
    }
}

void Sort(TEngine& state) {
    if (state.workFileOpen) {
        QuickSort(TPagedArray{state}, state.itemCount);
        return;
    }
    // No page is exchanged from here on, so the addresses into the slot buffers stay valid until
    // RunSort returns.
    state.resident.resize(state.itemCount);
    for (int i = 0; i < state.itemCount; ++i) {
        uint8_t* item = state.Item(i);
        state.resident[i] = {state.prefix ? state.prefix(item) : 0, item};
    }
    SortResident(state.resident, state.less);
}

// The engine of the running sort; RunSort owns it.
TEngine* engine = nullptr;

// Enough memory to hold the largest sort without the work file (for items that fit into a
// page at all).
int64_t DefaultBudget(int itemSize) {
    int64_t budget = int64_t{kMaxSortItems + 1} * itemSize + 2 * itemSize + kReservedBytes;
    for (;;) {
        const TPageLayout layout = PageLayoutFor(budget, itemSize);
        // Rounding to whole items can leave too little room, so memory is added until more than
        // kMaxSortItems fit. For itemSize 203 the first try gives 102 pages of 320 items, 32640 in
        // all; one step more gives 103 pages and 32960. An item larger than a page ends the loop
        // at once.
        if (layout.itemsPerPage <= 0 || layout.pageCount * layout.itemsPerPage > kMaxSortItems) {
            return budget;
        }
        budget += static_cast<int64_t>(kMaxPageBytes);
    }
}

}  // namespace

void SortResident(std::vector<TSortResident>& items, TSortLess less) {
    QuickSort(TResidentArray{items, less}, static_cast<int>(items.size()));
}

TPageLayout PageLayoutFor(int64_t freeBytes, int itemSize) {
    const double memory = static_cast<double>(freeBytes) - 2.0 * itemSize - kReservedBytes;
    TPageLayout layout;
    // One page more than the whole quotient keeps each page below kMaxPageBytes. With 200000 bytes
    // and itemSize 203, memory is 197594, which gives 4 pages of 385 blocks, rounded down to 384;
    // that is 49152 bytes or 242 items per page.
    layout.pageCount = std::max(static_cast<int>(std::trunc(memory / kMaxPageBytes + 1)), kMinPageCount);
    layout.blocksPerPage = static_cast<int>(std::trunc(memory / kBlockSize)) / layout.pageCount;
    if (layout.blocksPerPage > 20) {
        layout.blocksPerPage -= layout.blocksPerPage % 4;
    }
    layout.pageBytes = layout.blocksPerPage * kBlockSize;
    // Comes out as 0 or less when the budget is too small: 3000 bytes with itemSize 203 leave 594,
    // which is one block per page and no item, and RunSort then answers seNoMemory.
    layout.itemsPerPage = layout.pageBytes / itemSize;
    return layout;
}

int RunSort(int itemSize, const std::function<void()>& input, TSortLess less, const std::function<void()>& output,
            TSortPrefix prefix) {
    if (itemSize < 2) {
        return seItemTooSmall;
    }
    const int64_t budget = SortSettings.MemoryBudget > 0 ? SortSettings.MemoryBudget : DefaultBudget(itemSize);
    const TPageLayout layout = PageLayoutFor(budget, itemSize);
    if (layout.itemsPerPage <= 0) {
        return seNoMemory;
    }
    TEngine state;
    state.itemSize = itemSize;
    state.layout = layout;
    state.less = less;
    state.prefix = prefix;
    state.pivot.resize(itemSize);
    state.swap.resize(itemSize);
    state.slots.resize(layout.pageCount);
    for (int s = 0; s < layout.pageCount; ++s) {
        state.slots[s].buffer.reset(new uint8_t[layout.pageBytes]);
        state.HoldPage(s, s);
    }
    engine = &state;
    // Declared after state and so destroyed before it, on every way out including an exception
    // from a callback.
    struct TRelease {
        TEngine& state;
        ~TRelease() {
            state.RemoveWorkFile();
            engine = nullptr;
        }
    } release{state};

    input();
    if (state.error == seSorted) {
        // Pages filled in memory have never been written.
        for (TSlot& slot : state.slots) {
            slot.dirty = true;
        }
        Sort(state);
    }
    state.outIndex = 0;
    if (state.error == seSorted) {
        output();
    }
    // Reading pages during output can fail too, so the code is taken only now.
    return state.error;
}

void SortPutItem(const void* item) {
    if (engine) {
        engine->Put(item);
    }
}

void SortGetItem(void* item) {
    if (engine) {
        engine->Get(item);
    }
}

bool SortAtEnd() { return !engine || engine->AtEnd(); }

}  // namespace maint

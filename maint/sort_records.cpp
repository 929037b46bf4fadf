#include "maint/sort_records.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "maint/sort_engine.h"
#include "maint/sort_keys.h"
#include "platform/file.h"
#include "platform/paths.h"
#include "store/file_set.h"
#include "store/set_replacement.h"

namespace maint {

namespace {

using platform::TFile;

// A sort item: the key as a counted string of up to 200 characters, then the record
// number, little-endian.
constexpr size_t kMaxKey = 200;
constexpr int kItemSize = 203;
// The new NAME.DAT goes out in blocks of about this size.
constexpr size_t kWriteBlock = 1 << 16;

bool KeyLess(const uint8_t* a, const uint8_t* b) {
    const size_t lengthA = a[0];
    const size_t lengthB = b[0];
    // Most keys differ in their first character.
    if (lengthA > 0 && lengthB > 0 && a[1] != b[1]) {
        return a[1] < b[1];
    }
    const int order = std::memcmp(a + 1, b + 1, std::min(lengthA, lengthB));
    return order < 0 || (order == 0 && lengthA < lengthB);
}

// The key's first eight characters as a number, missing ones as zeros: orders keys as
// KeyLess does wherever the numbers differ.
uint64_t KeyPrefix(const uint8_t* item) {
    uint64_t prefix = 0;
    const size_t length = std::min<size_t>(item[0], 8);
    for (size_t i = 0; i < 8; ++i) {
        prefix = prefix << 8 | (i < length ? item[1 + i] : 0);
    }
    return prefix;
}

// The key of record k: the chosen half's key, then the other's (each at most 100
// characters, so together within the 200 of an item). Answers its length.
size_t WriteRecordKey(const TSetImage& image, uint32_t k, uint8_t halfChoice, uint8_t* key) {
    static_assert(2 * 100 <= kMaxKey);
    char* text = reinterpret_cast<char*>(key);
    const size_t length = WriteSortKey(image.Half(k, halfChoice == 1 ? 1 : 0), text);
    return length + WriteSortKey(image.Half(k, halfChoice == 1 ? 0 : 1), text + length);
}

// Through the engine's pages, as a memory budget demands.
int SortThroughPages(const TSetImage& image, uint8_t halfChoice, std::vector<uint16_t>& order) {
    SortSettings.WorkDirectory = store::State.DataPath;
    return RunSort(
        kItemSize,
        [&] {
            uint8_t item[kItemSize];
            for (uint32_t k = 1; k <= image.Count(); ++k) {
                item[0] = static_cast<uint8_t>(WriteRecordKey(image, k, halfChoice, item + 1));
                item[201] = static_cast<uint8_t>(k & 0xFF);
                item[202] = static_cast<uint8_t>(k >> 8);
                SortPutItem(item);
            }
        },
        KeyLess,
        [&] {
            uint8_t item[kItemSize];
            while (!SortAtEnd()) {
                SortGetItem(item);
                order.push_back(static_cast<uint16_t>(item[201] | item[202] << 8));
            }
        },
        KeyPrefix);
}

// With memory for all items, the engine's quicksort runs over them where they are made:
// each item as long as its key (the length byte, the key, then the record number), so
// nothing is copied into pages and the sort reads little memory. The order is the engine's.
int SortInMemory(const TSetImage& image, uint8_t halfChoice, std::vector<uint16_t>& order) {
    const uint32_t count = image.Count();
    if (count > kMaxSortItems) {
        return seTooManyItems;
    }
    // Not filled in advance: only what the keys take is ever touched.
    const std::unique_ptr<uint8_t[]> items(new uint8_t[size_t{count} * kItemSize]);
    std::vector<TSortResident> resident(count);
    uint8_t* item = items.get();
    for (uint32_t k = 1; k <= count; ++k) {
        const size_t length = WriteRecordKey(image, k, halfChoice, item + 1);
        item[0] = static_cast<uint8_t>(length);
        item[length + 1] = static_cast<uint8_t>(k & 0xFF);
        item[length + 2] = static_cast<uint8_t>(k >> 8);
        resident[k - 1] = {KeyPrefix(item), item};
        item += length + 3;
    }
    SortResident(resident, KeyLess);
    for (const TSortResident& sorted : resident) {
        const uint8_t* number = sorted.item + sorted.item[0] + 1;
        order.push_back(static_cast<uint16_t>(number[0] | number[1] << 8));
    }
    return seSorted;
}

}  // namespace

int SortOrder(const TSetImage& image, uint8_t halfChoice, std::vector<uint16_t>& order) {
    order.clear();
    order.reserve(image.Count());
    return SortSettings.MemoryBudget > 0 ? SortThroughPages(image, halfChoice, order)
                                         : SortInMemory(image, halfChoice, order);
}

void WriteSortedSet(const TSetImage& image, const std::vector<uint16_t>& order,
                    const std::function<void(uint32_t)>& progress) {
    const std::string& dir = store::State.DataPath;
    store::TSetReplacement replacement(store::State.CurrentFile.FileName);
    const TWorkFile orderFile(dir + kSortOrderFile);
    const TWorkFile dataFile(dir + kSortedDataFile);
    const TWorkFile indexFile(dir + kSortedIndexFile);
    WriteWholeFile(orderFile.Path(), EncodeIndex(order));

    TFile data(dataFile.Path(), TFile::TMode::Create);
    std::string block;
    std::vector<uint16_t> index;
    for (uint32_t i = 1; i <= order.size(); ++i) {
        if (progress) {
            progress(i);
        }
        const uint16_t r = order[i - 1];
        block += image.Record(r);
        if (block.size() >= kWriteBlock || i == order.size()) {
            data.Write(block.data(), block.size());
            block.clear();
        }
        if (image.hasContext) {
            index.push_back(image.index[r - 1]);
        }
    }
    data.Close();
    if (image.hasContext) {
        WriteWholeFile(indexFile.Path(), EncodeIndex(index));
    }
    platform::EraseFile(orderFile.Path());
    // The new files become the new members of the set, put in place together.
    platform::RenameFile(dataFile.Path(), replacement.NewPath(".DAT"));
    if (image.hasContext) {
        platform::RenameFile(indexFile.Path(), replacement.NewPath(".IDX"));
    }
    replacement.Commit();
}

}  // namespace maint

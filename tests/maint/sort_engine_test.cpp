#include "maint/sort_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "tests/platform/scratch_dir.h"

namespace maint {
namespace {

// Items of 203 bytes as the sort command hands them: a key byte and a serial number;
// only the key byte is compared, so many items have equal keys.
constexpr int kItemSize = 203;

struct TItem {
    uint8_t key;
    uint16_t serial;
};

bool KeyByteLess(const uint8_t* a, const uint8_t* b) { return a[0] < b[0]; }

class SortEngineTest : public ::testing::Test {
protected:
    void SetUp() override { SortSettings = {0, dir.Path()}; }
    void TearDown() override { SortSettings = {}; }

    // Sorts the items through the engine; code receives RunSort's answer. inputDone runs
    // once every item has been handed over.
    std::vector<TItem> Sort(const std::vector<TItem>& items, int& code, const std::function<void()>& inputDone = {},
                            TSortPrefix prefix = nullptr) {
        std::vector<TItem> sorted;
        code = RunSort(
            kItemSize,
            [&] {
                for (const TItem& item : items) {
                    uint8_t bytes[kItemSize] = {};
                    bytes[0] = item.key;
                    std::memcpy(bytes + 1, &item.serial, sizeof item.serial);
                    std::memset(bytes + 3, item.key, kItemSize - 3);
                    SortPutItem(bytes);
                }
                if (inputDone) inputDone();
            },
            KeyByteLess,
            [&] {
                uint8_t bytes[kItemSize];
                while (!SortAtEnd()) {
                    SortGetItem(bytes);
                    TItem item{bytes[0], 0};
                    std::memcpy(&item.serial, bytes + 1, sizeof item.serial);
                    sorted.push_back(item);
                    // The rest of the item travels with it.
                    EXPECT_EQ(std::count(bytes + 3, bytes + kItemSize, bytes[0]), kItemSize - 3);
                }
            },
            prefix);
        return sorted;
    }

    static std::vector<TItem> RandomItems(size_t count, int keys) {
        std::mt19937 random(7);
        std::vector<TItem> items;
        for (size_t i = 0; i < count; ++i) {
            items.push_back({static_cast<uint8_t>(random() % keys), static_cast<uint16_t>(i)});
        }
        return items;
    }

    bool WorkFileLeft() const {
        return std::filesystem::exists(std::filesystem::path(dir / kSortWorkFile)) ||
               std::filesystem::is_symlink(std::filesystem::path(dir / kSortWorkFile));
    }

    TScratchDir dir;
};

// Enough for exactly three page slots of five items each.
constexpr int64_t kThreeSlots = 2000 + 2 * kItemSize + 3 * 1024;

TEST(PageLayoutTest, PagesFollowFromTheMemory) {
    struct TCase {
        int64_t free;
        int itemSize;
        TPageLayout layout;
    };
    const std::vector<TCase> cases = {
        {300000, 203, {5, 464, 59392, 292}},           {kThreeSlots, 203, {3, 8, 1024, 5}},
        {2406 + 3 * 128 * 19, 203, {3, 19, 2432, 11}},  // up to 20 blocks as they come
        {2406 + 3 * 128 * 23, 203, {3, 20, 2560, 12}},  // above, a multiple of 4
        {7000000, 203, {107, 508, 65024, 320}},         // not limited to eleven slots
    };
    for (const TCase& c : cases) {
        const TPageLayout layout = PageLayoutFor(c.free, c.itemSize);
        EXPECT_EQ(layout.pageCount, c.layout.pageCount) << c.free;
        EXPECT_EQ(layout.blocksPerPage, c.layout.blocksPerPage) << c.free;
        EXPECT_EQ(layout.pageBytes, c.layout.pageBytes) << c.free;
        EXPECT_EQ(layout.itemsPerPage, c.layout.itemsPerPage) << c.free;
    }
}

struct TEqualKeysCase {
    std::string_view keys;
    std::vector<uint16_t> serials;  // worked out step by step from the partitions
};

TEST_F(SortEngineTest, EqualKeysComeOutInTheOrderOfTheQuicksort) {
    const std::vector<TEqualKeysCase> cases = {
        // Pivot A moves first; the two B's are then exchanged by the second partition.
        {"BAB", {2, 3, 1}},
        // Several partitions, the larger part stacked each time.
        {"CABACBBACBABCA", {4, 11, 8, 14, 2, 12, 10, 6, 3, 7, 13, 1, 9, 5}},
        // Six pages of five: through three slots the pages go to the work file and back.
        {"CABACBBACBABCACCABBBACABCACBAB", {26, 21, 8, 11, 17, 2,  23, 14, 29, 4, 20, 24, 18, 19, 6,
                                            7,  30, 3, 28, 12, 10, 27, 25, 9,  5, 1,  13, 22, 16, 15}},
    };
    for (const TEqualKeysCase& c : cases) {
        std::vector<TItem> items;
        for (size_t i = 0; i < c.keys.size(); ++i) {
            items.push_back({static_cast<uint8_t>(c.keys[i]), static_cast<uint16_t>(i + 1)});
        }
        for (const int64_t budget : {int64_t{0}, kThreeSlots}) {
            SortSettings.MemoryBudget = budget;
            int code = -1;
            std::vector<uint16_t> serials;
            for (const TItem& item : Sort(items, code)) serials.push_back(item.serial);
            EXPECT_EQ(code, 0) << c.keys;
            EXPECT_EQ(serials, c.serials) << c.keys << (budget ? " in three slots" : " in memory");
        }
    }
}

TEST_F(SortEngineTest, ThreeSlotsOverTenPagesGiveTheInMemoryResult) {
    const std::vector<TItem> items = RandomItems(50, 7);
    int code = -1;
    const std::vector<TItem> inMemory = Sort(items, code);
    ASSERT_EQ(code, 0);
    EXPECT_FALSE(WorkFileLeft());

    SortSettings.MemoryBudget = kThreeSlots;
    bool spilled = false;
    // The work file exists while the sort runs, and is gone afterwards.
    const std::vector<TItem> paged = Sort(items, code, [&] { spilled = WorkFileLeft(); });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(spilled);
    EXPECT_FALSE(WorkFileLeft());
    ASSERT_EQ(paged.size(), inMemory.size());
    // In memory, a prefix that leaves many comparisons to the items changes nothing either.
    SortSettings.MemoryBudget = 0;
    const std::vector<TItem> withPrefix =
        Sort(items, code, {}, [](const uint8_t* item) -> uint64_t { return item[0] / 2; });
    ASSERT_EQ(withPrefix.size(), inMemory.size());
    for (size_t i = 0; i < paged.size(); ++i) {
        EXPECT_EQ(paged[i].key, inMemory[i].key) << i;
        EXPECT_EQ(paged[i].serial, inMemory[i].serial) << i;
        EXPECT_EQ(withPrefix[i].serial, inMemory[i].serial) << i;
    }
    EXPECT_TRUE(
        std::is_sorted(paged.begin(), paged.end(), [](const TItem& a, const TItem& b) { return a.key < b.key; }));
}

TEST_F(SortEngineTest, LargeSortsInPagesAreSortedPermutations) {
    SortSettings.MemoryBudget = 2000 + 2 * kItemSize + 4 * 4096;
    const std::vector<TItem> items = RandomItems(3000, 250);
    int code = -1;
    std::vector<TItem> sorted = Sort(items, code);
    ASSERT_EQ(code, 0);
    EXPECT_FALSE(WorkFileLeft());
    EXPECT_TRUE(
        std::is_sorted(sorted.begin(), sorted.end(), [](const TItem& a, const TItem& b) { return a.key < b.key; }));
    std::vector<uint16_t> serials;
    for (const TItem& item : sorted) serials.push_back(item.serial);
    std::sort(serials.begin(), serials.end());
    for (size_t i = 0; i < serials.size(); ++i) ASSERT_EQ(serials[i], i);
}

TEST_F(SortEngineTest, SingleAndNoItems) {
    int code = -1;
    const std::vector<TItem> one = Sort({{'Q', 42}}, code);
    EXPECT_EQ(code, 0);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].serial, 42);
    EXPECT_TRUE(Sort({}, code).empty());
    EXPECT_EQ(code, 0);
}

TEST_F(SortEngineTest, AFullDiskWhileSpillingGivesCode10AndLeavesNoWorkFile) {
    std::filesystem::create_symlink("/dev/full", dir / kSortWorkFile);
    SortSettings.MemoryBudget = kThreeSlots;
    int code = -1;
    const std::vector<TItem> sorted = Sort(RandomItems(50, 7), code);
    EXPECT_EQ(code, seWriteFailed);
    EXPECT_TRUE(sorted.empty());
    EXPECT_FALSE(WorkFileLeft());
}

TEST_F(SortEngineTest, ErrorCodes) {
    int code = -1;
    EXPECT_EQ(RunSort(
                  1, [] {}, KeyByteLess, [] {}),
              seItemTooSmall);

    SortSettings.MemoryBudget = 2000 + 2 * kItemSize + 3 * 128;  // pages of 128 bytes
    EXPECT_EQ(RunSort(
                  kItemSize, [] {}, KeyByteLess, [] {}),
              seNoMemory);

    SortSettings.MemoryBudget = 0;
    EXPECT_EQ(RunSort(
                  70000, [] {}, KeyByteLess, [] {}),
              seNoMemory)
        << "an item larger than any page";
    bool outputCalled = false;
    code = RunSort(
        2,
        [] {
            const uint8_t item[2] = {1, 2};
            for (int i = 0; i <= kMaxSortItems; ++i) SortPutItem(item);
        },
        KeyByteLess, [&] { outputCalled = true; });
    EXPECT_EQ(code, seTooManyItems);
    EXPECT_FALSE(outputCalled);

    std::filesystem::create_directory(dir / kSortWorkFile);  // cannot be created as a file
    SortSettings.MemoryBudget = kThreeSlots;
    Sort(RandomItems(50, 7), code);
    EXPECT_EQ(code, seCreateFailed);
    std::filesystem::remove(dir / kSortWorkFile);
}

}  // namespace
}  // namespace maint

/*
 * Pins down the order and position rules of the string collections. TSortedCollection places an
 * item by its virtual Compare and its duplicates flag, and two small subclasses replace Compare to
 * make the handling of equal keys and of an unusual order visible. Insert returns the new position
 * or -1 when the item is refused, while the plain collection appends and throws on positions out
 * of range.
 */
#include "tv/lists/collection.h"
#include "tv/cp437.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace tv {
namespace {

std::vector<std::string> Items(const TCollection& c) { return {c.begin(), c.end()}; }

// Orders by the first character only, so that equal keys can still be told apart.
class TFirstCharCollection : public TSortedCollection {
public:
    // An empty string is fine here: substr(0, 1) of it is empty again.
    int Compare(const std::string& a, const std::string& b) const override {
        return TSortedCollection::Compare(a.substr(0, 1), b.substr(0, 1));
    }
};

// Never answers "equal" or "after": keeps insertion order.
class TInsertionOrderCollection : public TSortedCollection {
public:
    // A negative result reads as "the stored item comes before the new one", so the search runs on
    // to the end.
    int Compare(const std::string&, const std::string&) const override { return -1; }
};

TEST(SortedCollection, WithoutDuplicatesAnEqualKeyIsNotInsertedAgain) {
    TSortedCollection c;
    EXPECT_EQ(c.Insert("b"), 0);
    EXPECT_EQ(c.Insert("a"), 0);
    EXPECT_EQ(c.Insert("c"), 2);
    EXPECT_EQ(c.Insert("a"), -1);
    EXPECT_EQ(Items(c), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(c.IndexOf("c"), 2);
    EXPECT_EQ(c.IndexOf("bb"), -1);
    // Starts at -1 to show that Search writes the position even when it returns false.
    int index = -1;
    EXPECT_FALSE(c.Search("bb", index));
    EXPECT_EQ(index, 2);  // where it would go
}

TEST(SortedCollection, WithDuplicatesEqualKeysGoBehindTheEqualOnes) {
    TFirstCharCollection c;
    c.duplicates = true;
    for (const char* item : {"b1", "a1", "b2", "a2", "c1", "a3"}) {
        c.Insert(std::string(item));
    }
    EXPECT_EQ(Items(c), (std::vector<std::string>{"a1", "a2", "a3", "b1", "b2", "c1"}));
    // "b9" was never inserted; it is found because IndexOf goes by Compare, which sees just the
    // "b".
    EXPECT_EQ(c.IndexOf("b9"), 3);  // the first equal one
    c.duplicates = false;
    EXPECT_EQ(c.Insert("b3"), -1);
}

TEST(SortedCollection, DefaultOrderIsByUnsignedBytes) {
    // Code page order: digits, upper case, "[", "_", lower case, then the accented letters.
    TSortedCollection c;
    // In code page 437 "ü" is 0x81, above "z" at 0x7A; compared as signed characters it would come
    // first.
    for (std::string_view item : {"über"_cp, "zebra"_cp, "[..]"_cp, "_ALT"_cp, "ALT"_cp, "[ALT]"_cp, "9"_cp, ""_cp}) {
        c.Insert(std::string(item));
    }
    EXPECT_EQ(Items(c),
              (std::vector<std::string>{"", "9", "ALT", "[..]", "[ALT]", "_ALT", "zebra", std::string("über"_cp)}));
}

TEST(SortedCollection, ComparisonThatIsAlwaysLessKeepsInsertionOrder) {
    TInsertionOrderCollection c;
    for (const char* item : {"Englisch", "Deutsch", "Latein", "Deutsch"}) {
        c.Insert(std::string(item));
    }
    // "Deutsch" stays in twice although duplicates was not set, since Compare never reports two
    // items as equal.
    EXPECT_EQ(Items(c), (std::vector<std::string>{"Englisch", "Deutsch", "Latein", "Deutsch"}));
    c.AtInsert(0, "Suaheli");
    EXPECT_EQ(c.At(0), "Suaheli");
}

TEST(Collection, PositionsAreCheckedAndItemsFreed) {
    TCollection c;
    c.Insert("x");
    c.Insert("y");
    c.AtInsert(1, "between");
    EXPECT_EQ(Items(c), (std::vector<std::string>{"x", "between", "y"}));
    EXPECT_EQ(c.IndexOf("y"), 2);
    c.AtFree(0);
    EXPECT_EQ(Items(c), (std::vector<std::string>{"between", "y"}));
    EXPECT_THROW(c.At(2), std::out_of_range);
    EXPECT_THROW(c.At(-1), std::out_of_range);
    EXPECT_THROW(c.AtInsert(3, "z"), std::out_of_range);
    EXPECT_THROW(c.AtFree(5), std::out_of_range);
    c.FreeAll();
    EXPECT_TRUE(c.Empty());
}

}  // namespace
}  // namespace tv

/*
 * Holds strings in a vector, either as they come or in the order of a virtual Compare. In the
 * sorted collection both Insert and IndexOf rest on Search, which works only while the items are
 * in that order; AtInsert does not check it.
 */
#include "tv/lists/collection.h"

#include <algorithm>
#include <stdexcept>

namespace tv {

const std::string& TCollection::At(int index) const {
    if (index < 0) {
        throw std::out_of_range("collection index");
    }
    return items_.at(static_cast<size_t>(index));
}

int TCollection::Insert(std::string item) {
    items_.push_back(std::move(item));
    return GetCount() - 1;
}

void TCollection::AtInsert(int index, std::string item) {
    // An index equal to the count is allowed and appends.
    if (index < 0 || index > GetCount()) {
        throw std::out_of_range("collection index");
    }
    items_.insert(items_.begin() + index, std::move(item));
}

void TCollection::AtFree(int index) {
    At(index);  // range check
    items_.erase(items_.begin() + index);
}

int TCollection::IndexOf(const std::string& item) const {
    auto found = std::find(items_.begin(), items_.end(), item);
    return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
}

int TSortedCollection::Compare(const std::string& a, const std::string& b) const {
    int c = a.compare(b);  // char_traits<char> compares as unsigned bytes
    return (c > 0) - (c < 0);
}

bool TSortedCollection::Search(const std::string& key, int& index) const {
    int low = 0;
    int high = GetCount();
    bool found = false;
    // First position whose element does not sort before key.
    while (low < high) {
        int mid = low + (high - low) / 2;
        int c = Compare(At(mid), key);
        if (c < 0) {
            low = mid + 1;
        } else {
            // An equal element does not end the search; it goes on to the left to find the first
            // one. In {a, b, b, c} the key b meets index 2, then 1, then a at 0, and ends at 1.
            if (c == 0) {
                found = true;
            }
            high = mid;
        }
    }
    index = low;
    return found;
}

int TSortedCollection::Insert(std::string item) {
    int index = 0;
    if (Search(item, index)) {
        if (!duplicates) {
            return -1;
        }
        // Search gives the first equal element, so step past the rest to keep equal items in the
        // order of their insertion.
        while (index < GetCount() && Compare(At(index), item) == 0) {
            ++index;
        }
    }
    AtInsert(index, std::move(item));
    return index;
}

int TSortedCollection::IndexOf(const std::string& item) const {
    int index = 0;
    return Search(item, index) ? index : -1;
}

}  // namespace tv

#pragma once

#include <string>
#include <vector>

namespace tv {

// An owning collection of strings (code page 437 texts), kept in insertion order.
// Positions are 0-based; a position outside 0..GetCount()-1 throws std::out_of_range.
class TCollection {
public:
    TCollection() = default;
    virtual ~TCollection() = default;
    TCollection(const TCollection&) = default;
    TCollection& operator=(const TCollection&) = default;

    int GetCount() const { return static_cast<int>(items_.size()); }
    bool Empty() const { return items_.empty(); }
    const std::string& At(int index) const;

    // Adds the item where this collection keeps it (here: at the end); returns its position,
    // or -1 when the collection refused it.
    virtual int Insert(std::string item);
    // Puts the item at a position (0..GetCount()), whatever the collection's order.
    void AtInsert(int index, std::string item);
    void AtFree(int index);
    void FreeAll() { items_.clear(); }
    // The position of the first element equal to item, or -1.
    virtual int IndexOf(const std::string& item) const;

    std::vector<std::string>::const_iterator begin() const { return items_.begin(); }
    std::vector<std::string>::const_iterator end() const { return items_.end(); }

private:
    std::vector<std::string> items_;
};

// A collection kept in the order of Compare. Without duplicates, an item whose key equals
// one already held is not inserted; with duplicates it goes behind the equal ones.
class TSortedCollection : public TCollection {
public:
    bool duplicates = false;

    // a is an element of the collection, b the key looked for: negative when a sorts before
    // b, 0 when they are equal, positive when a sorts after b. Byte-wise by default.
    // (A comparison that always answers negative keeps insertion order.)
    virtual int Compare(const std::string& a, const std::string& b) const;

    // Binary search: index receives the position of the first element equal to key, or
    // where key would be inserted; true when an equal element exists.
    bool Search(const std::string& key, int& index) const;
    int Insert(std::string item) override;
    // The position of the first element Compare finds equal to item, or -1.
    int IndexOf(const std::string& item) const override;
};

}  // namespace tv

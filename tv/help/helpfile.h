#pragma once

#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tv/geometry.h"

namespace tv {

// One topic of a help file: paragraphs (wrapped to the width or fixed lines) and cross
// references to other topics, laid out for a width.
class THelpTopic {
public:
    struct Paragraph {
        std::string text;  // code page 437
        bool wrapped = false;
    };
    struct CrossRef {
        uint16_t paragraph = 0;
        uint16_t offset = 0;
        uint16_t length = 0;
        uint16_t target = 0;  // help context
    };
    // Where a cross reference shows in the laid-out text.
    struct RefPlace {
        TPoint where;  // column, line
        int length = 0;
        uint16_t target = 0;
    };

    // The cross references are in text order and do not overlap (the help file reader
    // refuses a topic whose references are not).
    THelpTopic(std::vector<Paragraph> paragraphs, std::vector<CrossRef> crossRefs);

    // Lays the text out for a width (until then, one line per paragraph) and places the cross
    // references on it; wrapped paragraphs break between words, never inside a cross
    // reference that fits on a line.
    void SetWidth(int width);
    int Width() const { return width_; }
    int NumLines() const { return static_cast<int>(lines_.size()); }
    std::string_view GetLine(int line) const;  // empty beyond the last line
    int LongestLine() const;

    int NumCrossRefs() const { return static_cast<int>(crossRefs_.size()); }
    RefPlace GetCrossRef(int i) const { return places_[static_cast<size_t>(i)]; }  // 0-based, in text order
    // The cross references placed on a line: indexes first .. last - 1.
    std::pair<int, int> CrossRefsOnLine(int line) const;

private:
    struct Line {
        size_t paragraph;
        size_t offset;
        size_t length;
    };
    void LayoutParagraph(size_t index);
    // A break at pos would cut a cross reference that fits on a line.
    bool InsideRef(size_t paragraph, size_t pos) const;
    void PlaceCrossRefs();

    std::vector<Paragraph> paragraphs_;
    std::vector<CrossRef> crossRefs_;
    std::vector<Line> lines_;
    std::vector<RefPlace> places_;  // of crossRefs_, for the present width
    int width_ = 0;
};

// The help file: reads the index when it is opened and a topic whenever one is asked for.
// It owns the stream (opened read-only) and closes it with itself.
class THelpFile {
public:
    explicit THelpFile(std::unique_ptr<std::istream> stream);
    THelpFile(const THelpFile&) = delete;
    THelpFile& operator=(const THelpFile&) = delete;

    // False when the stream could not be read or is no help file.
    bool Ok() const { return ok_; }
    bool HasTopic(uint16_t context) const;
    // The topic of a context; a context without a topic (or a damaged one) gets the
    // no-topic text.
    std::unique_ptr<THelpTopic> GetTopic(uint16_t context);
    static std::unique_ptr<THelpTopic> NoTopic();

private:
    struct IndexEntry {
        uint16_t context;
        uint32_t offset;
    };
    std::unique_ptr<THelpTopic> ReadTopic(uint32_t offset);
    // A count read from the file that the rest of the file cannot hold is refused.
    bool Holds(std::istream& in, uint16_t count, uint64_t entrySize) const;

    std::unique_ptr<std::istream> stream_;
    std::vector<IndexEntry> index_;  // sorted by context
    uint64_t size_ = 0;              // of the file
    bool ok_ = false;
};

}  // namespace tv

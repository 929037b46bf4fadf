#pragma once

#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <string_view>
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

    THelpTopic(std::vector<Paragraph> paragraphs, std::vector<CrossRef> crossRefs);

    // Lays the text out for a width (until then, one line per paragraph); wrapped paragraphs break between words, never
    // inside a cross reference that fits on a line.
    void SetWidth(int width);
    int Width() const { return width_; }
    int NumLines() const { return static_cast<int>(lines_.size()); }
    std::string_view GetLine(int line) const;  // empty beyond the last line
    int LongestLine() const;

    int NumCrossRefs() const { return static_cast<int>(crossRefs_.size()); }
    RefPlace GetCrossRef(int i) const;  // 0-based, in text order

private:
    struct Line {
        size_t paragraph;
        size_t offset;
        size_t length;
    };
    void LayoutParagraph(size_t index);

    std::vector<Paragraph> paragraphs_;
    std::vector<CrossRef> crossRefs_;
    std::vector<Line> lines_;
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

    std::unique_ptr<std::istream> stream_;
    std::vector<IndexEntry> index_;  // sorted by context
    bool ok_ = false;
};

}  // namespace tv

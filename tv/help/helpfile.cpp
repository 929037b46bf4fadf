/*
 * Reads help topics from a binary stream and breaks their text into lines for a given width.
 * THelpFile loads an index sorted by context; GetTopic searches it and has ReadTopic parse the
 * data at the offset found, and a topic that is absent or damaged is replaced by the text of
 * NoTopic. THelpTopic keeps its paragraphs and references as they are and derives lines_ and
 * places_ from them in SetWidth, so line numbers hold only until the next width is set. The
 * searches and the placing of references depend on the text order that ReadTopic checks.
 */
#include "tv/help/helpfile.h"

#include <algorithm>
#include <limits>

#include "tv/cp437.h"
#include "tv/help/helpformat.h"

namespace tv {

namespace {

// " Zu diesem Punkt ist keine Hilfe verfügbar."
constexpr std::string_view kNoTopicText = " Zu diesem Punkt ist keine Hilfe verfügbar."_cp;

// Flags and length in front of a paragraph's text.
constexpr uint64_t kParagraphHeaderSize = 3;

// A short read gives false but leaves out at its full size, so the content counts only on success.
bool ReadBytes(std::istream& in, std::string& out, size_t count) {
    out.resize(count);
    return static_cast<bool>(in.read(out.data(), static_cast<std::streamsize>(count)));
}

// The low byte comes first on any machine: bytes 34 12 (hex) give 0x1234. Unsigned bytes keep
// values from 0x80 up from turning negative.
bool ReadWord(std::istream& in, uint16_t& value) {
    unsigned char b[2];
    if (!in.read(reinterpret_cast<char*>(b), 2)) return false;
    value = static_cast<uint16_t>(b[0] | b[1] << 8);
    return true;
}

// References in text order that do not overlap.
bool InTextOrder(const std::vector<THelpTopic::CrossRef>& refs) {
    // An empty reference counts as one character, so no two can start at the same place. After one
    // at offset 10 with length 4, the next in that paragraph may start at 14 but not at 13.
    for (size_t i = 1; i < refs.size(); ++i) {
        const auto& before = refs[i - 1];
        const auto& ref = refs[i];
        if (ref.paragraph < before.paragraph ||
            (ref.paragraph == before.paragraph &&
             ref.offset < size_t{before.offset} + std::max<uint16_t>(before.length, 1)))
            return false;
    }
    return true;
}

bool ReadLong(std::istream& in, uint32_t& value) {
    uint16_t low = 0, high = 0;
    if (!ReadWord(in, low) || !ReadWord(in, high)) return false;
    value = static_cast<uint32_t>(low) | static_cast<uint32_t>(high) << 16;
    return true;
}

}  // namespace

THelpTopic::THelpTopic(std::vector<Paragraph> paragraphs, std::vector<CrossRef> crossRefs)
    : paragraphs_(std::move(paragraphs)), crossRefs_(std::move(crossRefs)) {
    // In effect without a limit: each paragraph is one line until a real width is set.
    SetWidth(std::numeric_limits<int>::max());
}

// width_ is set first because the layout and InsideRef read it, and the references come last
// because they are placed on the finished lines. The minimum of 1 matters: with 0, LayoutParagraph
// would never get past a word that does not fit.
void THelpTopic::SetWidth(int width) {
    width_ = std::max(width, 1);
    lines_.clear();
    for (size_t p = 0; p < paragraphs_.size(); ++p) LayoutParagraph(p);
    PlaceCrossRefs();
}

// True only behind a reference's first character: with offset 10 and length 5, that is 11 to 14. A
// reference longer than the width cannot stay whole on any line, so it is not protected and may
// break at its blanks.
bool THelpTopic::InsideRef(size_t paragraph, size_t pos) const {
    // The reference before the first one that starts at or after pos (they are in text
    // order and do not overlap) is the only one that can hold pos.
    auto next = std::lower_bound(crossRefs_.begin(), crossRefs_.end(), std::pair(paragraph, pos),
                                 [](const CrossRef& r, const std::pair<size_t, size_t>& at) {
                                     return std::pair<size_t, size_t>(r.paragraph, r.offset) < at;
                                 });
    if (next == crossRefs_.begin()) return false;
    const CrossRef& r = *std::prev(next);
    return r.paragraph == paragraph && pos < size_t{r.offset} + r.length && r.length <= static_cast<size_t>(width_);
}

// Each reference shows on the last line of its paragraph that starts at or before it, cut
// at that line's end; both lists are in text order, so one walk places them all.
void THelpTopic::PlaceCrossRefs() {
    places_.assign(crossRefs_.size(), RefPlace{});
    size_t n = 0;
    for (size_t i = 0; i < crossRefs_.size(); ++i) {
        const CrossRef& ref = crossRefs_[i];
        while (n + 1 < lines_.size() &&
               (lines_[n + 1].paragraph < ref.paragraph ||
                (lines_[n + 1].paragraph == ref.paragraph && lines_[n + 1].offset <= ref.offset)))
            ++n;
        RefPlace& place = places_[i];
        place.target = ref.target;
        // ReadTopic accepts only references to existing paragraphs, and each paragraph yields at
        // least one line, so there is a line to index.
        const Line& l = lines_[n];
        // Set even when the reference gets no visible part, because CrossRefsOnLine searches
        // places_ by y and needs it ascending.
        place.where.y = static_cast<int>(n);
        if (l.paragraph != ref.paragraph || l.offset > ref.offset) continue;
        const int column = static_cast<int>(ref.offset - l.offset);
        place.where = {column, static_cast<int>(n)};
        // On a line with offset 20 and length 30, a reference at 45 with length 10 starts in
        // column 25 and shows 5 characters. One starting in the blanks dropped at a break lies
        // past the line's end and gets 0.
        place.length = std::clamp(static_cast<int>(l.length) - column, 0, int{ref.length});
    }
}

std::pair<int, int> THelpTopic::CrossRefsOnLine(int line) const {
    auto byLine = [](const RefPlace& p, int y) { return p.where.y < y; };
    auto first = std::lower_bound(places_.begin(), places_.end(), line, byLine);
    auto last = std::lower_bound(first, places_.end(), line + 1, byLine);
    return {static_cast<int>(first - places_.begin()), static_cast<int>(last - places_.begin())};
}

void THelpTopic::LayoutParagraph(size_t index) {
    const Paragraph& para = paragraphs_[index];
    const std::string& text = para.text;
    const size_t width = static_cast<size_t>(width_);
    // This also gives an empty paragraph its blank line; the loop below would add none.
    if (!para.wrapped || text.size() <= width) {
        lines_.push_back({index, 0, text.size()});
        return;
    }
    size_t pos = 0;
    while (pos < text.size()) {
        if (text.size() - pos <= width) {
            lines_.push_back({index, pos, text.size() - pos});
            break;
        }
        // More than width characters are left, so text[cut] exists. Starting at the character just
        // past the line allows full lines: at width 10, "alpha beta gamma" breaks at offset 10
        // into "alpha beta" and "gamma".
        size_t cut = pos + width;  // a break at a blank in (pos, pos + width]
        while (cut > pos && (text[cut] != ' ' || InsideRef(index, cut))) --cut;
        if (cut == pos) {  // one word (or reference) longer than the width
            lines_.push_back({index, pos, width});
            pos += width;
            continue;
        }
        lines_.push_back({index, pos, cut - pos});
        // The blanks at a break belong to no line. If only blanks are left, no further line is
        // made.
        pos = text.find_first_not_of(' ', cut);
        if (pos == std::string::npos) break;
    }
}

// The view points into the paragraph's text, so it must not outlive the topic.
std::string_view THelpTopic::GetLine(int line) const {
    if (line < 0 || line >= NumLines()) return {};
    const Line& l = lines_[static_cast<size_t>(line)];
    return std::string_view(paragraphs_[l.paragraph].text).substr(l.offset, l.length);
}

int THelpTopic::LongestLine() const {
    size_t longest = 0;
    for (const Line& l : lines_) longest = std::max(longest, l.length);
    return static_cast<int>(longest);
}

THelpFile::THelpFile(std::unique_ptr<std::istream> stream) : stream_(std::move(stream)) {
    if (!stream_ || !*stream_) return;
    stream_->seekg(0, std::ios::end);
    // tellg gives -1 on failure; that becomes size 0, with which Holds turns down any entries.
    size_ = static_cast<uint64_t>(std::max<std::streamoff>(stream_->tellg(), 0));
    stream_->seekg(0);
    std::string signature;
    uint16_t count = 0;
    if (!ReadBytes(*stream_, signature, helpformat::kSignature.size()) || signature != helpformat::kSignature ||
        !ReadWord(*stream_, count) || !Holds(*stream_, count, helpformat::kIndexEntrySize))
        return;
    for (uint16_t i = 0; i < count; ++i) {
        IndexEntry entry{};
        if (!ReadWord(*stream_, entry.context) || !ReadLong(*stream_, entry.offset)) return;
        index_.push_back(entry);
    }
    std::sort(index_.begin(), index_.end(),
              [](const IndexEntry& a, const IndexEntry& b) { return a.context < b.context; });
    // Reached only when the whole index has been read; without ok_, GetTopic reads no topic.
    ok_ = true;
}

bool THelpFile::HasTopic(uint16_t context) const {
    return std::binary_search(index_.begin(), index_.end(), IndexEntry{context, 0},
                              [](const IndexEntry& a, const IndexEntry& b) { return a.context < b.context; });
}

// The result is never null, so callers need no check of their own.
std::unique_ptr<THelpTopic> THelpFile::GetTopic(uint16_t context) {
    auto it = std::lower_bound(index_.begin(), index_.end(), context,
                               [](const IndexEntry& e, uint16_t c) { return e.context < c; });
    std::unique_ptr<THelpTopic> topic;
    if (ok_ && it != index_.end() && it->context == context) topic = ReadTopic(it->offset);
    return topic ? std::move(topic) : NoTopic();
}

std::unique_ptr<THelpTopic> THelpFile::NoTopic() {
    return std::make_unique<THelpTopic>(std::vector<THelpTopic::Paragraph>{{std::string(kNoTopicText), false}},
                                        std::vector<THelpTopic::CrossRef>{});
}

// Reads a topic, checking every count and span against what was read; nullptr when the
// file is damaged there.
std::unique_ptr<THelpTopic> THelpFile::ReadTopic(uint32_t offset) {
    std::istream& in = *stream_;
    // An earlier read that hit the end leaves failbit set, which would make this seek fail too.
    // Clearing it keeps one damaged topic from blocking the others.
    in.clear();
    if (!in.seekg(offset)) return nullptr;
    uint16_t count = 0;
    // The count is checked before the vector is made, so a damaged one cannot cause a large
    // allocation. The header size is a lower bound, as a text may be empty.
    if (!ReadWord(in, count) || !Holds(in, count, kParagraphHeaderSize)) return nullptr;
    std::vector<THelpTopic::Paragraph> paragraphs(count);
    for (auto& p : paragraphs) {
        char flags = 0;
        uint16_t length = 0;
        if (!in.get(flags) || !ReadWord(in, length) || !ReadBytes(in, p.text, length)) return nullptr;
        p.wrapped = (static_cast<uint8_t>(flags) & helpformat::kParagraphWrapped) != 0;
    }
    if (!ReadWord(in, count) || !Holds(in, count, helpformat::kCrossRefSize)) return nullptr;
    std::vector<THelpTopic::CrossRef> refs(count);
    for (auto& r : refs) {
        if (!ReadWord(in, r.paragraph) || !ReadWord(in, r.offset) || !ReadWord(in, r.length) || !ReadWord(in, r.target))
            return nullptr;
        // A reference may end exactly at the text's end: in 20 characters, offset 15 allows length
        // 5 but not 6.
        if (r.paragraph >= paragraphs.size() || size_t{r.offset} + r.length > paragraphs[r.paragraph].text.size())
            return nullptr;
    }
    if (!InTextOrder(refs)) return nullptr;
    return std::make_unique<THelpTopic>(std::move(paragraphs), std::move(refs));
}

// count entries of at least entrySize bytes fit between the read position and the end.
bool THelpFile::Holds(std::istream& in, uint16_t count, uint64_t entrySize) const {
    // tellg gives -1 on a failed stream, which counts as no room. The min keeps the unsigned
    // subtraction from wrapping when the position is past the end. With size_ 100 and position 90,
    // three entries of 3 bytes fit, four do not.
    const std::streamoff at = in.tellg();
    return at >= 0 && uint64_t{count} * entrySize <= size_ - std::min<uint64_t>(size_, static_cast<uint64_t>(at));
}

}  // namespace tv

/*
 * Wraps a fixed text to the width of the view and draws it row by row. LayOut splits the text at
 * line breaks and WrapParagraph cuts each part into lines, anew at every Draw, so a changed size
 * needs no extra step. The lines are views into text_ and copy nothing.
 */
#include "tv/controls/statictext.h"

#include <vector>

namespace tv {

namespace {

constexpr char kPalette[] = "\x06";

struct TTextLine {
    int indent;
    std::string_view text;
};

std::string_view TrimBlanksRight(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// Breaks one paragraph (no line breaks inside) into lines of at most width cells.
void WrapParagraph(std::string_view para, bool centre, int width, std::vector<TTextLine>& lines) {
    const auto w = static_cast<size_t>(width);
    size_t p = 0;
    // Runs at least once, so an empty paragraph still gives a blank line.
    do {
        std::string_view chunk;
        if (para.size() - p <= w) {
            chunk = para.substr(p);
            p = para.size();
        } else {
            // The search includes the cell just behind the width, so a word that ends exactly
            // there stays: "one two three" at width 7 gives "one two" and "three".
            const size_t blank = para.rfind(' ', p + w);
            const size_t end = (blank != std::string_view::npos && blank > p) ? blank : p + w;
            chunk = TrimBlanksRight(para.substr(p, end - p));
            p = end;
            while (p < para.size() && para[p] == ' ') ++p;
        }
        // An odd remainder goes to the right: 7 characters in 10 cells get indent 1.
        const int indent = centre ? (width - static_cast<int>(chunk.size())) / 2 : 0;
        lines.push_back({indent < 0 ? 0 : indent, chunk});
    } while (p < para.size());
}

std::vector<TTextLine> LayOut(std::string_view text, int width) {
    std::vector<TTextLine> lines;
    // With width 0, p could stay in place and the wrapping would never end.
    if (width <= 0) return lines;
    size_t pos = 0;
    while (pos < text.size()) {
        const bool centre = text[pos] == kCentre;
        if (centre) ++pos;
        size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = text.size();
        WrapParagraph(text.substr(pos, end - pos), centre, width, lines);
        pos = end + 1;
    }
    return lines;
}

}  // namespace

TStaticText::TStaticText(const TRect& bounds, TCpView text) : TView(bounds), text_(text.Bytes()) {}

TPalette TStaticText::GetPalette() const { return {kPalette, sizeof kPalette - 1}; }

void TStaticText::Draw() {
    const uint8_t color = MapColor(1);
    const std::vector<TTextLine> lines = LayOut(text_, size.x);
    for (int y = 0; y < size.y; ++y) {
        TDrawBuffer b;
        b.MoveChar(0, ' ', color, size.x);
        if (static_cast<size_t>(y) < lines.size()) {
            const TTextLine& line = lines[static_cast<size_t>(y)];
            b.MoveStr(line.indent, line.text, color);
        }
        WriteLine(0, y, size.x, 1, b);
    }
}

}  // namespace tv

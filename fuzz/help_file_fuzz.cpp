// A help file made of the input's bytes: its index read, topics read and laid out at
// several widths. Property: every cross reference is found on the line it is placed on,
// inside that line.
#include <cstdlib>
#include <memory>
#include <sstream>

#include "fuzz/fuzz_input.h"
#include "tv/help/helpfile.h"

namespace {

void CheckLayout(tv::THelpTopic& topic, int width) {
    topic.SetWidth(width);
    for (int i = 0; i < topic.NumCrossRefs(); ++i) {
        const auto place = topic.GetCrossRef(i);
        const auto [first, last] = topic.CrossRefsOnLine(place.where.y);
        const auto line = topic.GetLine(place.where.y);
        // A reference that starts in the blanks at a break shows nothing.
        if (i < first || i >= last || place.length < 0 ||
            (place.length > 0 && static_cast<size_t>(place.where.x + place.length) > line.size()))
            std::abort();
    }
    for (int y = 0; y < topic.NumLines(); ++y) {
        if (static_cast<int>(topic.GetLine(y).size()) > topic.LongestLine()) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tv::THelpFile file(std::make_unique<std::istringstream>(std::string(reinterpret_cast<const char*>(data), size)));
    if (!file.Ok()) return 0;
    // The contexts the input's last bytes name, and the index topic.
    TFuzzInput contexts(size >= 8 ? data + size - 8 : data, std::min<size_t>(size, 8));
    for (uint16_t context = 0;; context = contexts.Word()) {
        auto topic = file.GetTopic(context);
        for (int width : {73, 20, 1}) CheckLayout(*topic, width);
        if (contexts.Empty()) break;
    }
    return 0;
}

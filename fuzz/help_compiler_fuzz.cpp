// A help source made of the input's bytes, compiled and read back. Property: every topic
// the source defines reads back with the same paragraphs and cross references.
#include <cstdlib>
#include <memory>
#include <sstream>

#include "tools/helpc/helpcompiler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    helpc::HelpSource source;
    try {
        source = helpc::ParseHelpSource(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.txt");
    } catch (const helpc::CompileError&) {
        return 0;
    }
    tv::THelpFile file(std::make_unique<std::istringstream>(helpc::WriteHelpFile(source)));
    if (!file.Ok()) std::abort();
    for (const auto& topic : source.topics) {
        for (const uint16_t context : topic.contexts) {
            // Laid out without a width limit, each paragraph is one line.
            const auto read = file.GetTopic(context);
            if (read->NumLines() != static_cast<int>(topic.paragraphs.size()) ||
                read->NumCrossRefs() != static_cast<int>(topic.crossRefs.size()))
                std::abort();
            for (size_t p = 0; p < topic.paragraphs.size(); ++p) {
                if (read->GetLine(static_cast<int>(p)) != topic.paragraphs[p].text) std::abort();
            }
            for (size_t r = 0; r < topic.crossRefs.size(); ++r) {
                const auto& ref = topic.crossRefs[r];
                const auto place = read->GetCrossRef(static_cast<int>(r));
                if (place.target != ref.target || place.where.y != ref.paragraph || place.where.x != ref.offset ||
                    place.length != ref.length)
                    std::abort();
            }
        }
    }
    return 0;
}

#pragma once

// The help compiler: turns the readable help source (UTF-8) into a help file (code page 437)
// that THelpFile reads. The source markup and the file layout: docs/help-format.md.

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tv/help/helpfile.h"

namespace helpc {

using Paragraph = tv::THelpTopic::Paragraph;
using CrossRef = tv::THelpTopic::CrossRef;

struct Topic {
    std::vector<uint16_t> contexts;
    std::vector<Paragraph> paragraphs;
    std::vector<CrossRef> crossRefs;  // in text order
};

struct HelpSource {
    std::vector<Topic> topics;              // in source order
    std::map<std::string, uint16_t> names;  // symbolic name -> context
};

// Every fault found in a source, one "file:line: message" per entry.
class CompileError : public std::runtime_error {
public:
    explicit CompileError(std::vector<std::string> messages);
    const std::vector<std::string>& Messages() const { return messages_; }

private:
    std::vector<std::string> messages_;
};

// Parses a whole source; throws CompileError listing every fault.
HelpSource ParseHelpSource(std::string_view utf8, std::string_view fileName);

// The bytes of the help file.
std::string WriteHelpFile(const HelpSource& source);

}  // namespace helpc

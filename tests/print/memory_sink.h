#pragma once

#include <string>
#include <string_view>

#include "print/list_print.h"

// A printer that keeps what it receives and counts the sends; it can be unreachable or take
// only so many bytes.
class TMemorySink : public print::TPrinterSink {
public:
    bool Probe(std::string_view initCode) override { return reachable && Send(initCode); }
    bool Send(std::string_view bytes) override {
        ++sends;
        if (received.size() + bytes.size() > capacity) return false;
        received += bytes;
        return true;
    }
    bool Slow() const override { return slow; }
    bool reachable = true;
    bool slow = true;  // as a device; false: as a file
    size_t sends = 0;
    size_t capacity = std::string::npos;
    std::string received;
};

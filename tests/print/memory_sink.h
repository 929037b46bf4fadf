#pragma once

#include <string>
#include <string_view>

#include "print/list_print.h"

// A printer that keeps what it receives; it can be unreachable or take only so many bytes.
class TMemorySink : public print::TPrinterSink {
public:
    bool Probe(std::string_view initCode) override { return reachable && Send(initCode); }
    bool Send(std::string_view bytes) override {
        if (received.size() + bytes.size() > capacity) return false;
        received += bytes;
        return true;
    }
    bool reachable = true;
    size_t capacity = std::string::npos;
    std::string received;
};

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Takes a fuzz input apart: numbers and length-prefixed parts from the front, the rest
// at the end. Missing bytes read as zero, so every input means something.
class TFuzzInput {
public:
    TFuzzInput(const uint8_t* data, size_t size) : rest_(reinterpret_cast<const char*>(data), size) {}

    uint8_t Byte() {
        if (rest_.empty()) return 0;
        const auto b = static_cast<uint8_t>(rest_.front());
        rest_.remove_prefix(1);
        return b;
    }
    uint16_t Word() {
        const uint8_t low = Byte();
        return static_cast<uint16_t>(low | Byte() << 8);
    }
    // A part of at most Word() bytes.
    std::string Part() {
        const size_t length = std::min<size_t>(Word(), rest_.size());
        std::string part(rest_.substr(0, length));
        rest_.remove_prefix(length);
        return part;
    }
    std::string Rest() {
        std::string rest(rest_);
        rest_ = {};
        return rest;
    }
    bool Empty() const { return rest_.empty(); }

private:
    std::string_view rest_;
};

// A fresh directory for the process's inputs, on /dev/shm where it exists (nothing there
// costs a disk write), ending in "/".
std::string FuzzScratchDir();

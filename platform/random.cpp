/*
 * Keeps one Mersenne Twister for the whole program: SeedRandom sets its state and Random draws
 * from it, so a fixed seed and the same calls repeat the same numbers.
 */
#include "platform/random.h"

#include <chrono>
#include <cstdlib>
#include <random>
#include <string>

namespace platform {

namespace {

std::mt19937& Generator() {
    static std::mt19937 generator;
    return generator;
}

uint32_t ClockSeed() {
    return static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count() ^
                                 std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace

void SeedRandom() {
    const char* fixed = std::getenv("LEXOMAT_SEED");
    char* end = nullptr;
    const unsigned long value = fixed != nullptr ? std::strtoul(fixed, &end, 10) : 0;
    // strtoul stops at the first character it cannot use, so "12x" leaves end on the x and the
    // clock seeds instead.
    const bool useFixed = fixed != nullptr && *fixed != '\0' && *end == '\0';
    Generator().seed(useFixed ? static_cast<uint32_t>(value) : ClockSeed());
}

uint32_t Random(uint32_t n) {
    // Without this, n - 1 would wrap to the largest uint32_t.
    if (n == 0) {
        return 0;
    }
    std::uniform_int_distribution<uint32_t> distribution(0, n - 1);
    return distribution(Generator());
}

}  // namespace platform

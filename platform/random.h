#pragma once

#include <cstdint>

namespace platform {

// Seeds the program's one random generator: from $LEXOMAT_SEED when it holds a number
// (tests, reproducible demonstrations), else from the clock.
void SeedRandom();
// 0 .. n - 1, uniformly; 0 when n is 0.
uint32_t Random(uint32_t n);

}  // namespace platform

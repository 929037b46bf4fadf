/*
 * Makes a new scratch directory; mkdtemp replaces the six X in place, so pattern then holds the
 * real path, and a failure aborts.
 */
#include "fuzz/fuzz_input.h"

#include <cstdlib>
#include <filesystem>

std::string FuzzScratchDir() {
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    std::string pattern = (base / "lexomat-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    return pattern + "/";
}

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// The checks before the screen is taken: the program needs 20 file handles and 10000
// bytes of memory. Each gives the text to write instead of starting, when it fails.
constexpr uint64_t kMinFileHandles = 20;
constexpr uint64_t kMinFreeMemory = 10000;
std::optional<std::string> FileHandleRefusal(uint64_t handles, bool dosEditorHint);
std::optional<std::string> MemoryRefusal(uint64_t freeBytes);
uint64_t AvailableFileHandles();
uint64_t AvailableMemory();

// The start-up palette from what the terminal can show: colour, monochrome or black
// and white.
void SetInitialPalette();

// The settings initialisation before the main menu bar is built: parameters, the
// critical-error handler, no file open, the three settings files.
void InitialiseSettings(const std::vector<std::string>& args);

// A vocabulary file named by the first parameter opens at start; a name the data
// directory does not hold is ignored.
void OpenCommandLineFile(const std::vector<std::string>& args);

// The parameter as a vocabulary file name: code page 437, upper case, at most 8
// characters; empty when it cannot name a file of the data directory.
std::string CommandLineFileName(const std::string& parameter);

}  // namespace app

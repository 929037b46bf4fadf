#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "tests/platform/scratch_dir.h"

// The files of a directory by name, with their bytes: what an interrupted file operation left.
using TFiles = std::map<std::string, std::string>;

inline TFiles DirFiles(const std::string& dir) {
    TFiles files;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        files[entry.path().filename().string()] = ReadBytes(entry.path().string());
    }
    return files;
}

#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// A fresh directory for one test, removed afterwards; and whole-file helpers.
class TScratchDir {
public:
    // InMemory: on /dev/shm where it exists, for tests that force many files to disk (a
    // sync there costs nothing).
    enum TPlace { Temporary, InMemory };

    explicit TScratchDir(TPlace place = Temporary) {
        const std::filesystem::path base = place == InMemory && std::filesystem::is_directory("/dev/shm")
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string pattern = (base / "lexomat-test-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
        path_ += '/';
    }
    ~TScratchDir() { std::filesystem::remove_all(path_); }
    TScratchDir(const TScratchDir&) = delete;
    TScratchDir& operator=(const TScratchDir&) = delete;

    // The directory, ending in "/".
    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + name; }

private:
    std::string path_;
};

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

inline bool Exists(const std::string& path) { return std::filesystem::exists(path); }

// Points the settings directory ($LEXOMAT_HOME) at a fresh directory for one test;
// the directory itself is created only by the first save.
class TScratchSettingsHome {
public:
    TScratchSettingsHome() : path_(dir_ / "config/") { ::setenv("LEXOMAT_HOME", path_.c_str(), 1); }
    ~TScratchSettingsHome() { ::unsetenv("LEXOMAT_HOME"); }
    TScratchSettingsHome(const TScratchSettingsHome&) = delete;
    TScratchSettingsHome& operator=(const TScratchSettingsHome&) = delete;

    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + name; }
    void Create() const { std::filesystem::create_directories(path_); }

private:
    TScratchDir dir_;
    std::string path_;
};

// Sets the program's clock ($LEXOMAT_NOW) to stamp, as "2027-01-06T10:00", for one test.
class TFixedNow {
public:
    explicit TFixedNow(const char* stamp) { ::setenv("LEXOMAT_NOW", stamp, 1); }
    ~TFixedNow() { ::unsetenv("LEXOMAT_NOW"); }
    TFixedNow(const TFixedNow&) = delete;
    TFixedNow& operator=(const TFixedNow&) = delete;
};

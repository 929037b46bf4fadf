#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Bytes of a file mapped read only, for a command that only reads them: nothing is copied
// and no buffer is filled first. Unmapped with its owner; the file must keep its size
// while they are read (the set lock sees to that for a vocabulary file).
class TMappedBytes {
public:
    TMappedBytes() = default;
    TMappedBytes(TMappedBytes&& other) noexcept;
    TMappedBytes& operator=(TMappedBytes&& other) noexcept;
    TMappedBytes(const TMappedBytes&) = delete;
    TMappedBytes& operator=(const TMappedBytes&) = delete;
    ~TMappedBytes();

    std::string_view Bytes() const { return {static_cast<const char*>(data_), size_}; }

private:
    friend TMappedBytes MapOpenFile(int fd, const std::string& path, size_t count);
    TMappedBytes(void* data, size_t size) : data_(data), size_(size) {}

    void* data_ = nullptr;
    size_t size_ = 0;
};

// The first count bytes of the open file fd (count at most its size), mapped read only and
// read in at once; a failure raises the run-time error for path.
TMappedBytes MapOpenFile(int fd, const std::string& path, size_t count);

// An open file, closed with its owner. Every failing operation raises the run-time error
// (run_error.h); reading past the end counts as a failure unless TryReadAt is used.
class TFile {
public:
    enum class TMode {
        Read,       // an existing file, read only
        ReadWrite,  // an existing file, read and written
        Create,     // created, or emptied when it exists; read and written
        Update,     // created when it does not exist, kept when it does; read and written
    };

    TFile() = default;
    TFile(const std::string& path, TMode mode);
    TFile(TFile&& other) noexcept;
    TFile& operator=(TFile&& other) noexcept;
    TFile(const TFile&) = delete;
    TFile& operator=(const TFile&) = delete;
    ~TFile();

    void Open(const std::string& path, TMode mode);
    // Closes and checks the result; nothing happens when the file is not open.
    void Close();
    bool IsOpen() const { return fd_ >= 0; }
    const std::string& Path() const { return path_; }

    uint64_t Size() const;
    uint64_t Position() const { return position_; }
    void Seek(uint64_t offset) { position_ = offset; }

    // Sequential access from Position(), which moves on by the bytes transferred.
    void Read(void* data, size_t count);
    void Write(const void* data, size_t count);

    // Direct access; Position() is left behind the bytes transferred.
    void ReadAt(uint64_t offset, void* data, size_t count);
    void WriteAt(uint64_t offset, const void* data, size_t count);
    // Like ReadAt, but a file that ends before count bytes answers false instead of failing.
    bool TryReadAt(uint64_t offset, void* data, size_t count);
    // Reads at most count bytes at offset; answers how many there were (fewer at the end).
    size_t ReadUpTo(uint64_t offset, void* data, size_t count);

    // Cuts the file to size bytes.
    void Truncate(uint64_t size);
    // Forces the written data to the disk.
    void Sync();
    // Forces the written data and the size to the disk, not the other metadata (fdatasync):
    // enough for a file that only grows.
    void DataSync();

private:
    void CloseQuietly() noexcept;

    int fd_ = -1;
    std::string path_;
    uint64_t position_ = 0;
};

}  // namespace platform

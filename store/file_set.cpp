#include "store/file_set.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "platform/paths.h"
#include "store/set_replacement.h"

namespace store {

// Constructed before, and so destroyed after, the other globals of the program: one of them
// may hold an open set (TOpenSet) whose destructor closes these handles at exit.
TStoreState State __attribute__((init_priority(101)));

namespace {

constexpr size_t kMaxLanguageLength = 20;

// The next line of text without its CR LF (or LF); text moves behind it.
std::optional<std::string_view> NextLine(std::string_view& text) {
    if (text.empty()) {
        return std::nullopt;
    }
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    return line;
}

// A decimal number after optional blanks, ended by a blank or the end of the line.
std::optional<long> LeadingNumber(std::string_view line) {
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string_view::npos) {
        return std::nullopt;
    }
    bool negative = false;
    if (line[i] == '+' || line[i] == '-') {
        negative = line[i] == '-';
        ++i;
    }
    long value = 0;
    size_t digits = 0;
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9' && digits < 10; ++i, ++digits) {
        value = value * 10 + (line[i] - '0');
    }
    const bool ended = i == line.size() || line[i] == ' ' || line[i] == '\t';
    if (digits == 0 || !ended) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

// The three lines of NAME.INF, each cut to the bytes it can need (a number, a language of
// 20 characters): however long a line is, the next one is found behind it, and a file of
// any size costs no more memory than this. A DOS text file ends at its first Ctrl-Z.
std::string ReadInfoText(const std::string& path) {
    constexpr size_t kKeptPerLine = 256;
    constexpr size_t kBlock = 4096;
    constexpr int kLines = 3;
    platform::TFile file(path, platform::TFile::TMode::Read);
    const uint64_t size = file.Size();
    std::string text;
    std::string block(kBlock, '\0');
    size_t lineLength = 0;
    int lines = 0;
    for (uint64_t offset = 0; offset < size && lines < kLines; offset += block.size()) {
        block.resize(std::min<uint64_t>(kBlock, size - offset));
        file.ReadAt(offset, block.data(), block.size());
        for (const char c : block) {
            if (c == '\x1A' || lines == kLines) break;
            if (c == '\n') {
                ++lines;
                lineLength = 0;
            } else if (lineLength++ >= kKeptPerLine) {
                continue;
            }
            text += c;
        }
        if (block.find('\x1A') != std::string::npos) break;
    }
    file.Close();
    return text;
}

}  // namespace

TDamagedFile::TDamagedFile(const std::string& path)
    : std::runtime_error("damaged vocabulary file " + path), path_(path) {}

void RestoreFileContext() { State.CurrentFile = State.SavedFile; }

void DropOpenFile() {
    State.CurrentFile = {};
    State.HasContext = false;
    State.OpenFileLock = {};
}

void RefreshDiskFree() { State.DiskFreeBytes = platform::FreeBytes(State.DataPath); }

void UseDataPath(const std::string& path) {
    State.DataPath = path;
    RefreshDiskFree();
}

std::string VocabPath(const std::string& ext) {
    return platform::FilePath(State.DataPath, State.CurrentFile.FileName + ext);
}

bool FileExists(const std::string& path) {
    const auto found = platform::FindFile(platform::DirectoryOf(path), platform::NameOf(path));
    return found && platform::CanOpenForReading(*found);
}

std::string VocabInfoText(uint16_t count, const std::string& language, uint8_t termLength) {
    return std::to_string(count) + "\r\n" + language.substr(0, kMaxLanguageLength) + "\r\n" +
           std::to_string(termLength) + "\r\n";
}

void WriteVocabInfo(const std::string& name, uint16_t count, const std::string& language, uint8_t termLength) {
    platform::ReplaceFile(platform::FilePath(State.DataPath, name + ".INF"),
                          VocabInfoText(count, language, termLength));
}

void ReadVocabInfo(const std::string& name) {
    RecoverSetReplacement(State.DataPath, name);
    const std::string path = platform::FilePath(State.DataPath, name + ".INF");
    const std::string whole = ReadInfoText(path);
    std::string_view text = whole;
    const auto countLine = NextLine(text);
    const auto languageLine = NextLine(text);
    const auto lengthLine = NextLine(text);
    const auto count = countLine ? LeadingNumber(*countLine) : std::nullopt;
    const auto termLength = lengthLine ? LeadingNumber(*lengthLine) : std::nullopt;
    if (!count || !termLength) {
        throw TDamagedFile(path);
    }
    State.CurrentFile.RecordCount = static_cast<uint16_t>(*count);
    State.CurrentFile.LanguageName = std::string(languageLine->substr(0, kMaxLanguageLength));
    State.CurrentFile.TermLength = static_cast<uint8_t>(*termLength);
}

}  // namespace store

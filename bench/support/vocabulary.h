#pragma once

// A vocabulary file as a learner's looks: German terms (some with their article) beside
// English ones, words of a few syllables with umlauts here and there, a context line on
// every fourth record, and now and then a record typed in twice.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/strings.h"
#include "store/file_set.h"
#include "store/records.h"
#include "tv/cp437.h"

namespace bench {

using tv::operator""_cp;

struct TVocabRecord {
    std::string first;  // CP437, without filling blanks
    std::string second;
    std::string context;  // empty: none
};

class TWordMaker {
public:
    explicit TWordMaker(unsigned seed) : random_(seed) {}

    std::string German() {
        static const std::vector<std::string_view> articles = {"der ", "die ", "das ", "ein ", "eine "};
        static const std::vector<std::string_view> syllables = {
            "ba",    "ber", "bu", "da", "ei",  "en",   "fa",    "ge", "hau", "hen", "ka", "ker",   "lo",
            "mä"_cp, "mo",  "nu", "re", "sch", "stra", "ße"_cp, "te", "tor", "ung", "wa", "zö"_cp, "ü"_cp};
        std::string word = Pick(3) == 0 ? Pick(articles) : "";
        std::string stem = Syllables(syllables, 2 + Pick(3));
        stem[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(stem[0])));
        return word + stem;
    }

    std::string English() {
        static const std::vector<std::string_view> leads = {"the ", "to ", "a "};
        static const std::vector<std::string_view> syllables = {"al",  "ble", "ca",  "der", "en", "fo", "gan",
                                                                "ing", "la",  "mer", "ny",  "or", "pe", "ro",
                                                                "sta", "ter", "th",  "ut",  "ve", "wi"};
        return (Pick(3) == 0 ? Pick(leads) : "") + Syllables(syllables, 1 + Pick(3));
    }

    std::string Sentence() {
        std::string line;
        const uint32_t words = 6 + Pick(12);
        for (uint32_t i = 0; i < words; ++i) line += (i ? " " : "") + English();
        return line.substr(0, 180);
    }

    uint32_t Pick(uint32_t n) { return static_cast<uint32_t>(random_() % n); }

private:
    std::string Pick(const std::vector<std::string_view>& from) {
        return std::string(from[Pick(static_cast<uint32_t>(from.size()))]);
    }
    std::string Syllables(const std::vector<std::string_view>& from, uint32_t count) {
        std::string word;
        for (uint32_t i = 0; i < count; ++i) word += Pick(from);
        return word;
    }

    std::mt19937 random_;
};

// count records of at most termLength characters a half; about one in twenty repeats an
// earlier record byte for byte (with a context line of its own or none).
inline std::vector<TVocabRecord> RealLookingRecords(uint32_t count, size_t termLength) {
    TWordMaker words(count);
    std::vector<TVocabRecord> records;
    records.reserve(count);
    for (uint32_t k = 1; k <= count; ++k) {
        TVocabRecord record;
        if (k > 20 && words.Pick(20) == 0) {
            const TVocabRecord& earlier = records[words.Pick(k - 1)];
            record.first = earlier.first;
            record.second = earlier.second;
        } else {
            record.first = words.German().substr(0, termLength);
            record.second = words.English().substr(0, termLength);
        }
        if (k % 4 == 0) record.context = words.Sentence();
        records.push_back(std::move(record));
    }
    return records;
}

// A record's two halves as NAME.DAT holds them, each filled with blanks to termLength.
inline std::string Halves(const TVocabRecord& record, size_t termLength) {
    return platform::PadStr(record.first, termLength, false) + platform::PadStr(record.second, termLength, false);
}

// The records' two halves as the set holds them, one record a line: the lines `sort` gets.
inline void WriteRecordLines(const std::string& path, const std::vector<TVocabRecord>& records, size_t termLength) {
    std::string text;
    for (const TVocabRecord& r : records) text += Halves(r, termLength) + "\n";
    std::ofstream(path, std::ios::binary) << text;
}

// Writes the set NAME in dir and makes it the open file of store::State (its files closed).
inline void WriteVocabSet(const std::string& dir, const std::string& name, const std::vector<TVocabRecord>& records,
                          uint8_t termLength, const std::string& language = "Englisch") {
    std::string dat;
    std::string idx;
    std::string kon;
    uint16_t lines = 0;
    for (const TVocabRecord& r : records) {
        dat += Halves(r, termLength);
        uint16_t line = 0;
        if (!r.context.empty()) {
            line = ++lines;
            kon += store::ContextRecord(r.context);
        }
        idx += static_cast<char>(line & 0xFF);
        idx += static_cast<char>(line >> 8);
    }
    std::ofstream(dir + name + ".DAT", std::ios::binary) << dat;
    std::ofstream(dir + name + ".IDX", std::ios::binary) << idx;
    std::ofstream(dir + name + ".KON", std::ios::binary) << kon;
    store::State.DataPath = dir;
    store::State.CurrentFile = {static_cast<uint16_t>(records.size()), language, termLength, name};
    store::State.HasContext = true;
    store::WriteVocabInfo(name, store::State.CurrentFile.RecordCount, language, termLength);
}

// A scratch directory in $LEXOMAT_BENCH_DIR, else /dev/shm where it exists (a RAM disk: the
// figures are the program's, not the disk's), else the temporary directory.
class TBenchDir {
public:
    explicit TBenchDir(const char* tag) {
        namespace fs = std::filesystem;
        const char* own = std::getenv("LEXOMAT_BENCH_DIR");
        const fs::path base = own                            ? fs::path(own)
                              : fs::is_directory("/dev/shm") ? fs::path("/dev/shm")
                                                             : fs::temp_directory_path();
        std::string pattern = (base / (std::string("lexomat-") + tag + "-XXXXXX")).string();
        path_ = std::string(::mkdtemp(pattern.data())) + "/";
    }
    ~TBenchDir() { std::filesystem::remove_all(path_); }
    TBenchDir(const TBenchDir&) = delete;
    TBenchDir& operator=(const TBenchDir&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

}  // namespace bench

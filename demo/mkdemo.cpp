// Builds a vocabulary file set from a text source: one record per line,
// "first term | second term | context line" (the context line is optional), in UTF-8;
// empty lines and lines starting with "#" are skipped.
//
// Usage: lexomat_mkdemo SOURCE DIR NAME LANGUAGE TERMLENGTH
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/file.h"
#include "platform/paths.h"
#include "platform/strings.h"
#include "store/file_set.h"
#include "store/records.h"
#include "tv/cp437.h"

namespace {

// Cuts the line at its bars and takes the blanks off both ends of a field. The loop stops at the
// last bar, so the text after it needs the push below: "a | b" gives "a" and "b", and "a | b |"
// gives a third, empty field.
std::vector<std::string> SplitFields(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t bar; (bar = line.find('|', start)) != std::string::npos; start = bar + 1)
        fields.push_back(platform::TrimLeft(platform::TrimRight(line.substr(start, bar - start))));
    fields.push_back(platform::TrimLeft(platform::TrimRight(line.substr(start))));
    return fields;
}

int Fail(const std::string& where, const std::string& what) {
    std::fprintf(stderr, "%s: %s\n", where.c_str(), what.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) return Fail(argv[0], "SOURCE DIR NAME LANGUAGE TERMLENGTH");
    const std::string source = argv[1], name = argv[3], language = tv::Utf8ToCp437(argv[4]);
    const auto termLength = static_cast<uint8_t>(std::atoi(argv[5]));
    std::ifstream in(source);
    if (!in) return Fail(source, "cannot be read");

    store::TStoreState& state = store::State;
    state.DataPath = std::string(argv[2]) + "/";
    platform::MakeDirectories(state.DataPath);
    // Members left from an earlier run go first, so that no .IDX or .KON of the old records stays
    // beside the new .DAT.
    for (const char* ext : {".INF", ".DAT", ".IDX", ".KON"})
        if (auto old = platform::FindFile(state.DataPath, name + ext)) platform::EraseFile(*old);
    state.CurrentFile = {0, language, termLength, name};
    state.HasContext = false;
    // VocabPath gets just the extension, so the data path and the name must stand in the state by
    // now.
    platform::TFile(store::VocabPath(".DAT"), platform::TFile::TMode::Create).Close();
    store::OpenDatFile();

    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // The test for a blank line comes first, because front() needs a character.
        if (platform::TrimRight(line).empty() || line.front() == '#') continue;
        const std::vector<std::string> fields = SplitFields(tv::Utf8ToCp437(line));
        const std::string where = source + ":" + std::to_string(number);
        if (fields.size() < 2 || fields.size() > 3) return Fail(where, "two or three fields expected");
        // Lengths count after the conversion to code page 437, where "ä" takes one byte instead of
        // the two of UTF-8.
        if (fields[0].size() > termLength || fields[1].size() > termLength) return Fail(where, "term too long");
        ++state.CurrentFile.RecordCount;
        store::StoreRecord(fields[0], fields[1], fields.size() == 3 ? fields[2] : "", 0);
    }
    store::CloseDatFile();
    if (state.HasContext) store::CloseContextFiles();
    // Written last, with the final count; a line that fails returns from main before this step.
    store::WriteVocabInfo(name, state.CurrentFile.RecordCount, language, termLength);
    return 0;
}

// A vocabulary set made of the input's bytes (NAME.INF, NAME.DAT and, with context lines,
// NAME.IDX and NAME.KON), opened and given one record operation. Property: an operation
// that reports the set as damaged has left every file byte for byte as it was. Some inputs
// also hold what an interrupted replacement of the set left (its marker NAME.NEW and new
// members); opening the set then leaves none of it behind.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "fuzz/fuzz_input.h"
#include "store/file_set.h"
#include "store/open_set.h"
#include "store/records.h"
#include "tv/cp437.h"

namespace {

using tv::operator""_cp;
using TFiles = std::map<std::string, std::string>;

const std::string& Dir() {
    static const std::string dir = FuzzScratchDir();
    return dir;
}

// Empties the directory and writes the files.
void Lay(const TFiles& files) {
    for (const auto& entry : std::filesystem::directory_iterator(Dir())) std::filesystem::remove(entry.path());
    for (const auto& [name, bytes] : files) std::ofstream(Dir() + name, std::ios::binary) << bytes;
}

TFiles Read() {
    TFiles files;
    for (const auto& entry : std::filesystem::directory_iterator(Dir())) {
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

// One operation of the store on the open set; k picks the record.
void Operate(uint8_t op, uint16_t k) {
    const auto count = store::State.CurrentFile.RecordCount;
    const auto recNo = static_cast<int32_t>(count == 0 ? 0 : k % (count + 1));
    switch (op % 6) {
        case 0: {
            store::TOpenSet set;
            for (int32_t r = 1; r <= std::min<int32_t>(count, 64); ++r) {
                store::ReadRecord(r);
                store::ReadContextLine(r);
            }
            break;
        }
        case 1:
        case 2:
        case 3: {
            static const std::string contexts[] = {"ein Satz", "", std::string("°∙·"_cp)};
            store::TOpenSet set;
            if (recNo == 0) ++store::State.CurrentFile.RecordCount;
            store::StoreRecord("neu", "new", contexts[op % 6 - 1], recNo);
            break;
        }
        case 4: {
            store::TOpenSet set;
            if (recNo > 0) store::DeleteRecord(recNo);
            break;
        }
        default: store::RemoveAdjacentDuplicates(); break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TFuzzInput input(data, size);
    const uint8_t flags = input.Byte();
    const uint16_t k = input.Word();
    TFiles leftovers;
    if (flags & 0x80) {
        leftovers = {{"TEST.NEW", input.Part()}, {"TEST.DAT.NEW", input.Part()}, {"TEST.KON.NEW", input.Part()}};
    }
    TFiles files = {{"TEST.INF", input.Part()}, {"TEST.DAT", input.Part()}};
    const bool context = flags & 1;
    if (context) {
        files["TEST.IDX"] = input.Part();
        files["TEST.KON"] = input.Rest();
    }
    TFiles laid = files;
    laid.insert(leftovers.begin(), leftovers.end());
    Lay(laid);
    store::State = store::TStoreState();
    store::State.DataPath = Dir();
    try {
        store::ReadVocabInfo("TEST");
    } catch (const store::TDamagedFile&) {
        if (leftovers.empty() && Read() != files) std::abort();  // reading a description changes nothing
        return 0;
    }
    if (!leftovers.empty()) {
        for (const auto& [name, bytes] : Read()) {
            if (name.ends_with(".NEW")) std::abort();
        }
        return 0;
    }
    store::State.CurrentFile.FileName = "TEST";
    store::State.HasContext = context;
    try {
        Operate(static_cast<uint8_t>(flags >> 1), k);
    } catch (const store::TDamagedFile&) {
        if (Read() != files) std::abort();
    }
    return 0;
}

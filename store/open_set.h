#pragma once

#include <string>

#include "platform/file.h"

namespace store {

// Which handles of store::State a set is opened into: the open file's set (DatFile, IdxFile,
// KonFile) or a second one (DatFile2, IdxFile2, KonFile2) for the other file of a link, a
// record-length change or a copy.
enum class TSetSlot { First, Second };

// The files of one vocabulary set, open for as long as the guard lives. It opens NAME.DAT and,
// where the set has them, NAME.IDX and NAME.KON into the handles of its slot, and closes them
// when it goes out of scope, whether the work ended normally or by an exception; a failed
// open leaves nothing open. The open file's set (TOpenSet set;) has context files when
// State.HasContext says so; another set (TOpenSet other("NAME", TSetSlot::Second);) when its
// NAME.IDX and NAME.KON exist (only one of them, or one that cannot be read, raises
// TDamagedFile before anything is opened). Close() closes early and reports a failed close as the
// run-time error; the destructor closes quietly (after an exception nothing more can be
// reported). Operations that drop the context files on the way (deletion of the last
// context line) close those handles themselves; the guard then has nothing left to close.
//
//     {
//         store::TOpenSet set;
//         store::ReadRecord(1);
//         store::StoreRecord(first, second, context, 1);
//         set.Close();
//     }
class TOpenSet {
public:
    explicit TOpenSet(platform::TFile::TMode mode = platform::TFile::TMode::ReadWrite);
    TOpenSet(const std::string& name, TSetSlot slot, platform::TFile::TMode mode = platform::TFile::TMode::ReadWrite);
    ~TOpenSet();
    TOpenSet(const TOpenSet&) = delete;
    TOpenSet& operator=(const TOpenSet&) = delete;

    bool HasContext() const { return hasContext_; }
    platform::TFile& Dat() const { return *dat_; }
    platform::TFile& Idx() const { return *idx_; }
    platform::TFile& Kon() const { return *kon_; }

    // Closes NAME.DAT, NAME.IDX and NAME.KON; a failed close raises the run-time error.
    void Close();

private:
    void Open(const std::string& name, platform::TFile::TMode mode);

    platform::TFile* dat_;
    platform::TFile* idx_;
    platform::TFile* kon_;
    bool hasContext_ = false;
};

}  // namespace store

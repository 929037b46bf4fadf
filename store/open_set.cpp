#include "store/open_set.h"

#include "platform/paths.h"
#include "store/file_set.h"
#include "store/vocab_files.h"

namespace store {

using platform::TFile;

TOpenSet::TOpenSet(TFile::TMode mode)
    : dat_(&State.DatFile), idx_(&State.IdxFile), kon_(&State.KonFile), hasContext_(State.HasContext) {
    Open(State.CurrentFile.FileName, mode);
}

TOpenSet::TOpenSet(const std::string& name, TSetSlot slot, TFile::TMode mode)
    : dat_(slot == TSetSlot::First ? &State.DatFile : &State.DatFile2),
      idx_(slot == TSetSlot::First ? &State.IdxFile : &State.IdxFile2),
      kon_(slot == TSetSlot::First ? &State.KonFile : &State.KonFile2) {
    const std::optional<bool> context = ContextFilesOf(State.DataPath, name);
    if (!context) throw TDamagedFile(platform::FilePath(State.DataPath, name + std::string(kKon)));
    hasContext_ = *context;
    Open(name, mode);
}

// The files are opened into local handles first, so that a failed open closes those
// already open on its way out.
void TOpenSet::Open(const std::string& name, TFile::TMode mode) {
    const auto member = [&](const char* ext) { return platform::FilePath(State.DataPath, name + ext); };
    TFile dat(member(".DAT"), mode);
    TFile idx, kon;
    if (hasContext_) {
        idx.Open(member(".IDX"), mode);
        kon.Open(member(".KON"), mode);
    }
    *dat_ = std::move(dat);
    *idx_ = std::move(idx);
    *kon_ = std::move(kon);
}

TOpenSet::~TOpenSet() {
    *dat_ = TFile();
    *idx_ = TFile();
    *kon_ = TFile();
}

void TOpenSet::Close() {
    // Each handle is closed even when an earlier close failed.
    TFile dat = std::move(*dat_);
    TFile idx = std::move(*idx_);
    TFile kon = std::move(*kon_);
    dat.Close();
    idx.Close();
    kon.Close();
}

}  // namespace store

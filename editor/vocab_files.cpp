/*
 * Opens and closes the vocabulary files held in store::State for one TVocabFiles object, whose
 * owned_ flag decides whether Close() and the destructor act at all.
 */
#include "editor/vocab_files.h"

#include "platform/file.h"
#include "store/file_set.h"
#include "store/records.h"

namespace editor {

namespace {

void OpenVocabFiles(bool createDat) {
    const std::string dat = store::VocabPath(".DAT");
    if (createDat && !store::FileExists(dat)) {
        store::State.DatFile.Open(dat, platform::TFile::TMode::Create);
    } else {
        store::OpenDatFile();
    }
    if (store::State.HasContext) store::OpenContextFiles();
}

void CloseVocabFiles() {
    store::CloseDatFile();
    if (store::State.HasContext) store::CloseContextFiles();
}

}  // namespace

TVocabFiles::TVocabFiles(TOpen how) : owned_(how != TOpen::Shared) {
    if (owned_) OpenVocabFiles(how == TOpen::CreatingDat);
}

TVocabFiles::~TVocabFiles() {
    if (!owned_) return;
    store::State.DatFile = platform::TFile();
    store::State.IdxFile = platform::TFile();
    store::State.KonFile = platform::TFile();
}

void TVocabFiles::Close() {
    if (!owned_) return;
    // Cleared before closing, so a second Close() does nothing and the destructor leaves the files
    // alone even if closing throws.
    owned_ = false;
    CloseVocabFiles();
}

}  // namespace editor

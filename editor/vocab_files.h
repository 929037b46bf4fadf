#pragma once

// The open file's NAME.DAT, and NAME.IDX and NAME.KON when it has context lines, held open
// by a feature for its whole duration (store::State's file variables).
namespace editor {

// The files open for one feature: closed by Close() (the context files when the set has
// them by then), or quietly when an error unwinds. CreatingDat creates a missing NAME.DAT;
// Shared leaves files that another feature holds open as they are.
class TVocabFiles {
public:
    enum class TOpen { Shared, Existing, CreatingDat };

    explicit TVocabFiles(TOpen how);
    ~TVocabFiles();
    TVocabFiles(const TVocabFiles&) = delete;
    TVocabFiles& operator=(const TVocabFiles&) = delete;

    void Close();
    // Leaves the files open for a feature that outlives this scope (the editor window).
    void Keep() { owned_ = false; }

private:
    bool owned_;
};

}  // namespace editor

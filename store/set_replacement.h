#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "store/file_set.h"

namespace store {

// Replaces several files of a vocabulary set at once, so that an interruption at any moment
// (kill -9, a full disk, a power loss) leaves a set that opens with either its old or its new
// content. The new members are written beside the old ones (NAME.DAT.NEW, ...); Commit forces
// them to disk, writes the list of changes as NAME.NEW (the commit point), renames the new
// members over the old ones, erases the members the new set no longer has and erases
// NAME.NEW. A set interrupted half way is completed (NAME.NEW exists) or its new files are
// erased (it does not) at its next open: ReadVocabInfo, through which every open of a set
// passes, calls RecoverSetReplacement. docs/set-replacement.md describes the steps.
//
//     store::TSetReplacement r(State.CurrentFile.FileName);
//     platform::TFile dat(r.NewPath(".DAT"), platform::TFile::TMode::Create);
//     ... write the new records, dat.Close() ...
//     if (newHasContext) { write r.NewPath(".IDX") and r.NewPath(".KON") }
//     else { r.Drop(".IDX"); r.Drop(".KON"); }
//     r.WriteInfo(count, language, termLength);
//     ... close the old set's handles (TOpenSet) ...
//     r.Commit();
//     State.HasContext = newHasContext;
//
// A member neither written nor dropped stays as it is (sorting keeps NAME.KON and NAME.INF).
// Without Commit (an exception on the way) the destructor erases the new files and the old
// set stays untouched. Handles still open on the old members keep reading the old files:
// close them before Commit and open the set again after it.
class TSetReplacement {
public:
    // The set name in dir (DataPath by default). What an earlier replacement of it left
    // behind is completed or erased first; for a new set (no NAME.INF yet) it is erased.
    explicit TSetReplacement(const std::string& name, const std::string& dir = State.DataPath);
    ~TSetReplacement();
    TSetReplacement(const TSetReplacement&) = delete;
    TSetReplacement& operator=(const TSetReplacement&) = delete;

    // Where the new member ext (".INF", ".DAT", ".IDX" or ".KON") is to be written; the
    // member becomes part of the change. The caller creates and writes the file.
    std::string NewPath(std::string_view ext);
    // Writes the new NAME.INF: the three lines of WriteVocabInfo.
    void WriteInfo(uint16_t count, const std::string& language, uint8_t termLength);
    // The new set has no such member (".IDX" or ".KON"): Commit erases it.
    void Drop(std::string_view ext);
    // Puts the new set in place. A failure before the commit point leaves the old set (and
    // the destructor erases the new files); after it, the next open completes the new set.
    void Commit();

    enum class TChange : uint8_t { Keep, Replace, Drop };

private:
    std::string dir_;
    std::string stem_;  // dir_ + the set's name as NAME.INF spells it
    std::array<TChange, 4> changes_{};
};

// dir + the set's name spelled as its NAME.INF is on disk (in upper case when it has none),
// so that the work names of a set found whatever its case are found again.
std::string SetStem(const std::string& dir, const std::string& name);

// Completes a committed replacement of the set name in dir that was interrupted, or erases
// the new files of one that never reached its commit point; then rolls back an interrupted
// change in place (record_change.h). A replacement that cannot be completed (its renames
// fail) or a marker this program did not write raises TDamagedFile, and nothing is changed.
void RecoverSetReplacement(const std::string& dir, const std::string& name);

// RecoverSetReplacement for every set of dir that has a marker, a new member or a NAME.ALT
// there: called before a command reads or writes sets in dir (start-up, the file list, the
// command-line commands). A set that cannot be recovered is left for its open to report.
void RecoverInterruptedSets(const std::string& dir);

// Erases what a replacement of the set name in dir left (marker and new members) without
// putting it in place: creating a set under a name starts from nothing.
void DiscardStrayReplacement(const std::string& dir, const std::string& name);

}  // namespace store

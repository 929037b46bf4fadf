#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "store/file_set.h"

namespace store {

// NAME.ALT: the old bytes of a change in place while it runs.
inline constexpr std::string_view kChangeJournalExt = ".ALT";

// The members a change in place writes: NAME.DAT, NAME.IDX, NAME.KON.
enum class TMember : uint8_t { Dat, Idx, Kon };

// Bytes of a member that a change overwrites or cuts away.
struct TRegion {
    TMember member;
    uint64_t offset;
    uint64_t length;
};

// A change of the open set's records in place (a record appended, rewritten or deleted),
// made so that an interruption at any moment leaves the set as it was or as it is after the
// change. Before the first write, Keep writes NAME.ALT: the old description, the old sizes
// of the members and the bytes the change will overwrite or cut away. Commit forces the
// members to disk, writes the new description and erases NAME.ALT (the commit point). A
// NAME.ALT left by a kill is rolled back by the next open (RecoverRecordChange, called with
// the set replacement's recovery); a change that fails in the process is rolled back by its
// destructor, which also restores the open file's description and context handles.
//
//     store::TRecordChange change;
//     change.Keep({{TMember::Dat, offset, size}});
//     ... write ...
//     change.Commit();
class TRecordChange {
public:
    TRecordChange();
    ~TRecordChange();
    TRecordChange(const TRecordChange&) = delete;
    TRecordChange& operator=(const TRecordChange&) = delete;

    // Saves the regions' present bytes (as far as the files hold them) in NAME.ALT; may be
    // called again for more regions. The change writes nothing before its first Keep.
    void Keep(std::initializer_list<TRegion> regions);
    // Puts the change in place; NAME.INF gets State.CurrentFile's count when it changed.
    void Commit();

    // The change running in this process, if any: the record operations keep what they
    // overwrite through it.
    static TRecordChange* Running();
    // DataPath + the set's name as its NAME.INF spells it.
    const std::string& Stem() const { return stem_; }

private:
    void Rollback() noexcept;
    bool ContextFilesCameOrWent() const;

    std::string stem_;
    TFileContext before_;
    bool hadContext_;
    bool contextOpen_;
    std::array<std::optional<uint64_t>, 3> sizes_;  // the members' sizes before; none: not there
    std::string image_;                             // what NAME.ALT holds
    bool written_ = false;
    bool committed_ = false;
};

// Rolls back an in-place change of the set name in dir that was interrupted (its NAME.ALT
// exists). A NAME.ALT that is not one, or a rollback that fails, raises TDamagedFile and
// leaves the files as they are.
void RecoverRecordChange(const std::string& dir, const std::string& name);

}  // namespace store

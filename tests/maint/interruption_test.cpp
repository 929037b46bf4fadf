/*
 * Breaks off each command that rewrites a set at every step the fault helper offers, and checks
 * that the files found afterwards are wholly the old set or wholly the new one, never a mixture.
 * For each command a run without faults first supplies the new set; then every faulty run starts
 * from a freshly laid old set and is judged by what Opened returns.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "maint/duplicates.h"
#include "maint/record_length.h"
#include "maint/set_image.h"
#include "maint/sort_keys.h"
#include "maint/sort_records.h"
#include "store/file_set.h"
#include "tests/platform/scratch_dir.h"
#include "tests/support/file_faults.h"

namespace maint {
namespace {

using TFiles = std::map<std::string, std::string>;

// A set of three records, two of them equal, two with context lines.
const TFiles kOld = {{"TEST.INF", "3\r\nEnglisch\r\n5\r\n"},
                     {"TEST.DAT", "ccccc33333aaaaa11111aaaaa11111"},
                     {"TEST.IDX", std::string("\1\0\0\0\2\0", 6)},
                     {"TEST.KON", std::string(181, 'k') + std::string(181, 'l')}};

class InterruptionTest : public ::testing::Test {
protected:
    // Clears directory and state completely, so neither work files nor a changed record count from
    // the previous faulty run reach the next one.
    void Lay() {
        std::filesystem::remove_all(dir.Path());
        std::filesystem::create_directory(dir.Path());
        for (const auto& [name, bytes] : kOld) WriteBytes(dir / name, bytes);
        store::State = store::TStoreState();
        store::State.DataPath = dir.Path();
        store::State.CurrentFile = {3, "Englisch", 5, "TEST"};
        store::State.HasContext = true;
    }
    // The set as the next open finds it, without the work files only an ended process
    // leaves (the next run of the command overwrites them).
    TFiles Opened() {
        // Comes before the listing, so whatever opening the set does to the files is part of what
        // gets compared.
        store::ReadVocabInfo("TEST");
        TFiles files;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
            const std::string name = entry.path().filename().string();
            const bool leftOver = name.ends_with(".$$$") || name.starts_with("$$$.") || name.starts_with("TEST.NEW.");
            // Work files are passed over only after a crash. When the command merely failed and
            // could still tidy up, one left behind stays in the map and makes the comparison fail.
            if (!leftOver || !crashed) files[name] = ReadBytes(entry.path().string());
        }
        return files;
    }
    void TearDown() override { store::State = store::TStoreState(); }

    TScratchDir dir{TScratchDir::InMemory};
    bool crashed = false;
};

struct TOperation {
    const char* name;
    std::function<void()> run;
};

TEST_F(InterruptionTest, EveryCommandLeavesTheOldOrTheNewSet) {
    // Each lambda reads the set itself when run, after Lay, so it never works on an image from an
    // earlier round.
    const std::vector<TOperation> operations = {
        {"sort",
         [] {
             const TSetImage image = ReadSetImage(false);
             std::vector<uint16_t> order;
             SortOrder(image, 1, order);
             WriteSortedSet(image, order);
         }},
        {"record length", [] { RewriteRecordLength(ReadSetImage(false), 7); }},
        {"duplicate removal", [] { RemoveDuplicateRecords(); }},
    };
    for (const TOperation& operation : operations) {
        Lay();
        crashed = false;
        operation.run();
        const TFiles after = Opened();
        // If the command changed nothing, old and new would be the same and the check below could
        // not tell a finished run from one that did nothing.
        ASSERT_NE(after, kOld) << operation.name;
        SCOPED_TRACE(operation.name);
        const int steps = file_faults::AtEveryStep([this] { Lay(); }, operation.run,
                                                   [&](file_faults::TKind kind) {
                                                       // Has to be set before Opened, which decides by it
                                                       // whether work files count.
                                                       crashed = kind == file_faults::TKind::Crash;
                                                       const TFiles opened = Opened();
                                                       EXPECT_TRUE(opened == kOld || opened == after)
                                                           << ::testing::PrintToString(opened);
                                                   });
        // Makes sure that faults really struck at several steps; with none, the check above would
        // never have run.
        EXPECT_GT(steps, 4);
    }
}

}  // namespace
}  // namespace maint

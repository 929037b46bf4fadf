/*
 * Runs two ways of removing adjacent equal records over identical random sets and demands the same
 * count, files, state and progress steps. WriteRandomSet lays a set on disk and points the global
 * store::State at it, the removal works on what that state names, and Outcome then gathers state
 * and directory into one comparable value. Because both ways share the one state, an outcome has
 * to be taken before the next set is written. Two fixed cases cover the end of the context files
 * and the test for a consistent index.
 */
#include "maint/duplicates.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "store/file_set.h"
#include "store/records.h"
#include "tests/platform/scratch_dir.h"

namespace maint {
namespace {

namespace fs = std::filesystem;

constexpr uint8_t kTermLength = 5;

// A random set with many adjacent duplicates and context lines in a random order, some of
// them cleared; NAME.INF, NAME.DAT and, when withContext, NAME.IDX and NAME.KON.
void WriteRandomSet(const std::string& dir, unsigned seed, uint16_t count, bool withContext) {
    // The seed alone decides the contents, so two calls with the same arguments write the same set
    // into different directories.
    std::mt19937 random(seed);
    std::string dat;
    for (uint16_t k = 0; k < count; ++k) {
        // Runs of equal records, and records that differ only in a filling blank or a letter's case.
        const std::vector<std::string> kinds = {"aaaaabbbbb", "aaaaabbbbb", "Aaaaabbbbb", "aaaa bbbbb", "ccccc     "};
        const std::string record = kinds[random() % kinds.size()];
        // About one record in three repeats the last ten bytes written, which is the whole
        // previous record (two halves of kTermLength). The first record has nothing to repeat and
        // takes its drawn kind.
        dat += random() % 3 == 0 && !dat.empty() ? dat.substr(dat.size() - 10) : record;
    }
    WriteBytes(dir + "SET.DAT", dat);
    store::State.CurrentFile = {count, "Englisch", kTermLength, "SET"};
    store::State.DataPath = dir;
    store::WriteVocabInfo("SET", count, "Englisch", kTermLength);
    store::State.HasContext = withContext;
    if (!withContext) {
        return;
    }
    // An entry of 0 means the record has no context line; other entries are line numbers counted
    // from 1.
    std::vector<uint16_t> index(count, 0);
    std::vector<uint16_t> withLine;
    for (uint16_t k = 0; k < count; ++k) {
        if (random() % 2 == 0) withLine.push_back(k);
    }
    // At least one line must exist so that SET.KON is not empty. This relies on count being 1 or
    // more, since record 0 gets the line.
    if (withLine.empty()) withLine.push_back(0);
    // Shuffling makes line numbers run in another order than the records, so a removal that
    // assumed rising numbers would show up as a difference.
    std::shuffle(withLine.begin(), withLine.end(), random);
    std::string kon;
    for (size_t n = 0; n < withLine.size(); ++n) {
        index[withLine[n]] = static_cast<uint16_t>(n + 1);
        // A line takes 181 bytes: a length byte, then the text filled up with blanks. About one in
        // five holds only three blanks, with length 3, and stands for a cleared line that the
        // index still points to.
        std::string line(181, ' ');
        const std::string text = random() % 5 == 0 ? "   " : "line " + std::to_string(n + 1);
        line[0] = static_cast<char>(text.size());
        line.replace(1, text.size(), text);
        kon += line;
    }
    std::string idx;
    for (const uint16_t entry : index) {
        idx += static_cast<char>(entry & 0xFF);
        idx += static_cast<char>(entry >> 8);
    }
    WriteBytes(dir + "SET.IDX", idx);
    WriteBytes(dir + "SET.KON", kon);
}

struct TOutcome {
    uint16_t removed;
    uint16_t count;
    bool hasContext;
    std::vector<std::string> files;  // the directory's names and contents
};

// Names are sorted because a directory iterator promises no order. SET.INF counts only by being
// there; the record count is compared through the state instead.
TOutcome Outcome(const std::string& dir, uint16_t removed) {
    TOutcome outcome{removed, store::State.CurrentFile.RecordCount, store::State.HasContext, {}};
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        outcome.files.push_back(name);
        outcome.files.push_back(name == "SET.INF" ? "" : ReadBytes(dir + name));
    }
    return outcome;
}

TEST(DuplicatesTest, InMemoryRemovalEqualsTheStepByStepOne) {
    uint32_t removedInAll = 0;
    for (unsigned seed = 1; seed <= 60; ++seed) {
        // Every seventh seed gives a tiny set of one to three records (seed 21 gives 1, seed 14
        // gives 3); the others grow from 23 records at seed 1 to 200 at seed 60.
        const uint16_t count = static_cast<uint16_t>(seed % 7 == 0 ? 1 + seed % 3 : 20 + seed * 3);
        const bool withContext = seed % 4 != 0;
        TScratchDir stepwise(TScratchDir::InMemory);
        TScratchDir inMemory(TScratchDir::InMemory);
        WriteRandomSet(stepwise.Path(), seed, count, withContext);
        std::vector<uint32_t> stepwiseSteps;
        const uint16_t removedStepwise =
            store::RemoveAdjacentDuplicates([&](uint32_t s) { stepwiseSteps.push_back(s); });
        // Taken before the second WriteRandomSet, which overwrites the shared state.
        const TOutcome expected = Outcome(stepwise.Path(), removedStepwise);

        WriteRandomSet(inMemory.Path(), seed, count, withContext);
        std::vector<uint32_t> steps;
        const uint16_t removed = RemoveDuplicateRecords([&](uint32_t s) { steps.push_back(s); });
        const TOutcome actual = Outcome(inMemory.Path(), removed);

        EXPECT_EQ(actual.removed, expected.removed) << "seed " << seed;
        EXPECT_EQ(actual.count, expected.count) << "seed " << seed;
        EXPECT_EQ(actual.hasContext, expected.hasContext) << "seed " << seed;
        EXPECT_EQ(actual.files, expected.files) << "seed " << seed;
        EXPECT_EQ(steps, stepwiseSteps) << "seed " << seed;
        removedInAll += removed;
    }
    // Guards against a comparison that passes only because there was hardly anything to remove.
    EXPECT_GT(removedInAll, 500u) << "the random sets hold duplicates";
}

// The first of the equal records stays and has no line of its own. The line of the removed record
// is not handed over to it, so no line is left and both context files go.
TEST(DuplicatesTest, TheLastContextLineGoneDropsTheContextFiles) {
    TScratchDir dir;
    // Records 1 and 2 equal; only record 2 has a context line.
    WriteBytes(dir / "SET.DAT", "aaaaabbbbbaaaaabbbbb");
    // The explicit length keeps the zero bytes: entry 0 for the first record, 1 for the second.
    WriteBytes(dir / "SET.IDX", std::string("\0\0\1\0", 4));
    std::string line(181, ' ');
    line.replace(0, 3, "\2ab");
    WriteBytes(dir / "SET.KON", line);
    store::State.CurrentFile = {2, "Englisch", kTermLength, "SET"};
    store::State.DataPath = dir.Path();
    store::State.HasContext = true;
    EXPECT_EQ(RemoveDuplicateRecords(), 1);
    EXPECT_EQ(ReadBytes(dir / "SET.DAT"), "aaaaabbbbb");
    EXPECT_FALSE(Exists(dir / "SET.IDX"));
    EXPECT_FALSE(Exists(dir / "SET.KON"));
    EXPECT_FALSE(store::State.HasContext);
    EXPECT_EQ(store::State.CurrentFile.RecordCount, 1);
}

TEST(DuplicatesTest, AContradictoryIndexGoesTheStepByStepWay) {
    TSetImage image;
    image.termLength = kTermLength;
    image.records = std::string(30, 'a');
    image.hasContext = true;
    image.lines = std::string(2 * 181, ' ');
    image.index = {1, 0, 2};
    EXPECT_TRUE(HasConsistentContext(image));
    image.index = {1, 0, 1};
    EXPECT_FALSE(HasConsistentContext(image));
    image.index = {1, 0, 3};
    EXPECT_FALSE(HasConsistentContext(image));
}

}  // namespace
}  // namespace maint

#pragma once

// A query run on the headless screen: a small vocabulary file in a scratch data path, the
// program with the query's commands wired as the shell wires them, and helpers to answer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/platform/scratch_dir.h"
#include "tv/headless/driver.h"

class TQueryTest : public ::testing::Test {
public:
    struct TEntry {
        std::string first;
        std::string second;
        std::string context;
    };
    enum class TKind { Standard, Quick, MultipleChoice };

protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the vocabulary file TEST and makes it the open one.
    void MakeFile(const std::vector<TEntry>& entries, const std::string& language = "Englisch",
                  uint8_t termLength = 20);
    // Starts the program on the empty desktop.
    void StartProgram();
    // Starts the program and the run of that kind, choosing the direction with downs
    // presses of Down in the direction dialog (0: mother tongue first).
    void StartRun(TKind kind, int downs = 0);

    // Types the answer and presses Enter.
    void Answer(const std::string& utf8);
    // The solution of the current question (UTF-8).
    std::string Solution() const;
    // Whether the screen holds the text (UTF-8).
    bool ScreenHas(const std::string& text) const;
    // The screen row that holds the text, or -1.
    int RowOf(const std::string& text) const;
    // The screen column where the text starts in row y, or -1.
    int ColumnOf(const std::string& text, int y) const;

    TScratchDir data;
    TScratchSettingsHome home;
    std::unique_ptr<tv::TTestDriver> d;
    std::vector<int32_t> edited;  // records the correction command opened
};

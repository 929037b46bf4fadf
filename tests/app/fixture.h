#pragma once

// A Lexomat started on the headless screen, with its settings and data directory in a
// fresh temporary directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tv/headless/driver.h"

namespace app {

class TAppTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Forgets what a program ended on the spot left in the shared state (the screen's, the
    // store's, the editor's, the query's), so that the next one starts as a new process.
    static void ForgetLastProgram();
    // Starts the program; it shows the about box.
    void Start(std::vector<std::string> args = {});
    // Starts it and closes the about box and the "Datei" menu the start-menu setting opens.
    void StartOnDesktop(std::vector<std::string> args = {});
    // A vocabulary file set of count records (term length 5) in the data directory,
    // its file names in lower case.
    void WriteVocabFile(const std::string& name, int count);
    // The help file of the build in the settings directory.
    void InstallHelpFile();

    // Whether the screen holds the text (UTF-8) in row y / anywhere.
    bool RowHas(int y, const std::string& text) const;
    bool ScreenHas(const std::string& text) const;

    std::filesystem::path dir_;
    std::unique_ptr<tv::TTestDriver> d_;

private:
    std::filesystem::path oldCwd_;
};

}  // namespace app

/*
 * Runs the whole program on a headless driver, with one temporary directory as both working
 * directory and LEXOMAT_HOME. SetUp creates it before a test writes files there or calls Start.
 * Keys then go in through d_, and the row checks read the screen back from it.
 */
#include "fixture.h"

#include <cstdlib>
#include <fstream>

#include "app/trainer.h"
#include "editor/editor_state.h"
#include "query/run.h"
#include "screen/shell.h"
#include "store/file_set.h"

namespace app {

void TAppTest::SetUp() {
    oldCwd_ = std::filesystem::current_path();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps test processes running at once apart.
    dir_ = std::filesystem::temp_directory_path() / ("lexomat-app-" + std::string(info->test_suite_name()) + "-" +
                                                     info->name() + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    std::filesystem::current_path(dir_);
    ::setenv("LEXOMAT_HOME", dir_.c_str(), 1);
    ForgetLastProgram();
}

void TAppTest::ForgetLastProgram() {
    screen::Shell = screen::TShellState{};
    store::State = store::TStoreState();
    editor::Editor = editor::TEditorState();
    query::Run = query::TRunState();
}

void TAppTest::TearDown() {
    // The program ends first, while its working directory still exists.
    d_.reset();
    std::filesystem::current_path(oldCwd_);
    std::filesystem::remove_all(dir_);
}

void TAppTest::Start(std::vector<std::string> args) {
    // The lambda copies args, as the parameter is gone once Start returns. An old driver in d_ is
    // destroyed only after the new one is built, so reset d_ before a second start.
    d_ = std::make_unique<tv::TTestDriver>([args] {
        TTrainerApp program(args);
        program.Run();
    });
}

void TAppTest::StartOnDesktop(std::vector<std::string> args) {
    Start(std::move(args));
    d_->Press(tv::kbEnter);
    d_->Press(tv::kbEsc);  // closes the box
    d_->Press(tv::kbEsc);  // leaves the menu bar
}

void TAppTest::WriteVocabFile(const std::string& name, int count) {
    std::ofstream(dir_ / (name + ".inf"), std::ios::binary) << count << "\r\nEnglisch\r\n5\r\n";
    std::ofstream dat(dir_ / (name + ".dat"), std::ios::binary);
    // Two terms of 5 bytes, the first blank-filled: count 2 gives 20 bytes.
    for (int i = 0; i < count; ++i) dat << "Haus house";
}

void TAppTest::InstallHelpFile() {
    std::filesystem::copy_file(std::filesystem::path(LEXOMAT_BINARY_DIR) / "app" / "HILFE.LXM", dir_ / "HILFE.LXM");
}

bool TAppTest::RowHas(int y, const std::string& text) const { return d_->Row(y).find(text) != std::string::npos; }

bool TAppTest::ScreenHas(const std::string& text) const {
    for (int y = 0; y < 25; ++y)
        if (RowHas(y, text)) return true;
    return false;
}

}  // namespace app

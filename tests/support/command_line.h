#pragma once

// The built program run from a shell, without a terminal: for the tests of its command line.
// Inline, as LEXOMAT_BINARY_DIR is defined for each test folder's executable, not for the
// test_support library.
#include <filesystem>
#include <string>

#include "tests/support/tmux_pane.h"

namespace e2e {

inline std::filesystem::path BuiltLexomat() { return std::filesystem::path(LEXOMAT_BINARY_DIR) / "app" / "lexomat"; }

// The program with these arguments in dir, its settings in dir/config, its standard input
// empty and its errors in dir/stderr, after the shell commands before (when there are any):
// its standard output, and its exit status in status.
inline std::string RunLexomatIn(const std::filesystem::path& dir, const std::string& arguments, int* status,
                                const std::string& before = "") {
    return Shell("cd " + Quote(dir) + " && " + (before.empty() ? "" : before + " && ") +
                     "LEXOMAT_HOME=" + Quote(dir / "config") + " " + Quote(BuiltLexomat()) + " " + arguments +
                     " </dev/null 2>" + Quote(dir / "stderr"),
                 status);
}

}  // namespace e2e

#pragma once

#include <cstddef>
#include <cstdio>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "store/set_lock.h"

// The command line: the DOS program's parameters for the screen, or one of the commands
// that run without a terminal (--export, --import, --help ...). The commands are the rows
// of one table (command_line.cpp); a new command is a new row and its function.
namespace app {

// What a command was given once the options are read.
struct TCommandCall {
    std::vector<std::string> Operands;
    // The options given, by long name; a flag's value is empty.
    std::map<std::string, std::string, std::less<>> Options;
    // The operand that names a set of the data path (a row's SetOperand), checked against
    // the name rule and upper-cased.
    std::string SetName;

    bool Has(std::string_view option) const { return Options.find(option) != Options.end(); }
    // The option's value, nullopt when it was not given.
    std::optional<std::string> Value(std::string_view option) const;
};

// A command that cannot do its work: one German line (UTF-8) for standard error. Code 1
// is a refusal, code 2 a wrong call.
class TCommandRefusal : public std::runtime_error {
public:
    explicit TCommandRefusal(const std::string& utf8, int code = 1) : std::runtime_error(utf8), code_(code) {}
    int Code() const { return code_; }

private:
    int code_;
};

// The set name in dir locked for the command (held until the lock is dropped); another
// Lexomat's set is refused.
[[nodiscard]] store::TSetLock LockedSet(const std::string& dir, const std::string& name);

// How the program goes on after its command line.
struct TStart {
    // A command ran (or the call was wrong): the program ends with this code.
    std::optional<int> ExitCode;
    // Otherwise the screen starts with these parameters (NAME, /E).
    std::vector<std::string> ScreenArgs;
};

// Reads the command line with getopt_long and runs the command it names. Messages go to
// standard error as "lexomat: ..." lines; a wrong call adds the usage line and gives 2.
TStart RunCommandLine(int argc, char** argv);

// Writes code page 437 lines to a stream of the terminal, which shows UTF-8.
void Print(std::FILE* stream, std::string_view cp437);

}  // namespace app

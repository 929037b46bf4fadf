#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

// What a failed file operation was doing, for the run-time error line.
enum class TFileOp { Open, Create, Read, Write, Seek, Truncate, Close, Rename, Erase, Sync };

// The program's fatal run-time error: a checked file operation failed. The application
// shell catches it, restores the terminal, prints what() to standard error and exits.
// what() is one UTF-8 line (it goes to standard error, not to the screen).
class TRunError : public std::runtime_error {
public:
    TRunError(TFileOp operation, std::string path, int error);

    TFileOp Operation() const { return operation_; }
    const std::string& Path() const { return path_; }
    // The operating system's error number; 0 when the file ended before the data.
    int Error() const { return error_; }

private:
    TFileOp operation_;
    std::string path_;
    int error_;
};

std::string_view OperationName(TFileOp operation);

// Why a file operation failed, as one German sentence in UTF-8 ("Der Datenträger ist
// voll."), for the operating system's error number; 0 is a file that ended too early.
std::string CauseText(int error);

// The one place that raises the run-time error; every checked file operation ends here.
[[noreturn]] void RaiseRunError(TFileOp operation, const std::string& path, int error);

}  // namespace platform

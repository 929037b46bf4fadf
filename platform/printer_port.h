#pragma once

#include <sys/types.h>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The printer ports LPT1..LPT4: each writes to a destination, a file or device appended to,
// or a command ("|lp -o raw") that receives the printout on its standard input.
namespace platform {

inline constexpr int kMaxParallelPorts = 4;

// The number of ports that have a destination: 4, or LEXOMAT_PARALLEL_PORTS (0..4).
int ParallelPorts();

// Where port (1..4) prints: $LEXOMAT_LPTn when set, else LPTn.PRN in the settings directory.
std::string PrinterDestination(int port);

// A command line split into its words: blanks separate, '...' and "..." quote, a backslash
// takes the next character as it is (in "..." only before " and \). Nothing for an
// unterminated quote or an empty line.
std::optional<std::vector<std::string>> SplitCommand(std::string_view line);

// One printout on a destination: opened when it starts, ended when it is done. A file is
// appended to, never emptied; a command is started for the printout alone (its output goes
// to /dev/null, so it cannot draw over the screen), its input closed at the end and waited
// for, so a spooler sees one job per printout.
class TPrinterJob {
public:
    explicit TPrinterJob(std::string destination);
    ~TPrinterJob();  // ends the job as Finish does
    TPrinterJob(const TPrinterJob&) = delete;
    TPrinterJob& operator=(const TPrinterJob&) = delete;

    // Opens the file or starts the command; false when that is not possible.
    bool Open();
    // Sends all of bytes; false when the destination did not take them (a command that
    // has ended, a full disk).
    bool Write(std::string_view bytes);
    // Closes the destination and waits for the command; false when closing failed or the
    // command ended with another exit code than 0. Nothing happens when it is not open.
    bool Finish();
    bool IsOpen() const { return fd_ >= 0; }
    // The destination is a plain file (not a device, a named pipe or a command).
    bool IsRegularFile() const { return regularFile_; }
    const std::string& Destination() const { return destination_; }

private:
    bool OpenFile(const std::string& path);
    bool StartCommand(std::string_view line);

    std::string destination_;
    int fd_ = -1;
    pid_t child_ = -1;
    bool regularFile_ = false;
};

}  // namespace platform

#pragma once

#include <cstdint>
#include <string>

// Error codes of the critical-error handler (the framework's numbering).
enum : int16_t {
    seWriteProtected = 0,
    seNotReady = 2,
    sePaperOut = 9,
    seDeviceError = 14,  // also every printer destination that cannot be opened or written
    seNoDiskette = 15,
};
// The drive of an error that concerns a device, not a disk drive.
constexpr uint8_t kNoDrive = 0xFF;

// The one-line text of a critical error on drive (0 = A:).
std::string SysErrorText(int16_t errorCode, uint8_t drive);

// Shows a critical error in the bottom row and waits for a key, which then is read as an
// ordinary key. Returns 0 to retry the operation, 1 to fail it.
int SysErrorHandler(int16_t errorCode, uint8_t drive);

// The handler the device operations call on a critical error; SysErrorHandler from the
// start-up on.
inline int (*SysErrorFunc)(int16_t errorCode, uint8_t drive) = nullptr;

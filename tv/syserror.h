#pragma once

#include <cstdint>

namespace tv {

// Error codes of critical errors.
enum : int16_t {
    seWriteProtected = 0,
    seNotReady = 2,
    sePaperOut = 9,
    seDeviceError = 14,  // also every printer destination that cannot be opened or written
    seNoDiskette = 15,
};
// The drive of an error that concerns a device, not a disk drive.
constexpr uint8_t kNoDrive = 0xFF;

// The handler device operations call on a critical error (drive 0 = A:); it answers 0 to
// retry the operation and 1 to fail it. The program installs its own at start-up; without
// one every critical error fails the operation.
inline int (*SysErrorFunc)(int16_t errorCode, uint8_t drive) = nullptr;

}  // namespace tv

#pragma once

#include <cstdint>
#include <string_view>

#include "tv/cp437.h"
#include "tv/geometry.h"

namespace screen {

// Options of a message window: the kind (low two bits, chooses the title) and the buttons.
enum : uint16_t {
    mfWarning = 0,
    mfError = 1,
    mfInformation = 2,
    mfConfirmation = 3,
    mfYesButton = 0x0100,
    mfNoButton = 0x0200,
    mfOKButton = 0x0400,
    mfCancelButton = 0x0800,
};

// Bounds of width x height at a column and row of the desktop.
tv::TRect DeskRect(int column, int row, int width, int height);
// Bounds of width x height at a row of the desktop, centred across it.
tv::TRect CentredAcross(int width, int height, int row);

// A modal dialog with a centred text and the chosen buttons (all with buttonFlags), in
// desktop coordinates; returns the command of the pressed button (cmCancel for Esc).
// Plays no sound: callers do that first when the sound setting is on.
uint16_t MessageWindow(const tv::TRect& bounds, tv::TCpView text, uint16_t options, uint16_t buttonFlags,
                       uint16_t helpCtx);

// The confirmation window with "Ja" and "Nein" (both with buttonFlags); true for "Ja".
bool AskYesNo(const tv::TRect& bounds, tv::TCpView question, uint16_t buttonFlags, uint16_t helpCtx);

// The terminal bell stands for the two PC speaker signals.
void WarningSound();
void AlarmSound();

// The standard notices of the command dispatcher and of the file commands.
void NoFileNotice();
void EmptyFileNotice();
void SameNameNotice();
void DiskFullNotice();

}  // namespace screen

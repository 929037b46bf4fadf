/*
 * Reports critical device errors in the bottom screen row and tells the caller whether to retry or
 * give up. The handler writes straight into the screen buffer, outside the view system, and
 * afterwards has the status line redraw the row it covered. It needs a running application,
 * because the wait for a key goes through that application's event queue.
 */
#include "app/syserror.h"

#include "platform/paths.h"
#include "screen/message.h"
#include "screen/shell.h"
#include "settings/profile.h"
#include "store/file_set.h"
#include "tv/backend.h"
#include "tv/program.h"

namespace app {

namespace {

constexpr int kBottomRow = tv::TScreenBuffer::kHeight - 1;
constexpr uint8_t kAttr = 0x7F;  // white on light grey

void WriteBottomRow(const std::string& message) {
    tv::TScreenBuffer& screen = tv::Screen();
    // Clears the whole row first, since the two texts do not cover all of it.
    for (int x = 0; x < tv::TScreenBuffer::kWidth; ++x) screen.At(x, kBottomRow) = {' ', kAttr};
    auto put = [&](int column, std::string_view text) {
        // Clips at the right edge, so a long text cannot write outside the row.
        for (size_t i = 0; i < text.size() && column + static_cast<int>(i) < tv::TScreenBuffer::kWidth; ++i)
            screen.At(column + static_cast<int>(i), kBottomRow) = {static_cast<uint8_t>(text[i]), kAttr};
    };
    put(1, message);
    // Written second, so it overwrites any part of the message that reaches column 55; messages of
    // up to 54 characters stay whole.
    put(55, "Neuer Versuch: Leertaste");
}

// Throws away what was typed ahead, then waits for a key and leaves it for the program.
void WaitForKey() {
    tv::TProgram& program = *tv::TProgram::application;
    program.DiscardPendingInput();
    tv::TEvent event;
    // Other events, such as mouse clicks, are dropped while waiting.
    do {
        program.WaitForEvent(event, -1);
    } while (event.what != tv::evKeyDown);
    program.PutEvent(event);
}

}  // namespace

std::string SysErrorText(int16_t errorCode, uint8_t drive) {
    // Drive 0 gives "A", drive 1 gives "B".
    const std::string letter(1, static_cast<char>(drive + 'A'));
    switch (errorCode) {
        case tv::seWriteProtected: return "Entfernen Sie den Schreibschutz an Laufwerk " + letter + ".";
        case tv::seNotReady: return "Diskette in Laufwerk " + letter + " ist nicht bereit.";
        case tv::sePaperOut: return "Der Drucker hat kein Papier mehr.";
        case tv::seDeviceError: return "Druckproblem";
        case tv::seNoDiskette: return "Legen Sie eine Diskette in Laufwerk " + letter + ".";
        default: return "Diskette in Laufwerk " + letter + " ist defekt ";
    }
}

int SysErrorHandler(int16_t errorCode, uint8_t drive) {
    int result = 0;
    // While the printer is being probed, a device error counts as failed and is not retried; the
    // message still appears.
    if (errorCode == tv::seDeviceError && screen::Shell.PrinterProbe) result = 1;
    if (drive == 0) {
        // The floppy drive A: is given up silently for the data directory below the
        // current one.
        const std::string path = platform::CurrentDirectory() + "DATEIEN/";
        // The profile and the path in use change together, so that both name the same directory.
        settings::State.Profile.ProfileDataPath = path;
        store::State.DataPath = path;
        return 1;
    }
    if (settings::State.SoundOn) screen::AlarmSound();
    WriteBottomRow(SysErrorText(errorCode, drive));
    WaitForKey();
    // There may be no status line yet, and then nothing needs restoring.
    if (tv::TProgram::statusLine != nullptr) tv::TProgram::statusLine->DrawView();
    return result;
}

}  // namespace app

/*
 * Takes the print choices from a dialog, prompts for a ready printer and runs one printout to the
 * configured port. The choices land in the shared PrintOptions, from which the job is built;
 * PrintList then pulls records from the store source, pushes blocks into TPortSink and asks
 * TScreenControl about Esc and new sheets. The sink reports printer trouble itself through the
 * critical-error handler, while a damaged file arrives as an exception and is announced once the
 * printing window has gone. The vocabulary files have to be open before PrintMenu runs.
 */
#include "print/ui/print_menu.h"

#include <memory>
#include <string>

#include "editor/editor_state.h"
#include "help/helpcontexts.h"
#include "platform/printer_port.h"
#include "print/list_print.h"
#include "screen/dialog_fields.h"
#include "screen/message.h"
#include "screen/shell.h"
#include "screen/work_window.h"
#include "settings/profile.h"
#include "store/file_set.h"
#include "store/open_set.h"
#include "store/ui/file_commands.h"
#include "tv/controls/button.h"
#include "tv/controls/cluster.h"
#include "tv/controls/statictext.h"
#include "tv/cp437.h"
#include "tv/dialog.h"
#include "tv/keys.h"
#include "tv/program.h"
#include "tv/syserror.h"

namespace print {

namespace {

using screen::ClusterItems;
using screen::InsertLabelled;
using tv::operator""_cp;

std::unique_ptr<tv::TRadioButtons> Pair(const tv::TRect& bounds, tv::TCpView first, tv::TCpView second) {
    return std::make_unique<tv::TRadioButtons>(bounds, ClusterItems({first, second}));
}

// The choices of the print menu; false when it was cancelled.
bool ChooseOptions() {
    // The record is exchanged with the controls in the order of their insertion, so the insertions
    // below have to follow the fields of TPrintOptions: four radio pairs, then the check box.
    // Labels and buttons carry no data.
    auto dialog = std::make_unique<tv::TDialog>(screen::DeskRect(13, 2, 54, 15), "Druckmenü"_cp);
    dialog->helpCtx = hcPrintList;
    tv::TView* first = InsertLabelled(*dialog, Pair({4, 3, 25, 5}, "~n~ebeneinander"_cp, "~u~ntereinander"_cp),
                                      {4, 2, 20, 3}, "Anordnung"_cp);
    InsertLabelled(*dialog, Pair({29, 3, 50, 5}, "Endlo~s~papier"_cp, "Ein~z~elblatt"_cp), {29, 2, 44, 3},
                   "Papierzufuhr"_cp);
    InsertLabelled(*dialog, Pair({4, 7, 25, 9}, "~l~inks/oben"_cp, "~r~echts/unten"_cp), {4, 6, 21, 7},
                   "Muttersprache"_cp);
    InsertLabelled(*dialog, Pair({29, 7, 50, 9}, "~w~eit"_cp, "~e~ng"_cp), {29, 6, 45, 7}, "Zeilenabstand"_cp);
    dialog->Insert(
        std::make_unique<tv::TCheckBoxes>(tv::TRect(13, 10, 40, 11), ClusterItems({"~K~ontextzeilen drucken"_cp})));
    dialog->Insert(std::make_unique<tv::TButton>(tv::TRect(15, 12, 25, 14), "~O~k"_cp, tv::cmOK, tv::bfDefault));
    dialog->Insert(std::make_unique<tv::TButton>(tv::TRect(28, 12, 39, 14), "Abbruch"_cp, tv::cmCancel, tv::bfNormal));
    first->Select();
    // The dialog works on a copy, so cancelling leaves PrintOptions as it was.
    TPrintOptions chosen = PrintOptions;
    if (tv::TProgram::application->ExecuteDialog(std::move(dialog), &chosen) == tv::cmCancel) return false;
    PrintOptions = chosen;
    return true;
}

uint16_t Notice(const tv::TRect& bounds, tv::TCpView text, uint16_t buttons) {
    return screen::MessageWindow(bounds, text, screen::mfInformation | buttons, tv::bfNormal, tv::hcNoContext);
}

// The printer's trouble, through the critical-error handler; true when it asks to retry.
bool PrinterProblemRetry() {
    // With no handler installed there is nobody to ask, which counts as no retry; a handler result
    // of 0 means retry.
    return tv::SysErrorFunc != nullptr && tv::SysErrorFunc(tv::seDeviceError, tv::kNoDrive) == 0;
}

// The printer port of the system settings, one job per printout. A printer that fails
// after the probe is reported once and ends the printout: the bytes may be half written,
// and a command that has ended takes nothing more.
class TPortSink : public TPrinterSink {
public:
    TPortSink() : job_(Destination()) {}
    ~TPortSink() override { Finish(); }

    // Opens the port and writes the initialisation code, repeating both until they succeed or the
    // handler declines a retry. Giving up sets failed_, so a later Send writes nothing and Finish
    // does not report the same trouble again.
    bool Probe(std::string_view initCode) override {
        screen::Shell.PrinterProbe = true;
        bool reached = false;
        do {
            reached = Reachable() && job_.Write(initCode);
        } while (!reached && PrinterProblemRetry());
        screen::Shell.PrinterProbe = false;
        failed_ = !reached;
        return reached;
    }

    bool Send(std::string_view bytes) override {
        if (!failed_ && !job_.Write(bytes)) {
            failed_ = true;
            PrinterProblemRetry();
        }
        return !failed_;
    }

    bool Slow() const override { return !job_.IsRegularFile(); }

    // A command that did not take the printout well (non-zero exit) is a printer problem.
    void Finish() {
        // Read before job_.Finish() ends the job. A job that was not open, or whose failure has
        // been reported, raises no message; setting failed_ below keeps the destructor's second
        // call quiet as well.
        const bool wasOpen = job_.IsOpen();
        if (!job_.Finish() && wasOpen && !failed_) {
            failed_ = true;
            PrinterProblemRetry();
        }
    }

private:
    // The setting counts from 0 and the ports from 1. With two parallel ports, settings 0 and 1
    // pass, while 2 becomes port 3, which Reachable refuses without trying to open it.
    static int Port() { return settings::State.Profile.PrinterPort + 1; }
    static std::string Destination() { return platform::PrinterDestination(Port()); }
    bool Reachable() { return Port() <= platform::ParallelPorts() && job_.Open(); }

    platform::TPrinterJob job_;
    bool failed_ = false;
};

// Esc stops the printout after the record at hand; other keys typed meanwhile are dropped.
class TScreenControl : public TPrintControl {
public:
    bool EscPressed() override {
        tv::TProgram& program = *tv::TProgram::application;
        tv::TEvent event;
        // Events other than key presses are skipped, but the first key ends the call, so one call
        // uses up at most one key. After "x" and then Esc, the first call returns false and the
        // next one true.
        while (program.InputWaiting() && program.WaitForEvent(event, 0)) {
            if (event.what != tv::evKeyDown) continue;
            if (event.keyDown.keyCode != tv::kbEsc) return false;
            if (settings::State.SoundOn) screen::WarningSound();
            return true;
        }
        return false;
    }

    bool NextSheet() override {
        return Notice(screen::DeskRect(15, 6, 50, 7), tv::Centred("Bitte legen Sie ein neues Blatt ein."_cp),
                      screen::mfOKButton | screen::mfCancelButton) != tv::cmCancel;
    }
};

// "Die Datei wird gedruckt.", shown while the printout runs.
screen::TWorkWindowShape PrintingWindow() {
    return {screen::CentredAcross(44, 7, 6), ""_cp, tv::TRect(1, 2, 43, 6),
            tv::Centred("Die Datei wird gedruckt."_cp) + "\r\r"_cp + tv::Centred("Abbruch mit 'ESC'!"_cp)};
}

void RunPrintout(bool hitList) {
    const TPrintJob job = CurrentJob(PrintOptions, hitList);
    if (ContextNeedsCodes(job)) {
        Notice(screen::DeskRect(5, 5, 70, 9),
               tv::Centred("Das Ausdrucken der Kontextzeilen ist nur möglich, wenn im Menüpunkt "_cp
                           "'Druckerkonfiguration' sowohl die Steuercodes für den 'Initcode' als auch für "_cp
                           "'20CPI' angegeben wurden."_cp),
               screen::mfOKButton);
        return;
    }
    if (Notice(screen::DeskRect(15, 6, 50, 7), tv::Centred("Bitte machen Sie Ihren Drucker bereit."_cp),
               screen::mfOKButton | screen::mfCancelButton) != tv::cmOK)
        return;
    // A damaged file ends the printout where it is; what was printed stays one job.
    bool damaged = false;
    {
        // Declared first and so destroyed last: the window stays up until the source, the sink and
        // the control are gone.
        const screen::TWorkWindow window(PrintingWindow());
        TStoreListSource source(hitList);
        TPortSink sink;
        TScreenControl control;
        try {
            // The result can be ignored, because the sink has already reported a printer failure
            // and a cancelled sheet was the person's own choice.
            PrintList(job, source, sink, control);
        } catch (const store::TDamagedFile&) {
            damaged = true;
        }
        // Reached after a damaged file too, so the job is closed, and any trouble with it
        // reported, before the damage notice appears.
        sink.Finish();
    }
    if (damaged) store::DamagedFileNotice();
}

}  // namespace

void PrintMenu() {
    if (ChooseOptions()) RunPrintout(editor::Editor.HitListActive);
}

void PrintFileList() {
    // Cleared first because PrintMenu would otherwise print a hit list left active instead of the
    // whole file.
    editor::Editor.HitListActive = false;
    store::TOpenSet set(platform::TFile::TMode::Read);
    PrintMenu();
    set.Close();
}

}  // namespace print

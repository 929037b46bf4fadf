/*
 * Leads the user through deleting duplicate vocabulary from the open file. RemoveDuplicatesSteps
 * first offers a sort, then checks the disk space, then removes the records under a progress
 * window and reports the number. Cancelling, a lack of space or an empty result ends the sequence
 * early. The steps pass little between them and work on the shared store state.
 */
#include <string>

#include "editor/editor_state.h"
#include "help/helpcontexts.h"
#include "maint/duplicates.h"
#include "maint/ui/maintenance.h"
#include "maint/ui/reporting.h"
#include "platform/file.h"
#include "screen/message.h"
#include "screen/shell.h"
#include "screen/work_window.h"
#include "settings/profile.h"
#include "store/file_set.h"
#include "store/vocab_files.h"
#include "tv/controls/button.h"
#include "tv/controls/statictext.h"
#include "tv/cp437.h"

namespace maint {

namespace {

using tv::operator""_cp;

// Offers the sort that makes duplicates neighbours; false when the user cancelled.
bool OfferSort() {
    const uint16_t answer =
        screen::MessageWindow(screen::DeskRect(8, 4, 64, 11),
                              tv::Centred("Das Löschen doppelter Vokabeln ist nur sinnvoll, wenn"_cp) + "\r"_cp +
                                  tv::Centred("die Datei nach der letzten Änderung sortiert wurde."_cp) + "\r\r"_cp +
                                  tv::Centred("Soll vor dem Starten der Routine eine"_cp) + "\r"_cp +
                                  tv::Centred("Sortierung durchgeführt werden?"_cp),
                              screen::mfError | screen::mfYesButton | screen::mfNoButton | screen::mfCancelButton,
                              tv::bfNormal, hcDeleteDuplicates);
    if (answer == tv::cmYes) {
        SortFile(false);
    }
    // No goes on without sorting; an answer other than Yes or No counts as a cancel.
    return answer == tv::cmYes || answer == tv::cmNo;
}

uint16_t RemoveWithProgressWindow() {
    // Switched off before the removal starts; nothing here switches it on again, even when no
    // record is removed.
    editor::Editor.HitListActive = false;
    // The full scale is the record count before the removal. The window object lives in this
    // function, so it is destroyed before a result message opens.
    screen::TWorkWindow progress({screen::CentredAcross(46, 7, 6), ""_cp, tv::TRect(2, 2, 44, 4),
                                  tv::Centred("Suche nach doppelten Vokabeln..."_cp)},
                                 tv::TRect(3, 4, 44, 5), store::State.CurrentFile.RecordCount);
    return RemoveDuplicateRecords([&](uint32_t step) { progress.Update(step); });
}

void ReportRemoved(uint16_t removed) {
    // One removed record needs the singular wording; 3 gives "Es wurden 3 doppelte Vokabeln".
    const tv::TCpText count = removed == 1 ? tv::TCpText("Es wurde eine doppelte Vokabel"_cp)
                                           : "Es wurden "_cp + tv::TCpText::Number(removed) + " doppelte Vokabeln"_cp;
    screen::MessageWindow(screen::DeskRect(12, 3, 56, 10),
                          tv::Centred(count + " gelöscht. "_cp) + "\r"_cp +
                              tv::Centred("Die Vokabeln sind deshalb nicht mehr sortiert."_cp) + "\r\r"_cp +
                              tv::Centred("Starten Sie den Sortiervorgang ggf. erneut."_cp),
                          screen::mfError | screen::mfOKButton, tv::bfDefault, hcDeleteDuplicates);
}

void ReportNoneFound() {
    if (settings::State.SoundOn) {
        screen::WarningSound();
    }
    screen::MessageWindow(screen::DeskRect(20, 5, 40, 8),
                          tv::Centred("Es konnten keine doppelten Vokabeln gefunden werden."_cp),
                          screen::mfError | screen::mfOKButton, tv::bfDefault, hcDeleteDuplicates);
}

// The new members, at most as large as the old ones, beside the set.
bool EnoughSpaceToRemove() {
    // A sort accepted just before may have changed the free space.
    store::RefreshDiskFree();
    const store::TFileContext& file = store::State.CurrentFile;
    // Each record has two halves of TermLength; widening first keeps the product from overflowing
    // 32 bits. 1000 records with TermLength 40 need 80000 bytes, and 2000 more for the index when
    // there is context.
    const uint64_t records = uint64_t{file.RecordCount} * file.TermLength * 2;
    uint64_t index = 0, lines = 0;
    if (store::State.HasContext) {
        index = uint64_t{file.RecordCount} * 2;
        if (const auto kon = store::FindMember(store::State.DataPath, file.FileName, store::kKon))
            lines = platform::TFile(*kon, platform::TFile::TMode::Read).Size();
    }
    return store::RoomFor(store::State.DataPath, store::ReplacementBytes({records, index, lines}));
}

void RemoveDuplicatesSteps() {
    if (!OfferSort()) {
        return;
    }
    if (!EnoughSpaceToRemove()) {
        screen::DiskFullNotice();
        return;
    }
    const uint16_t removed = RemoveWithProgressWindow();
    if (removed == 0) {
        ReportNoneFound();
        return;
    }
    // Reached only when records were removed, and done before the message, which waits on top of
    // the screen.
    screen::RedrawFileStatus();
    ReportRemoved(removed);
}

}  // namespace

void RemoveDuplicates() { ReportingDamage(RemoveDuplicatesSteps); }

}  // namespace maint

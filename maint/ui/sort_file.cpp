/*
 * Sorts the open file by one of its halves, from the questions to the final notice. Control runs
 * through a chain of steps that each may end it: room on the disk, the half, the articles and the
 * computed order. The answers travel in shared state, Editor.HalfChoice and SortRules, so they
 * must be settled before the order is made. The order is a list of record numbers worked out from
 * an image in memory, and the set is written only once that list is complete.
 */
#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "editor/ui/choose_half.h"
#include "help/helpcontexts.h"
#include "maint/set_image.h"
#include "maint/sort_keys.h"
#include "maint/sort_records.h"
#include "maint/ui/maintenance.h"
#include "maint/ui/reporting.h"
#include "query/run.h"
#include "screen/message.h"
#include "screen/work_window.h"
#include "settings/profile.h"
#include "store/file_set.h"
#include "store/ui/timed_notice.h"
#include "store/vocab_files.h"
#include "tv/controls/button.h"
#include "tv/controls/statictext.h"
#include "tv/cp437.h"

namespace maint {

namespace {

using tv::operator""_cp;

constexpr int64_t kSortSpareBytes = 2048;

// The sorted members beside the set, and the work files the sort writes on the way: the
// order, the sorted records and index.
bool EnoughSpaceToSort() {
    store::RefreshDiskFree();
    const store::TFileContext& file = store::State.CurrentFile;
    // For 1000 records of length 20 with context lines, records is 40000 and index and order are
    // 2000 each. The five amounts listed below then come to 86000 bytes, before the spare bytes
    // are added.
    const uint64_t records = uint64_t{file.RecordCount} * file.TermLength * 2;
    const uint64_t index = store::State.HasContext ? uint64_t{file.RecordCount} * 2 : 0;
    const uint64_t order = uint64_t{file.RecordCount} * 2;
    return store::RoomFor(store::State.DataPath,
                          store::ReplacementBytes({records, index, order, records, index}) + kSortSpareBytes);
}

// Sets SortRules for the chosen half: asks about the articles where the half's language
// has some. false when the user cancelled.
bool ChooseSortRules() {
    // Row 0 means that the language has no articles to filter out.
    const uint8_t foreignRow = ArticleRowFor(store::State.CurrentFile.LanguageName);
    const bool firstHalf = editor::Editor.HalfChoice == 1;
    // Cleared before the early return, or a Yes from an earlier sort would still hold for a
    // language without articles.
    SortRules.StripArticles = false;
    if (!firstHalf && foreignRow == 0) {
        return true;
    }
    const uint16_t answer = screen::MessageWindow(
        screen::DeskRect(5, 6, 70, 7), tv::Centred("Sollen die Artikel beim Sortieren herausgefiltert werden?"_cp),
        screen::mfError | screen::mfYesButton | screen::mfNoButton | screen::mfCancelButton, tv::bfNormal,
        hcSortArticles);
    if (answer == tv::cmCancel) {
        return false;
    }
    SortRules.StripArticles = answer == tv::cmYes;
    // The first half uses row 1, the second the row found for the file's language. A No stores the
    // row as well, with StripArticles left false.
    SortRules.SortLanguage = firstHalf ? 1 : foreignRow;
    return true;
}

void TooLargeToSortNotice() {
    screen::MessageWindow(screen::DeskRect(15, 4, 50, 8),
                          tv::Centred("Es können nur Dateien bis zu einem"_cp) + "\r"_cp +
                              tv::Centred("Umfang von 32768 Vokabeln sortiert werden!"_cp),
                          screen::mfWarning | screen::mfOKButton, tv::bfNormal, tv::hcNoContext);
}

// The engine's order of the records, or false after its error was reported.
bool SortedOrder(const TSetImage& image, std::vector<uint16_t>& order) {
    // Declared outside the block so that the result outlives the waiting window, which is closed
    // before an error message opens.
    int code = 0;
    {
        const screen::TWorkWindow notice({screen::CentredAcross(44, 5, 8), ""_cp, tv::TRect(1, 2, 43, 3),
                                          tv::Centred("Die Vokabeln werden sortiert..."_cp)});
        code = SortOrder(image, editor::Editor.HalfChoice, order);
    }
    if (code != 0) {
        TooLargeToSortNotice();
        return false;
    }
    return true;
}

void WriteSorted(const TSetImage& image, const std::vector<uint16_t>& order) {
    const screen::TWorkWindowShape shape{screen::CentredAcross(50, 7, 7), ""_cp, tv::TRect(2, 2, 48, 3),
                                         tv::Centred("Die sortierte Datei wird angelegt..."_cp)};
    // Above 50 records the window has a bar driven by the writer's callback; at 50 or fewer it
    // shows the text alone.
    const uint16_t count = store::State.CurrentFile.RecordCount;
    if (count > 50) {
        screen::TWorkWindow progress(shape, tv::TRect(4, 4, 47, 5), count);
        WriteSortedSet(image, order, [&](uint32_t i) { progress.Update(i); });
    } else {
        const screen::TWorkWindow progress(shape);
        WriteSortedSet(image, order);
    }
}

void SortDoneNotice() {
    auto notice = store::MakeTimedNotice(tv::Centred("Das Sortieren ist beendet."_cp));
    if (settings::State.SoundOn) {
        screen::WarningSound();
    }
    store::RunTimedNotice(std::move(notice));
}

void SortSteps(bool showDone) {
    if (!EnoughSpaceToSort()) {
        screen::DiskFullNotice();
        return;
    }
    const bool chosen = editor::ChooseHalf("Sortierreihenfolge"_cp, false, hcSortOrder);
    // The records move: the query's remembered question no longer names the same record.
    query::Run.PreviousRecord = 0;
    // The half comes first, because ChooseSortRules reads it to decide whether to ask and which
    // row to use. A cancel in either dialog ends here with no file written, though the remembered
    // question has been cleared by then.
    if (!chosen || !ChooseSortRules()) {
        return;
    }
    // Both the order and the new files are made from this one image, so the numbers in order refer
    // to its records.
    const TSetImage image = ReadSetImage(false);
    std::vector<uint16_t> order;
    if (!SortedOrder(image, order)) {
        return;
    }
    WriteSorted(image, order);
    if (showDone) {
        SortDoneNotice();
    }
}

}  // namespace

// The flag is captured by value; damage or a failed file operation ends the steps before the final
// notice.
void SortFile(bool showDone) {
    ReportingDamage([showDone] { SortSteps(showDone); });
}

}  // namespace maint

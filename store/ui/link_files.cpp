/*
 * Links two vocabulary files into one under a name the user gives. LinkFiles runs the stages in a
 * chain: choose both sources, lock them, check them, ask for the name, lock that name, write. The
 * first stage that refuses ends the chain, but the closing steps of LinkFiles run in any case.
 * ChooseSources fills only the directory and file name of a TLinkSource; Linkable reads the rest
 * of the description, so it has to come before anything that uses the record counts.
 */
#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "help/helpcontexts.h"
#include "platform/paths.h"
#include "platform/strings.h"
#include "screen/message.h"
#include "screen/progress.h"
#include "screen/shell.h"
#include "screen/work_window.h"
#include "settings/profile.h"
#include "store/file_list.h"
#include "store/file_set.h"
#include "store/link.h"
#include "store/ui/file_commands.h"
#include "store/ui/file_list.h"
#include "store/ui/input_lines.h"
#include "store/ui/name_dialog.h"
#include "store/ui/sound.h"
#include "store/ui/timed_notice.h"
#include "store/vocab_files.h"
#include "tv/backend.h"
#include "tv/controls/button.h"
#include "tv/controls/statictext.h"
#include "tv/cp437.h"
#include "tv/program.h"

namespace store {

using tv::operator""_cp;

namespace {

constexpr uint32_t kProgressFrom = 50;
constexpr int kFirstChoiceNoticeMs = 1000;

void LinkNotice(const tv::TRect& bounds, tv::TCpView text, uint16_t options = screen::mfInformation) {
    screen::MessageWindow(bounds, tv::Centred(text), options | screen::mfOKButton, tv::bfDefault, hcLinkFiles);
}

// "Als erste Datei wurde ... gewählt." for a second; what was typed meanwhile is dropped.
void ShowFirstChoice(const std::string& name) {
    tv::TProgram& program = *tv::TProgram::application;
    tv::TView* notice = tv::TProgram::deskTop->Insert(MakeNoticeDialog(
        tv::Centred("Als erste Datei wurde '"_cp) + tv::TCpText::FromBytes(ShownSetName(name)) + "' gewählt."_cp));
    const uint64_t until = tv::Backend().NowMs() + kFirstChoiceNoticeMs;
    // WaitForEvent can return early with an event, so the loop waits again for the time that
    // remains: an event after 300 ms leaves 700 ms. The condition keeps until - now above zero,
    // which matters because both are unsigned.
    for (uint64_t now = tv::Backend().NowMs(); now < until; now = tv::Backend().NowMs()) {
        tv::TEvent dropped;
        program.WaitForEvent(dropped, static_cast<int>(until - now));
    }
    tv::TProgram::deskTop->Destroy(notice);
}

// A double click ends the first list, and the button may still be down when the second one is due.
// The pauses of 50 ms keep the loop from spinning, and input still pending at the end is
// discarded.
void WaitForReleasedMouse() {
    while (tv::Backend().MouseButtonDown()) {
        tv::TEvent dropped;
        tv::TProgram::application->WaitForEvent(dropped, 50);
    }
    tv::TProgram::application->DiscardPendingInput();
}

// Compares names on disk, not the texts shown. It stops at the first match, since AtFree shifts
// the later indexes; a name that is not found changes nothing.
void RemoveEntry(const std::string& name) {
    for (int i = 0; i < FileEntries.GetCount(); ++i)
        if (FileEntries.NameOf(FileEntries.At(i)) == name) {
            FileEntries.AtFree(i);
            return;
        }
}

// One file chosen from the list as it stands; false when the user cancelled.
bool ChooseSource(tv::TCpView title, TLinkSource& source) {
    const TFileChoice choice = ChooseFile(title, hcLinkFiles);
    if (!choice.Chosen()) return false;
    // The directory is taken right after the choice, because BrowseDir can change while the second
    // file is being chosen.
    source.dir = BrowsePath();
    source.info.FileName = choice.name;
    return true;
}

bool ConfirmLink(const TLinkSource& first, const TLinkSource& second) {
    const tv::TCpText question =
        tv::Centred("Sollen die Dateien '"_cp + tv::TCpText::FromBytes(ShownSetName(first.info.FileName)) +
                    "' und '"_cp + tv::TCpText::FromBytes(ShownSetName(second.info.FileName)) + "'"_cp) +
        "\r"_cp + tv::Centred("miteinander verknüpft werden?"_cp);
    return screen::AskYesNo(screen::DeskRect(13, 5, 54, 8), question, tv::bfNormal, hcLinkFiles);
}

// The two files, chosen one after the other in the file list; false when the user stopped.
// lastChosen tells whether the last list ended with a choice.
bool ChooseSources(TLinkSource& first, TLinkSource& second, bool& lastChosen) {
    State.BrowseDir = State.DataPath;
    int count = 0;
    if (!BuildFileList(count)) return false;
    if (count == 1) {
        WarnIfSoundOn();
        screen::MessageWindow(tv::TRect(14, 6, 66, 13), tv::Centred("Bislang existiert nur eine Datei."_cp),
                              screen::mfWarning | screen::mfOKButton, tv::bfDefault, hcLinkFiles);
        EmptyFileList();
        return false;
    }
    lastChosen = ChooseSource("Wählen Sie die zu verknüpfende Datei"_cp, first);
    if (lastChosen) {
        ShowFirstChoice(first.info.FileName);
        // The first file cannot be chosen again in the same directory.
        RemoveEntry(first.info.FileName);
    }
    WaitForReleasedMouse();
    // Both lists share FileEntries, which is why it is emptied only after this one. Cancelling
    // either list leaves lastChosen false.
    if (lastChosen) lastChosen = ChooseSource("Mit welcher Datei wird verknüpft?"_cp, second);
    EmptyFileList();
    // A no to this question gives false but leaves lastChosen true, so LinkFiles still rereads the
    // open file.
    return lastChosen && ConfirmLink(first, second);
}

// Reads both descriptions and checks that the two files can be linked.
bool Linkable(TLinkSource& first, TLinkSource& second) {
    try {
        first.info = ReadDescription(first.dir, first.info.FileName);
        second.info = ReadDescription(second.dir, second.info.FileName);
    } catch (const TDamagedFile&) {
        DamagedFileNotice();
        return false;
    }
    if (!DataMatchesDescription(first.dir, first.info.FileName, first.info) ||
        !DataMatchesDescription(second.dir, second.info.FileName, second.info)) {
        DamagedFileNotice();
        return false;
    }
    bool refused = false;
    const uint8_t width = std::max(first.info.TermLength, second.info.TermLength);
    // The larger term length counts for all records: 100 and 50 records with lengths 20 and 30
    // give 150 * 30 * 2 = 9000. The sum is widened to 64 bits before the multiplication.
    const uint64_t records = (uint64_t{first.info.RecordCount} + second.info.RecordCount) * width * 2;
    if (!RoomFor(second.dir, ReplacementBytes({records}))) {
        screen::DiskFullNotice();
        // Noted instead of returned at once, so that a user whose files are also too large
        // together sees both notices.
        refused = true;
    }
    // A sum of exactly kMaxRecords is still allowed.
    if (uint32_t{first.info.RecordCount} + second.info.RecordCount > kMaxRecords) {
        WarnIfSoundOn();
        LinkNotice(screen::DeskRect(15, 5, 50, 9),
                   "Die nach der Verknüpfung entstehende Datei würde die maximale Dateigröße von 32760 Vokabeln "
                   "übersteigen."_cp);
        refused = true;
    }
    if (refused) return false;
    if (first.info.LanguageName != second.info.LanguageName) {
        WarnIfSoundOn();
        LinkNotice(screen::DeskRect(16, 6, 48, 8), "Die beiden Dateien enthalten Vokabeln verschiedener Sprachen."_cp);
        return false;
    }
    if (first.info.RecordCount == 0 || second.info.RecordCount == 0) {
        LinkNotice(screen::DeskRect(16, 6, 48, 8), "In einer der Dateien sind noch keine Vokabeln gespeichert."_cp);
        return false;
    }
    return true;
}

// The name of the new file; empty when the user cancelled or gave none. A name in use in
// the second file's directory is refused, unless it is a source's and may be overwritten.
std::string AskLinkName(const TLinkSource& first, const TLinkSource& second) {
    // This dialog has a single field, so Enter in the filled line confirms it. LinkFiles sets the
    // flag back to false.
    EnterConfirms = true;
    const TNameDialogLayout layout{screen::DeskRect(20, 5, 40, 9), "Dateien verknüpfen"_cp,    hcLinkFiles,
                                   tv::TRect(4, 3, 26, 4),         "Name der neuen Datei:"_cp, tv::TRect(26, 3, 36, 4),
                                   tv::TRect(8, 6, 18, 8),         tv::TRect(21, 6, 32, 8)};
    while (true) {
        std::string name;
        if (AskFileName(layout, name) != tv::cmOK) return {};
        // Only the second file's directory is searched, because the new file is written there.
        if (name.empty() || !SetNameTaken(second.dir, name)) return name;
        if (name != first.info.FileName && name != second.info.FileName) {
            screen::SameNameNotice();
            continue;
        }
        const tv::TCpText question =
            tv::Centred("Soll die Datei '"_cp + tv::TCpText::FromBytes(name) + "' überschrieben werden?"_cp);
        // Any answer but yes falls through to the next round, which asks for a name again with an
        // empty line.
        if (screen::MessageWindow(screen::DeskRect(13, 6, 53, 7), question,
                                  screen::mfWarning | screen::mfYesButton | screen::mfNoButton, tv::bfDefault,
                                  hcLinkFiles) == tv::cmYes) {
            return name;
        }
    }
}

void WriteWithProgress(const TLinkSource& first, const TLinkSource& second, const std::string& name) {
    const uint32_t total = uint32_t{first.info.RecordCount} + second.info.RecordCount;
    screen::TWorkWindow window({screen::CentredAcross(44, 7, 6), ""_cp, tv::TRect(1, 2, 43, 3),
                                tv::Centred("Die Dateien werden verknüpft..."_cp)},
                               tv::TRect(4, 4, 40, 5), static_cast<int32_t>(total));
    WriteLink(
        first, second, name,
        [&window, total](uint32_t done) {
            // The bar moves only from 51 records on; up to 50 the window shows just its text.
            if (total > kProgressFrom) window.Update(done);
        },
        [&second](uint64_t bytes) {
            // WriteLink passes the number of bytes it needs, and false tells it that they do not
            // fit. The user has then already seen the notice.
            if (RoomFor(second.dir, bytes)) return true;
            screen::DiskFullNotice();
            return false;
        });
}

// A source whose context index is damaged is refused before anything is written.
void Link(const TLinkSource& first, const TLinkSource& second, const std::string& name) {
    try {
        WriteWithProgress(first, second, name);
    } catch (const TDamagedFile&) {
        DamagedFileNotice();
    }
}

// The open file may have been replaced: its description and context files are read again.
void RereadOpenFile() {
    if (State.CurrentFile.FileName.empty()) return;
    try {
        ReadVocabInfo(State.CurrentFile.FileName);
    } catch (const TDamagedFile&) {
        return;
    }
    const std::optional<bool> context = ContextFilesOf(State.DataPath, State.CurrentFile.FileName);
    // No value means damaged context files: the open file then counts as one without context, and
    // the user is told.
    State.HasContext = context.value_or(false);
    if (!context) DamagedFileNotice();
}

}  // namespace

void LinkFiles() {
    TLinkSource first, second;
    bool lastChosen = false;
    // Declared outside the if, so the lock objects live until the function returns, through the
    // rereading of the open file.
    TSetLock firstLock, secondLock, targetLock;
    // The order of the conditions matters: the locks need the names from ChooseSources, and
    // Linkable reads the files only once both are locked.
    if (ChooseSources(first, second, lastChosen) && LockedForCommand(firstLock, first.dir, first.info.FileName) &&
        LockedForCommand(secondLock, second.dir, second.info.FileName) && Linkable(first, second)) {
        const std::string name = AskLinkName(first, second);
        if (!name.empty() && LockedForCommand(targetLock, second.dir, name)) Link(first, second, name);
    }
    EnterConfirms = false;
    // Has to come before RereadOpenFile, which takes the open file's name from CurrentFile, the
    // record the directory scan also reads through.
    RestoreFileContext();
    if (lastChosen) RereadOpenFile();
    RefreshDiskFree();
    screen::RedrawFileStatus();
}

}  // namespace store

/*
 * Carries out the commands that rename, delete and copy a vocabulary file. Each command lets the
 * user choose a file from a list that starts at the data path, takes a lock on it, asks its
 * further questions and only then touches the disk. When no list can be built the command returns
 * at once; after a list has been shown, every way out, cancelling included, leads through
 * EndFileCommand. BrowsePath() is read after the choice, since the user may have moved to another
 * directory in the list.
 */
#include <cerrno>
#include <memory>
#include <optional>
#include <string>

#include "help/helpcontexts.h"
#include "platform/file.h"
#include "platform/paths.h"
#include "platform/run_error.h"
#include "platform/strings.h"
#include "screen/dialog_fields.h"
#include "screen/message.h"
#include "screen/shell.h"
#include "screen/work_window.h"
#include "settings/profile.h"
#include "store/file_list.h"
#include "store/file_set.h"
#include "store/set_lock.h"
#include "store/ui/file_commands.h"
#include "store/ui/file_list.h"
#include "store/ui/input_lines.h"
#include "store/ui/name_dialog.h"
#include "store/ui/sound.h"
#include "store/vocab_files.h"
#include "tv/controls/button.h"
#include "tv/controls/statictext.h"
#include "tv/cp437.h"
#include "tv/keys.h"
#include "tv/program.h"

namespace store {

using tv::operator""_cp;

namespace {

// The file list from the data path; nullopt when it found nothing. The list is emptied.
std::optional<TFileChoice> ChooseFromDataPath(tv::TCpView title, uint16_t helpCtx) {
    // BuildFileList reads BrowseDir, so it is set first. Each command thus starts at the data path
    // again, wherever earlier browsing ended.
    State.BrowseDir = State.DataPath;
    int count = 0;
    if (!BuildFileList(count)) return std::nullopt;
    TFileChoice choice = ChooseFile(title, helpCtx);
    // The choice holds its own string with the name, so it outlives the list. BrowseDir stays
    // where the user left it, which is what BrowsePath() needs afterwards.
    EmptyFileList();
    return choice;
}

// EnterConfirms is shared by all dialogs. Left true, it would make Enter in a filled name line
// confirm a dialog of several fields too.
void EndFileCommand() {
    EnterConfirms = false;
    RestoreFileContext();
    screen::RedrawFileStatus();
}

// Gives the command that ended the dialog, while the typed name comes back through newName. The
// callback adds the old name as fixed text to the dialog that AskFileName lays out.
uint16_t AskNewName(const std::string& old, std::string& newName) {
    const TNameDialogLayout layout{screen::DeskRect(24, 4, 31, 11), "Datei umbenennen"_cp,   hcRenameFile,
                                   tv::TRect(4, 5, 16, 6),          "Neuer Name:"_cp,        tv::TRect(16, 5, 26, 6),
                                   tv::TRect(3, 8, 13, 10),         tv::TRect(16, 8, 27, 10)};
    return AskFileName(layout, newName, [&old](tv::TDialog& dialog) {
        dialog.Insert(std::make_unique<tv::TStaticText>(
            tv::TRect(4, 3, 26, 4), "Alter Name:  "_cp + tv::TCpText::FromBytes(ShownSetName(old))));
    });
}

// The target path line holds any path the system can name (PATH_MAX with its NUL), so the
// target it shows first is the whole data path, however long.
constexpr int kMaxTargetPath = 4095;

// The copy dialog: Enter in the path line moves on to the name.
class TCopyDialog : public tv::TDialog {
public:
    TCopyDialog() : tv::TDialog(screen::DeskRect(17, 4, 44, 11), "Datei kopieren"_cp) {
        helpCtx = hcCopyFile;
        path_ = screen::InsertLabelled(*this, std::make_unique<TPathLine>(tv::TRect(6, 3, 39, 4), kMaxTargetPath),
                                       tv::TRect(6, 2, 29, 3), "~Z~ielpfad:"_cp);
        auto* name = screen::InsertLabelled(*this, std::make_unique<TFileNameLine>(tv::TRect(6, 6, 39, 7), 8),
                                            tv::TRect(6, 5, 29, 6), "~D~ateiname:"_cp);
        Insert(std::make_unique<tv::TButton>(tv::TRect(10, 8, 20, 10), "~O~k"_cp, tv::cmOK, tv::bfDefault));
        Insert(std::make_unique<tv::TButton>(tv::TRect(23, 8, 34, 10), "Abbruch"_cp, tv::cmCancel, tv::bfNormal));
        // The path line already shows a target when the dialog opens, so the cursor starts in the
        // name line, which is still blank.
        name->Select();
    }

    void HandleEvent(tv::TEvent& event) override {
        // Enter is caught before TDialog sees it, because there it would press the default button
        // and end the dialog before a name is typed.
        if (event.what == tv::evKeyDown && event.keyDown.keyCode == tv::kbEnter && Current() == path_) {
            ClearEvent(event);
            SelectNext(true);
            return;
        }
        tv::TDialog::HandleEvent(event);
    }

private:
    TPathLine* path_;
};

// Exchanged with TCopyDialog as raw data, so the fields stand in the order in which the dialog
// inserts its lines: path, then name. Each array has one byte more than its line's limit for the
// NUL: 4095 + 1 and 8 + 1. A change to a limit or to the order has to be made in both places.
struct TCopyRecord {
    char path[kMaxTargetPath + 1];
    char name[9];
};

// The target directory as typed, with its final "/"; an empty path is the current directory
// (not the root, which the file list's empty directory means).
std::string TargetDirectory(std::string typed) {
    // "" gives "./", "/tmp" gives "/tmp/", and "/tmp/" stays as it is.
    if (typed.empty()) return "./";
    if (typed.back() != '/') typed += '/';
    return typed;
}

bool WriteProtected(int error) { return error == EACCES || error == EPERM || error == EROFS; }

// EACCES, EPERM and EROFS bring the write protection text; any other error, such as ENOENT, is
// reported as a path that does not exist.
void ProbeNotice(int error) {
    WarnIfSoundOn();
    const tv::TCpView text =
        WriteProtected(error)
            ? "Der Datenträger ist schreibgeschützt! Bitte entfernen Sie vor dem Kopieren den Schreibschutz."_cp
            : "Der angegebene Pfad existiert nicht. Das Programm kann nur auf bereits vorhandene Pfade zugreifen."_cp;
    screen::MessageWindow(screen::DeskRect(9, 4, 62, 8), tv::Centred(text), screen::mfWarning | screen::mfOKButton,
                          tv::bfDefault, tv::hcNoContext);
}

void CopyFailedNotice(const TCopyFailure& failure) {
    screen::MessageWindow(screen::DeskRect(12, 6, 56, 9),
                          tv::Centred("Die Datei konnte nicht kopiert werden."_cp) + "\r"_cp +
                              tv::Centred(tv::TCpText::FromBytes(std::string(platform::NameOf(failure.path))) +
                                          ": "_cp + tv::TCpText::FromUtf8(platform::CauseText(failure.error))),
                          screen::mfInformation | screen::mfOKButton, tv::bfDefault, tv::hcNoContext);
}

// Asks for the target directory and name until they can take the copy; false when cancelled.
bool AskCopyTarget(std::string& target, std::string& newName) {
    while (true) {
        // The record is built anew in each round: after a refusal the path line shows the last
        // target again and the name line is blank. Zero initialisation supplies the NUL, since
        // copy() writes none.
        TCopyRecord record{};
        ShownName(target).copy(record.path, sizeof record.path - 1);
        if (tv::TProgram::application->ExecuteDialog(std::make_unique<TCopyDialog>(), &record) != tv::cmOK) {
            return false;
        }
        newName = platform::UpStr(record.name);
        target = TargetDirectory(TypedPath(record.path, target));
        // The checks use the expanded directory, while target keeps the unexpanded form for the
        // next round and for the caller, who expands it again.
        const std::string dir = ExpandDirectory(target) + "/";
        if (const auto error = ProbeWritable(dir)) {
            ProbeNotice(*error);
            continue;
        }
        // An empty name is not refused here: the function gives true, and CopyFile then ends
        // without copying.
        if (!newName.empty() && SetNameTaken(dir, newName)) {
            screen::SameNameNotice();
            continue;
        }
        return true;
    }
}

// The size of the set's kDat member, or 0 when FindMember finds none, so that no missing file is
// opened.
uint64_t DatSize(const std::string& dir, const std::string& name) {
    const auto dat = FindMember(dir, name, kDat);
    return dat ? platform::TFile(*dat, platform::TFile::TMode::Read).Size() : 0;
}

void CopyInto(const std::string& sourceDir, const std::string& source, const std::string& dir,
              const std::string& newName) {
    if (!RoomFor(dir, DatSize(sourceDir, source))) {
        screen::DiskFullNotice();
        return;
    }
    // The failure is kept outside the block so that the work window is gone before the notice
    // about it appears.
    std::optional<TCopyFailure> failure;
    {
        const screen::TWorkWindow window(
            {screen::CentredAcross(44, 7, 6), "Kopieren"_cp, tv::TRect(1, 2, 43, 6),
             tv::Centred("Bitte haben Sie Geduld."_cp) + "\r\r"_cp + tv::Centred("Die Datei wird kopiert."_cp)});
        failure = CopySet(sourceDir, source, dir, newName);
    }
    // Runs after a failed copy as well as after a complete one.
    RefreshDiskFree();
    if (failure) CopyFailedNotice(*failure);
}

}  // namespace

void RenameFile() {
    const auto choice = ChooseFromDataPath("Datei umbenennen"_cp, hcRenameFile);
    if (!choice) return;
    // Declared outside the if, so the lock object lives until the command returns, past
    // EndFileCommand.
    TSetLock lock;
    if (choice->Chosen() && LockedForCommand(lock, BrowsePath(), choice->name)) {
        const std::string dir = BrowsePath();
        EnterConfirms = true;
        std::string newName;
        uint16_t result = tv::cmCancel;
        // Asks again only while a name was confirmed that is already taken. Cancelling or an empty
        // name leaves the loop, and the test below then skips the rename.
        while ((result = AskNewName(choice->name, newName)) == tv::cmOK && !newName.empty() &&
               SetNameTaken(dir, newName)) {
            screen::SameNameNotice();
        }
        if (result == tv::cmOK && !newName.empty() &&
            screen::AskYesNo(screen::DeskRect(7, 5, 66, 8),
                             tv::Centred("Soll die Datei '"_cp + tv::TCpText::FromBytes(ShownSetName(choice->name)) +
                                         "' in '"_cp + tv::TCpText::FromBytes(newName) + "' umbenannt werden?"_cp),
                             tv::bfNormal, tv::hcNoContext)) {
            // The new name gets a lock of its own, so both names are locked while RenameSet works.
            TSetLock renamed;
            if (LockedForCommand(renamed, dir, newName)) {
                RenameSet(dir, choice->name, newName);
                if (IsOpenFile(dir, choice->name)) {
                    // SavedFile has held the open file's description since BuildFileList, so the
                    // new name goes there before EndFileCommand calls RestoreFileContext. The lock
                    // on the new name is stored in State because the local one ends with this
                    // block.
                    State.SavedFile.FileName = newName;
                    State.OpenFileLock = renamed;
                }
            }
        }
    }
    EndFileCommand();
}

void DeleteFile() {
    const auto choice = ChooseFromDataPath("Datei löschen"_cp, hcDeleteFile);
    if (!choice) return;
    bool openDeleted = false;
    TSetLock lock;
    if (choice->Chosen() && LockedForCommand(lock, BrowsePath(), choice->name)) {
        const std::string& name = choice->name;
        WarnIfSoundOn();
        bool erase = screen::AskYesNo(screen::DeskRect(10, 6, 60, 7),
                                      tv::Centred("Möchten Sie die Datei '"_cp) +
                                          tv::TCpText::FromBytes(ShownSetName(name)) + "' wirklich löschen?"_cp,
                                      tv::bfDefault, tv::hcNoContext);
        // The open file needs a second yes. That answer replaces the first, so a no here leaves
        // both erase and openDeleted false.
        if (erase && IsOpenFile(BrowsePath(), name)) {
            erase = screen::AskYesNo(
                screen::DeskRect(15, 5, 50, 8),
                tv::Centred("'"_cp + tv::TCpText::FromBytes(ShownSetName(name)) + "' ist die geöffnete Datei!"_cp) +
                    "\r"_cp + tv::Centred("Soll sie trotzdem gelöscht werden?"_cp),
                tv::bfDefault, tv::hcNoContext);
            openDeleted = erase;
        }
        if (erase) EraseSet(BrowsePath(), name);
    }
    // Has to come before EndFileCommand: otherwise SavedFile would still describe the deleted file
    // when RestoreFileContext runs.
    if (openDeleted) {
        DropOpenFile();
        State.SavedFile = {};
    }
    EndFileCommand();
}

void CopyFile() {
    // The proposed target is the data path, even when the source is then chosen in another
    // directory.
    std::string target = State.DataPath;
    const auto choice = ChooseFromDataPath("Welche Datei wird kopiert?"_cp, hcCopyFile);
    if (!choice) return;
    TSetLock source;
    if (choice->Chosen() && LockedForCommand(source, BrowsePath(), choice->name)) {
        const std::string sourceDir = BrowsePath();
        EnterConfirms = true;
        std::string newName;
        TSetLock copy;
        // The order of the conditions matters: AskCopyTarget fills target and newName, which the
        // lock on the copy then uses. The lock on the source is already held at this point.
        if (AskCopyTarget(target, newName) && !newName.empty() &&
            LockedForCommand(copy, ExpandDirectory(target) + "/", newName)) {
            CopyInto(sourceDir, choice->name, ExpandDirectory(target) + "/", newName);
        }
    }
    EndFileCommand();
}

}  // namespace store

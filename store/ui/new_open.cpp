/*
 * Creates and opens vocabulary sets from dialogs, and shows the notices for what can go wrong. For
 * a new set the dialog itself validates, locks and writes the files before it ends with cmOK;
 * NewFile then takes the lock again to make the set the current one. OpenFile lets the user choose
 * a set and passes it to OpenVocabFile, which accepts it only if its files match its description.
 * Both paths move the set's lock into State.OpenFileLock, beside State.CurrentFile and
 * State.HasContext, so that the set stays locked after the command returns.
 */
#include <cstring>
#include <memory>
#include <string>

#include "help/helpcontexts.h"
#include "platform/paths.h"
#include "platform/strings.h"
#include "screen/commands.h"
#include "screen/dialog_fields.h"
#include "screen/message.h"
#include "screen/shell.h"
#include "settings/profile.h"
#include "store/file_list.h"
#include "store/file_set.h"
#include "store/set_lock.h"
#include "store/ui/file_commands.h"
#include "store/ui/file_list.h"
#include "store/ui/input_lines.h"
#include "store/ui/languages.h"
#include "store/ui/sound.h"
#include "store/ui/timed_notice.h"
#include "store/vocab_files.h"
#include "tv/controls/button.h"
#include "tv/cp437.h"
#include "tv/lists/scrollbar.h"
#include "tv/program.h"

namespace store {

using tv::operator""_cp;

namespace {

// Width of the value column in the summary: the labels take 10 characters, and 10 + 21 gives the
// 31 of the rule.
constexpr size_t kAligned = 21;

// The new-file dialog's data: name, language, the language list and the maximal length.
struct TNewFileRecord {
    // The fields stand in the order in which TNewFileDialog inserts the controls that carry data;
    // a change to one order needs the same change to the other. Each text has room for its line's
    // limit and a closing zero.
    char name[9];
    char language[21];
    unsigned char list[sizeof(tv::TListBoxRec)];  // a tv::TListBoxRec, byte for byte
    char max[3];
};

// The typed maximal length as a number; -1 when it is none.
int TermLengthOf(const std::string& text) {
    // Only the empty text gives -1. std::stoi throws when no number can be read, so a text that is
    // not empty has to hold digits.
    if (text.empty()) return -1;
    return std::stoi(text);
}

tv::TCpText NewFileSummary(const std::string& name, const std::string& language, const std::string& max) {
    // The rule is built from code page 437 bytes, one byte for each column, which is why padding
    // by length lines the values up.
    const tv::TCpText rule = tv::TCpText::FromBytes(std::string(31, '\xC4'));
    const auto padded = [](const std::string& value) {
        return tv::TCpText::FromBytes(platform::PadStr(value, kAligned, true));
    };
    return rule + "\rDateiname:"_cp + padded(name) + "\r\rSprache:  "_cp + padded(language) + "\r\rLänge:    "_cp +
           padded(max) + "\r"_cp + tv::Centred(rule) + "\r"_cp + tv::Centred("Alles korrekt?"_cp);
}

// The Ok button sends cmCheckedOK instead of cmOK, so pressing it cannot end the dialog before
// Check has agreed. When the dialog does end with cmOK, the set is already on disk.
class TNewFileDialog : public tv::TDialog {
public:
    TNewFileDialog() : tv::TDialog(screen::CentredAcross(43, 11, 4), "Neue Datei anlegen"_cp) {
        helpCtx = hcNewFile;
        name_ = screen::InsertLabelled(*this, std::make_unique<TFileNameLine>(tv::TRect(3, 3, 13, 4), 8),
                                       tv::TRect(3, 2, 8, 3), "~N~ame"_cp);
        language_ = screen::InsertLabelled(*this, std::make_unique<TLanguageLine>(tv::TRect(15, 3, 32, 4), 20),
                                           tv::TRect(15, 2, 23, 3), "~S~prache"_cp);
        // The scroll bar is inserted before the list box because the box is given a pointer to it.
        auto* bar = Insert(std::make_unique<tv::TScrollBar>(tv::TRect(31, 4, 32, 7)));
        Insert(std::make_unique<TLanguageListBox>(tv::TRect(15, 4, 31, 7), bar));
        max_ = screen::InsertLabelled(*this, std::make_unique<TNumberLine>(tv::TRect(34, 3, 38, 4), 2),
                                      tv::TRect(34, 2, 39, 3), "~M~ax"_cp);
        Insert(std::make_unique<tv::TButton>(tv::TRect(9, 8, 19, 10), "~O~k"_cp, screen::cmCheckedOK, tv::bfDefault));
        Insert(std::make_unique<tv::TButton>(tv::TRect(22, 8, 33, 10), "Abbruch"_cp, tv::cmCancel, tv::bfNormal));
        name_->Select();
    }

    void HandleEvent(tv::TEvent& event) override {
        // The base class goes first and handles the controls; cmCheckedOK is then picked up here.
        // The cmOK posted after a successful Check comes back through this same call and closes
        // the dialog.
        tv::TDialog::HandleEvent(event);
        if (event.what == tv::evCommand && event.message.command == screen::cmCheckedOK) {
            ClearEvent(event);
            if (Check()) PutEvent(tv::TEvent::Command(tv::evCommand, tv::cmOK));
            else name_->Select();
        }
    }

private:
    // Validates and confirms the data and creates the file; false: the dialog stays open.
    bool Check() {
        // The lines are read directly, because the caller's record is filled only when the dialog
        // ends. With both empty, the missing name is reported first.
        if (name_->data.empty() || language_->data.empty()) {
            return Refuse(name_->data.empty() ? "Bitte geben Sie noch den Dateinamen ein."_cp
                                              : "Bitte eine Sprache auswählen."_cp);
        }
        const int termLength = TermLengthOf(max_->data);
        if (termLength < 0) return Refuse("Bitte die maximale Wortlänge eingeben."_cp);
        // This has to come before the length is narrowed to uint8_t for CreateVocabFile.
        if (termLength < kMinTermLength || termLength > kMaxTermLength) {
            return Refuse("Wortlänge bitte zwischen 5 und 99."_cp);
        }
        const std::string name = platform::UpStr(name_->data).substr(0, 8);
        std::string language = language_->data;
        // Changed before the summary is shown, so the user confirms the language that will be
        // stored: "Lateinisch" appears and is written as "Latein".
        if (platform::UpStr(language) == "LATEINISCH") language = "Latein";

        if (!screen::AskYesNo(screen::DeskRect(21, 3, 37, 14), NewFileSummary(name, language, max_->data), tv::bfNormal,
                              tv::hcNoContext))
            return false;
        // The lock covers the test for an existing set, its removal and the creation, so no other
        // program can take the name in between. It is let go when Check returns, which is why
        // NewFile has to lock again.
        TSetLock lock;
        if (!LockedForCommand(lock, State.DataPath, name)) return false;
        // Any member counts: a NAME.IDX left without its set would give the new one false lines.
        if (SetNameTaken(State.DataPath, name) && !Overwrite(name)) return false;
        CreateVocabFile(name, language, static_cast<uint8_t>(termLength));
        return true;
    }

    // Returns false in every case, so that Check can show a message and fail in one statement.
    bool Refuse(tv::TCpView text) {
        screen::MessageWindow(screen::DeskRect(7, 4, 50, 7), tv::Centred(text), screen::mfWarning | screen::mfOKButton,
                              tv::bfDefault, tv::hcNoContext);
        return false;
    }

    // Asks whether an existing set goes; when it does, no file is open any more.
    bool Overwrite(const std::string& name) {
        const tv::TCpText question =
            tv::Centred("Diese Datei existiert bereits."_cp) + "\r\r"_cp + tv::Centred("Soll überschrieben werden?"_cp);
        if (!screen::AskYesNo(screen::DeskRect(21, 7, 37, 9), question, tv::bfDefault, tv::hcNoContext)) return false;
        // The open file is dropped before anything is erased, since it may be the very set that is
        // being overwritten.
        DropOpenFile();
        screen::RedrawFileStatus();
        // The description is not erased here: CreateVocabFile writes a new one over it.
        for (std::string_view ext : {kDat, kIdx, kKon})
            if (const auto member = FindMember(State.DataPath, name, ext)) platform::EraseFile(*member);
        return true;
    }

    // Borrowed pointers; the dialog owns the lines it was given by the inserts.
    TFileNameLine* name_;
    TLanguageLine* language_;
    TNumberLine* max_;
};

void DataPathMissingNotice() {
    WarnIfSoundOn();
    screen::MessageWindow(
        screen::DeskRect(15, 6, 50, 8),
        tv::Centred("Der im Menüpunkt 'Systemeinstellungen' angegebene Datenpfad existiert nicht."_cp),
        screen::mfWarning | screen::mfOKButton, tv::bfDefault, tv::hcNoContext);
}

}  // namespace

void DamagedFileNotice() {
    WarnIfSoundOn();
    screen::MessageWindow(screen::DeskRect(12, 6, 56, 8),
                          tv::Centred("Die angegebene Datei ist beschädigt!"_cp) + "\r"_cp +
                              tv::Centred("Bitte wenden Sie sich an die Anwenderhotline."_cp),
                          screen::mfInformation | screen::mfOKButton, tv::bfNormal, tv::hcNoContext);
}

// Operations other than reading and opening are worded as a failure to write.
void FileFailureNotice(const platform::TRunError& failure) {
    const platform::TFileOp operation = failure.Operation();
    const tv::TCpView verb = operation == platform::TFileOp::Read   ? " lässt sich nicht lesen:"_cp
                             : operation == platform::TFileOp::Open ? " lässt sich nicht öffnen:"_cp
                                                                    : " lässt sich nicht schreiben:"_cp;
    // A file of the data path is known by its name.
    const std::string path = ShownFilePath(failure.Path());
    // A file in the data path appears as its bare name, a file anywhere else with its full path.
    const std::string shown =
        platform::DirectoryOf(path) == State.DataPath ? std::string(platform::NameOf(path)) : path;
    WarnIfSoundOn();
    screen::MessageWindow(screen::DeskRect(10, 6, 60, 9),
                          tv::Centred("Die Datei "_cp + tv::TCpText::FromUtf8(shown) + verb) + "\r"_cp +
                              tv::Centred(tv::TCpText::FromUtf8(platform::CauseText(failure.Error()))),
                          screen::mfError | screen::mfOKButton, tv::bfDefault, tv::hcNoContext);
}

void SetInUseNotice() {
    screen::MessageWindow(screen::DeskRect(12, 6, 56, 8), tv::Centred(SetInUseText()),
                          screen::mfInformation | screen::mfOKButton, tv::bfDefault, tv::hcNoContext);
}

// The lock is left in the caller's variable, so it lasts as long as the caller's scope. On false
// the user has already been told, and the caller just returns.
bool LockedForCommand(TSetLock& lock, const std::string& dir, const std::string& name) {
    lock = TSetLock(dir, name);
    if (!lock.Held()) SetInUseNotice();
    return lock.Held();
}

void OpenRefusedNotice(TOpenResult result) {
    if (result == TOpenResult::InUse) SetInUseNotice();
    else DamagedFileNotice();
}

// Makes the set in State.DataPath the current file, or leaves the previous one current when it is
// in use or damaged. It shows no notice itself; OpenRefusedNotice turns the result into one.
TOpenResult OpenVocabFile(const std::string& name) {
    TSetLock lock(State.DataPath, name);
    if (!lock.Held()) return TOpenResult::InUse;
    // ReadVocabInfo fills State.CurrentFile directly, so the old contents are kept for the case
    // that the set is refused.
    const TFileContext previous = State.CurrentFile;
    State.CurrentFile.FileName = name;
    try {
        ReadVocabInfo(name);
        if (SetMatchesDescription(State.DataPath, name, State.CurrentFile)) {
            // Looking for the index alone is enough: SetMatchesDescription has just made sure that
            // index and context file are either both there or both absent.
            State.HasContext = FileExists(State.DataPath + name + ".IDX");
            // Moved only after success; on the other paths the local lock is let go on return.
            State.OpenFileLock = std::move(lock);
            return TOpenResult::Opened;
        }
    } catch (const TDamagedFile&) {}
    // Reached both when the sizes do not match and when the description could not be understood.
    State.CurrentFile = previous;
    return TOpenResult::Damaged;
}

void NewFile() {
    if (!DirectoryExists(State.DataPath)) {
        DataPathMissingNotice();
        return;
    }
    // Declared here so that it lives past the dialog, which works on LanguageList through the
    // record.
    TLanguageListFill fill(NewFileLanguages(settings::State.Profile.MotherTongue));
    EnterConfirms = false;
    TNewFileRecord record{};
    const tv::TListBoxRec list{&LanguageList, 0};
    // Copied as bytes because list starts at offset 30 of the record (9 + 21), where a
    // tv::TListBoxRec need not be aligned.
    std::memcpy(record.list, &list, sizeof list);
    // The maximal length starts as "30"; the third byte is still zero and ends the text.
    record.max[0] = '3';
    record.max[1] = '0';
    const uint16_t result = tv::TProgram::application->ExecuteDialog(std::make_unique<TNewFileDialog>(), &record);
    // Brought to the same upper-case form that Check used for the files, so that the lock and the
    // reading below find them.
    const std::string name = platform::UpStr(platform::TrimRight(record.name));
    if (result != tv::cmOK || name.empty()) return;
    const tv::TCpText question = tv::Centred("Soll '"_cp + tv::TCpText::FromBytes(name) + "' geöffnet werden?"_cp);
    // A "no" leaves the new set on disk and the current file as it was.
    if (!screen::AskYesNo(screen::DeskRect(20, 6, 40, 7), question, tv::bfNormal, tv::hcNoContext)) return;
    TSetLock lock;
    if (!LockedForCommand(lock, State.DataPath, name)) return;
    State.CurrentFile.FileName = name;
    ReadVocabInfo(name);
    // CreateVocabFile writes only a description and an empty data file, so a new set has no
    // context.
    State.HasContext = false;
    State.OpenFileLock = std::move(lock);
    screen::RedrawFileStatus();
}

void OpenFile() {
    State.BrowseDir = State.DataPath;
    int count = 0;
    if (!BuildFileList(count)) return;
    const TFileChoice choice = ChooseFile("Datei öffnen"_cp, hcOpenFile);
    EmptyFileList();
    if (!choice.Chosen()) {
        RestoreFileContext();
        return;
    }
    const std::string previousPath = State.DataPath;
    // Has to be set before the call, as OpenVocabFile looks for the set in State.DataPath.
    State.DataPath = BrowsePath();
    if (const TOpenResult result = OpenVocabFile(choice.name); result != TOpenResult::Opened) {
        OpenRefusedNotice(result);
        // OpenVocabFile has put back only CurrentFile; the path was changed here and is put back
        // here.
        State.DataPath = previousPath;
        RestoreFileContext();
        return;
    }
    RefreshDiskFree();
    screen::RedrawFileStatus();
    RunTimedNotice(MakeTimedNotice(
        tv::Centred("Die Datei '"_cp + tv::TCpText::FromBytes(ShownSetName(choice.name)) + "' wurde geöffnet."_cp)));
}

}  // namespace store

/*
 * Runs the system settings dialog and carries a confirmed result into the profile. SystemSettings
 * copies State.Profile into a packed record, hands it to the dialog and gets it back filled when
 * the dialog ends with cmOK. The OK button sends cmCheckedOK, which leads to Validate; that
 * corrects the controls and posts cmOK once its checks have passed. Apply then updates State,
 * moves the store to a changed data path and writes PROFIL.LXM if asked. The checks already change
 * State.TimeLoop and store::State.DataPath, so SystemSettings keeps the old values for any other
 * ending.
 */
#include "settings/ui/system_settings.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "help/helpcontexts.h"
#include "platform/printer_port.h"
#include "platform/strings.h"
#include "screen/commands.h"
#include "screen/dialog_fields.h"
#include "screen/message.h"
#include "screen/shell.h"
#include "settings/checks.h"
#include "settings/languages.h"
#include "settings/profile.h"
#include "store/file_list.h"
#include "store/file_set.h"
#include "store/ui/input_lines.h"
#include "store/ui/languages.h"
#include "tv/controls/button.h"
#include "tv/controls/cluster.h"
#include "tv/controls/statictext.h"
#include "tv/cp437.h"
#include "tv/dialog.h"
#include "tv/lists/listbox.h"
#include "tv/lists/scrollbar.h"
#include "tv/program.h"

namespace settings {

using tv::operator""_cp;

namespace {

// The same 20 characters as the mother-tongue field of PROFIL.LXM; a longer line would accept text
// the file cannot keep. The time loop's 3 and the separators' 1 below match their fields in the
// same way.
constexpr int kMotherTongueLength = 20;
// Linux paths are longer than DOS's; what PROFIL.LXM cannot hold is refused when saving.
constexpr int kPathLength = 255;
constexpr int kTimeLoopLength = 3;
constexpr int kSeparatorLength = 1;
constexpr std::string_view kMotherTongueDefault = "Deutsch";
constexpr std::string_view kSwissGerman = "Deutsch (CH)";
constexpr std::string_view kSynonymDefault = ",";
constexpr std::string_view kAlternativeDefault = ";";

// The dialog's data: its controls' data in insertion order.
#pragma pack(push, 1)
struct TSettingsRecord {
    char MotherTongue[kMotherTongueLength + 1];
    tv::TListBoxRec LanguageChoice;
    uint16_t PrinterPort;
    uint16_t DialogLanguage;
    uint16_t Environment;
    char DataPath[kPathLength + 1];
    char TimeLoopText[kTimeLoopLength + 1];
    char SynonymSeparator[kSeparatorLength + 1];
    char AlternativeSeparator[kSeparatorLength + 1];
    uint16_t SaveProfile;
};
#pragma pack(pop)

using screen::ClusterItems;
using screen::InsertLabelled;
using screen::PutText;
using screen::Text;

std::vector<std::string> MotherTongueList() {
    std::vector<std::string> names;
    for (std::string_view name : MotherTongueNames()) names.emplace_back(name);
    return names;
}

// The mother tongue comes separately because the profile holds plain "Deutsch" for a Swiss user
// too; the caller passes "Deutsch (CH)" in that case.
TSettingsRecord RecordOf(const TProfile& profile, const std::string& motherTongue) {
    TSettingsRecord record{};
    PutText(record.MotherTongue, motherTongue);
    record.LanguageChoice = {&store::LanguageList, profile.LanguageChoice};
    record.PrinterPort = profile.PrinterPort;
    record.DialogLanguage = profile.DialogLanguage;
    record.Environment = profile.Environment;
    PutText(record.DataPath, store::ShownName(profile.ProfileDataPath));
    PutText(record.TimeLoopText, profile.TimeLoopText);
    PutText(record.SynonymSeparator, profile.SynonymSeparator);
    PutText(record.AlternativeSeparator, profile.AlternativeSeparator);
    // The save box opens unticked whatever the profile holds, so writing the file has to be chosen
    // anew each time.
    record.SaveProfile = 0;
    return record;
}

void Notice(const tv::TRect& bounds, tv::TCpView text, uint16_t options) {
    screen::MessageWindow(bounds, text, options | screen::mfOKButton, tv::bfDefault, tv::hcNoContext);
}

// Works on the caller's acceptedPath through a reference: the dialog object is given away to
// ExecuteDialog, and the caller still needs the path afterwards. The string must therefore outlive
// the dialog.
class TSystemSettingsDialog : public tv::TDialog {
public:
    // accepted: the data path the dialog has last accepted, as the user wrote it (UTF-8).
    explicit TSystemSettingsDialog(std::string& accepted);
    void HandleEvent(tv::TEvent& event) override;

private:
    void Validate(tv::TEvent& event);
    bool CheckDataPath(TSettingsRecord& record);
    void ShowPath(const std::string& path);

    store::TLanguageLine* motherTongue_ = nullptr;
    tv::TRadioButtons* port_ = nullptr;
    tv::TRadioButtons* dialogLanguage_ = nullptr;
    store::TPathLine* dataPath_ = nullptr;
    TDecimalLine* timeLoop_ = nullptr;
    TSeparatorLine* synonym_ = nullptr;
    TSeparatorLine* alternative_ = nullptr;
    tv::TButton* ok_ = nullptr;
    // The data path last accepted, as the user wrote it; put back when a typed one is refused.
    // The line shows it in the code page.
    std::string& acceptedPath_;
};

// The order of the Insert calls is part of the data format, since TSettingsRecord lists its
// members in the same order. A control with data added, removed or moved here needs the same
// change there, or the fields behind it are read from the wrong bytes.
TSystemSettingsDialog::TSystemSettingsDialog(std::string& accepted)
    : TDialog(screen::DeskRect(7, 0, 66, 20), "Systemeinstellungen"_cp), acceptedPath_(accepted) {
    using tv::TRect;
    helpCtx = hcSystemSettings;
    motherTongue_ =
        InsertLabelled(*this, std::make_unique<store::TLanguageLine>(TRect(4, 3, 22, 4), kMotherTongueLength),
                       TRect(4, 2, 18, 3), "~M~uttersprache"_cp);
    auto* bar = Insert(std::make_unique<tv::TScrollBar>(TRect(21, 4, 22, 7)));
    Insert(std::make_unique<store::TLanguageListBox>(TRect(4, 4, 21, 7), bar));
    port_ =
        InsertLabelled(*this,
                       std::make_unique<tv::TRadioButtons>(
                           TRect(25, 3, 39, 7), ClusterItems({"LPT ~1~"_cp, "LPT ~2~"_cp, "LPT ~3~"_cp, "LPT ~4~"_cp})),
                       TRect(25, 2, 39, 3), "Dru~c~kerport"_cp);
    dialogLanguage_ =
        InsertLabelled(*this,
                       std::make_unique<tv::TRadioButtons>(
                           TRect(42, 3, 62, 7),
                           ClusterItems({"~D~eutsch"_cp, "~E~nglisch"_cp, "~F~ranzösisch"_cp, "~I~talienisch"_cp})),
                       TRect(43, 2, 63, 3), "Dialogsp~r~ache"_cp);
    auto* environment = InsertLabelled(
        *this,
        std::make_unique<tv::TCheckBoxes>(TRect(4, 9, 22, 12),
                                          ClusterItems({"~T~oneffekte"_cp, "I~n~fo-Fenster"_cp, "~S~tartmenü"_cp})),
        TRect(4, 8, 14, 9), "~U~mgebung"_cp);
    dataPath_ = InsertLabelled(*this, std::make_unique<store::TPathLine>(TRect(25, 9, 62, 10), kPathLength),
                               TRect(25, 8, 36, 9), "D~a~tenpfad:"_cp);
    timeLoop_ = InsertLabelled(*this, std::make_unique<TDecimalLine>(TRect(40, 11, 45, 12), kTimeLoopLength),
                               TRect(25, 11, 39, 12), "~Z~eitschleife:"_cp);
    Insert(std::make_unique<tv::TStaticText>(TRect(46, 11, 55, 12), "Sekunden"_cp));
    synonym_ = InsertLabelled(*this, std::make_unique<TSeparatorLine>(TRect(27, 13, 30, 14), kSeparatorLength),
                              TRect(3, 13, 26, 14), "Trennzeichen S~y~nonyme:"_cp);
    alternative_ = InsertLabelled(*this, std::make_unique<TSeparatorLine>(TRect(59, 13, 62, 14), kSeparatorLength),
                                  TRect(31, 13, 58, 14), "Trennzeichen Alternati~v~en:"_cp);
    auto* save = Insert(
        std::make_unique<tv::TCheckBoxes>(TRect(16, 15, 51, 16), ClusterItems({"Systemeinstellungen s~p~eichern"_cp})));
    // Sends cmCheckedOK instead of cmOK, because TDialog would end on cmOK before Validate had
    // looked at the fields.
    ok_ = Insert(std::make_unique<tv::TButton>(TRect(20, 17, 30, 19), "~O~k"_cp, screen::cmCheckedOK, tv::bfNormal));
    Insert(std::make_unique<tv::TButton>(TRect(34, 17, 45, 19), "Abbruch"_cp, tv::cmCancel, tv::bfNormal));
    for (tv::TCluster* cluster : std::initializer_list<tv::TCluster*>{port_, dialogLanguage_, environment, save})
        cluster->helpCtx = hcSystemSettings;
    motherTongue_->Select();
}

void TSystemSettingsDialog::HandleEvent(tv::TEvent& event) {
    // Enter is taken before TDialog sees it and only moves the selection, so it does not confirm
    // from an input line. On the OK button it goes through as usual.
    if (event.what == tv::evKeyDown && event.keyDown.keyCode == tv::kbEnter && Current() != ok_) {
        ClearEvent(event);
        SelectNext(true);
        return;
    }
    // Noted before the base class runs, as the event may be cleared by the time it returns.
    const bool altO = event.what == tv::evKeyDown && event.keyDown.keyCode == tv::kbAltO;
    TDialog::HandleEvent(event);
    if (altO) ok_->Select();  // the button has already been pressed
    if (event.what == tv::evCommand && event.message.command == screen::cmCheckedOK) Validate(event);
}

// Changes the input line alone; a record already read from the controls has to be updated by the
// caller.
void TSystemSettingsDialog::ShowPath(const std::string& path) {
    dataPath_->SetText(store::ShownName(path));
    dataPath_->DrawView();
}

// The typed path with "/" behind it, accepted when it names a directory and, when the
// settings are to be saved, fits PROFIL.LXM.
bool TSystemSettingsDialog::CheckDataPath(TSettingsRecord& record) {
    // "~/words" becomes "~/words/" here. The "~" stays in the text the user sees, and is expanded
    // only for the test on disk and for the store.
    const std::string path = TypedDataPath(store::TypedPath(Text(record.DataPath), acceptedPath_), kPathLength);
    if (!DataPathExists(path)) {
        // The last accepted path returns to both the line and the record, so pressing OK again
        // works with a path that was accepted before.
        ShowPath(acceptedPath_);
        PutText(record.DataPath, store::ShownName(acceptedPath_));
        if (State.SoundOn) screen::WarningSound();
        Notice(screen::DeskRect(15, 12, 62, 8),
               tv::Centred("Der angegebene Datenpfad existiert nicht. Das Programm kann nur auf bereits vorhandene "_cp
                           "Pfade zugreifen."_cp),
               screen::mfWarning);
        return false;
    }
    ShowPath(path);
    PutText(record.DataPath, store::ShownName(path));
    // Accepted before the length is checked: a path too long for the file can still be used for
    // this run, if the user unticks the save box and presses OK again.
    acceptedPath_ = path;
    store::State.DataPath = ExpandHome(path);
    // StoredDataPath first tries the "~/..." form, so a path of more than 50 bytes under the home
    // directory may still pass.
    if ((record.SaveProfile & 1) && !StoredDataPath(path)) {
        Notice(screen::DeskRect(13, 8, 56, 8),
               tv::Centred("Der Datenpfad ist zu lang zum Speichern: PROFIL.LXM faßt höchstens 50 Zeichen."_cp),
               screen::mfInformation);
        return false;
    }
    return true;
}

// Goes through the checks in turn and stops testing at the first failure, so one press of OK
// brings at most one notice. The record is a local copy: a correction counts only once it is set
// in the control as well, from where the caller's record is filled when the dialog ends.
void TSystemSettingsDialog::Validate(tv::TEvent& event) {
    TSettingsRecord record{};
    GetData(&record);
    bool valid = CheckDataPath(record);
    if (valid && record.DialogLanguage != 0) {
        valid = false;
        Notice(screen::DeskRect(19, 8, 50, 9),
               tv::Centred("Alternative Dialogsprachen werden erst in einer Folgeversion verfügbar sein."_cp) +
                   "\r"_cp + tv::Centred("Leider, leider..."_cp),
               screen::mfInformation);
        // Back to "Deutsch", the one accepted entry, so the next OK does not fail on the same
        // choice.
        record.DialogLanguage = 0;
        dialogLanguage_->SetData(&record.DialogLanguage);
    }
    // Without any port there is none to choose, and the choice stays as it is.
    const int ports = platform::ParallelPorts();
    // PrinterPort counts from 0. With two ports, LPT2 is 1 and passes (2 < 2 is false), while LPT3
    // is 2 and is refused (2 < 3), which puts the choice back to LPT1.
    if (valid && ports > 0 && ports < record.PrinterPort + 1) {
        valid = false;
        Notice(screen::DeskRect(19, 8, 50, 7), tv::Centred("Ihr System verfügt nicht über diesen Port."_cp),
               screen::mfInformation);
        record.PrinterPort = 0;
        port_->SetData(&record.PrinterPort);
    }
    // Two empty fields count as identical too.
    if (valid && Text(record.AlternativeSeparator) == Text(record.SynonymSeparator)) {
        valid = false;
        Notice(screen::DeskRect(13, 4, 56, 7), tv::Centred("Die Trennzeichen dürfen nicht identisch sein!"_cp),
               screen::mfInformation);
        // Both lines are reset, not just one, because "," and ";" are sure to differ whatever was
        // typed.
        synonym_->SetText(kSynonymDefault);
        alternative_->SetText(kAlternativeDefault);
        synonym_->DrawView();
        alternative_->DrawView();
    }
    // Done even when a check above has failed, so the line shows the normal form after every OK:
    // "12" turns into "9.9" and "5" into "5.0". State.TimeLoop changes with it, before the dialog
    // is confirmed.
    const TTimeLoop loop = NormalTimeLoop(Text(record.TimeLoopText));
    State.TimeLoop = loop.Seconds;
    timeLoop_->SetText(loop.Text);
    timeLoop_->DrawView();
    ClearEvent(event);
    // The one place that posts cmOK. After a failed check the dialog simply stays open with the
    // corrected fields.
    if (valid) PutEvent(tv::TEvent::Command(tv::evCommand, tv::cmOK));
}

// The confirmed record and the data path it accepted into the profile, and what follows.
void Apply(const TSettingsRecord& record, const std::string& acceptedPath, const std::string& pathBefore) {
    TProfile& profile = State.Profile;
    profile.MotherTongue = platform::TrimRight(Text(record.MotherTongue));
    if (profile.MotherTongue.empty()) profile.MotherTongue = kMotherTongueDefault;
    profile.LanguageChoice = record.LanguageChoice.selection;
    profile.PrinterPort = record.PrinterPort;
    profile.DialogLanguage = record.DialogLanguage;
    profile.Environment = record.Environment;
    // Taken from acceptedPath and not from the record, whose text is in the screen's code page and
    // not the UTF-8 the user's path is kept in.
    profile.ProfileDataPath = acceptedPath;
    profile.TimeLoopText = Text(record.TimeLoopText);  // as the check left it
    profile.SynonymSeparator = Text(record.SynonymSeparator);
    profile.AlternativeSeparator = Text(record.AlternativeSeparator);
    profile.SaveProfile = record.SaveProfile;
    // Compared with "~" expanded, so a change from "~/words/" to the full path of the same
    // directory leaves the open file alone.
    if (ExpandHome(profile.ProfileDataPath) != ExpandHome(pathBefore)) {
        State.DataPath = ExpandHome(profile.ProfileDataPath);
        store::UseDataPath(State.DataPath);
        store::DropOpenFile();
        // Drawn last, when the new path is set and the old file is dropped, so the panel shows the
        // state after both.
        screen::RedrawFileStatus();
    }
    State.SoundOn = (profile.Environment & envSound) != 0;
    if (profile.SaveProfile & 1) {
        // The colour dialog changes only State.CurrentPalette; its choice enters the profile here,
        // when the settings are saved.
        profile.PaletteNo = State.CurrentPalette;
        // The profile in memory may take the short "~/..." form too. State.DataPath is already
        // expanded and is not affected.
        profile.ProfileDataPath = *StoredDataPath(profile.ProfileDataPath);  // the check made sure it fits
        WriteProfile();
    }
}

}  // namespace

// Looks at one character at a time, so "1.." can be typed; NormalTimeLoop later finds that it is
// no number and gives "2.0".
bool TDecimalLine::AcceptsChar(uint8_t ch) const { return IsDecimalChar(ch); }

bool TSeparatorLine::AcceptsChar(uint8_t ch) const { return IsSeparatorChar(ch); }

void SystemSettings() {
    store::EnterConfirms = false;
    // Taken before the dialog opens, as its checks may overwrite the time loop and the store's
    // path. pathBefore also lets Apply see whether the directory changed.
    const std::string pathBefore = State.Profile.ProfileDataPath;
    const double timeLoopBefore = State.TimeLoop;
    const std::string dataPathBefore = store::State.DataPath;
    store::TLanguageListFill languages(MotherTongueList());
    TSettingsRecord record =
        RecordOf(State.Profile, State.SwissGerman ? std::string(kSwissGerman) : State.Profile.MotherTongue);
    std::string acceptedPath = pathBefore;
    const uint16_t result =
        tv::TProgram::application->ExecuteDialog(std::make_unique<TSystemSettingsDialog>(acceptedPath), &record);
    if (result != tv::cmOK) {
        // What a refused OK had already taken goes back.
        State.TimeLoop = timeLoopBefore;
        store::State.DataPath = dataPathBefore;
        return;
    }
    Apply(record, acceptedPath, pathBefore);
    // Has to follow Apply, which may write the file: the full "Deutsch (CH)" must be saved, since
    // loading derives SwissGerman from it. Only then is the name in memory cut to "Deutsch". Upper
    // and lower case do not matter in the comparison.
    State.SwissGerman = platform::UpStr(State.Profile.MotherTongue) == platform::UpStr(kSwissGerman);
    if (State.SwissGerman) State.Profile.MotherTongue = kMotherTongueDefault;
}

}  // namespace settings

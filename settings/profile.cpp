#include "settings/profile.h"

#include <charconv>
#include <cmath>

#include "platform/paths.h"
#include "platform/record_fields.h"
#include "platform/settings_dir.h"
#include "platform/strings.h"
#include "settings/checks.h"
#include "store/file_set.h"

namespace settings {

TSettings State;

namespace {

// Offsets in the record.
constexpr size_t kMotherTongue = 0;
constexpr size_t kLanguageChoice = 25;  // behind the 4-byte list reference at 21
constexpr size_t kPrinterPort = 27;
constexpr size_t kDialogLanguage = 29;
constexpr size_t kEnvironment = 31;
constexpr size_t kDataPath = 33;
constexpr size_t kTimeLoop = 84;
constexpr size_t kSynonymSeparator = 88;
constexpr size_t kAlternativeSeparator = 90;
constexpr size_t kSaveProfile = 92;
constexpr size_t kPaletteNo = 94;

}  // namespace

// "inf" and "nan" are no numbers, although they fit the three characters.
double TimeLoopSeconds(std::string_view text) {
    const std::string trimmed = platform::TrimLeft(text);
    double seconds = 0;
    const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), seconds);
    if (error != std::errc() || end != trimmed.data() + trimmed.size() || !std::isfinite(seconds)) {
        return TSettings().TimeLoop;
    }
    return seconds;
}

namespace {

void DeriveSettings() {
    TProfile& profile = State.Profile;
    profile.MotherTongue = platform::TrimRight(profile.MotherTongue);
    State.SwissGerman = platform::UpStr(profile.MotherTongue) == "DEUTSCH (CH)";
    if (State.SwissGerman) {
        profile.MotherTongue = "Deutsch";
    }
    profile.ProfileDataPath = platform::TrimRight(profile.ProfileDataPath);
    // A path that is no directory here (one from a DOS disk, "C:\VOKABEL\") gives the
    // current directory for this run; the file keeps it until the user saves.
    if (!DataPathExists(profile.ProfileDataPath)) {
        profile.ProfileDataPath = platform::CurrentDirectory();
    }
    store::State.DataPath = ExpandHome(profile.ProfileDataPath);
    State.TimeLoop = TimeLoopSeconds(profile.TimeLoopText);
    State.SoundOn = (profile.Environment & envSound) != 0;
    RefreshDiskFree();
}

}  // namespace

std::string EncodeProfile(const TProfile& profile) {
    std::string record(kProfileSize, '\0');
    platform::PutCountedString(record, kMotherTongue, 20, profile.MotherTongue);
    platform::PutWord(record, kLanguageChoice, profile.LanguageChoice);
    platform::PutWord(record, kPrinterPort, profile.PrinterPort);
    platform::PutWord(record, kDialogLanguage, profile.DialogLanguage);
    platform::PutWord(record, kEnvironment, profile.Environment);
    platform::PutCountedString(record, kDataPath, 50, profile.ProfileDataPath);
    platform::PutCountedString(record, kTimeLoop, 3, profile.TimeLoopText);
    platform::PutCountedString(record, kSynonymSeparator, 1, profile.SynonymSeparator);
    platform::PutCountedString(record, kAlternativeSeparator, 1, profile.AlternativeSeparator);
    platform::PutWord(record, kSaveProfile, profile.SaveProfile);
    platform::PutWord(record, kPaletteNo, profile.PaletteNo);
    return record;
}

TProfile DecodeProfile(std::string_view record) {
    TProfile profile;
    profile.MotherTongue = platform::GetCountedString(record, kMotherTongue, 20);
    profile.LanguageChoice = platform::GetWord(record, kLanguageChoice);
    profile.PrinterPort = platform::GetWord(record, kPrinterPort);
    profile.DialogLanguage = platform::GetWord(record, kDialogLanguage);
    profile.Environment = platform::GetWord(record, kEnvironment);
    profile.ProfileDataPath = platform::GetCountedString(record, kDataPath, 50);
    profile.TimeLoopText = platform::GetCountedString(record, kTimeLoop, 3);
    profile.SynonymSeparator = platform::GetCountedString(record, kSynonymSeparator, 1);
    profile.AlternativeSeparator = platform::GetCountedString(record, kAlternativeSeparator, 1);
    profile.SaveProfile = platform::GetWord(record, kSaveProfile);
    profile.PaletteNo = platform::GetWord(record, kPaletteNo);
    return profile;
}

void LoadProfile() {
    store::State.DataPath.clear();
    const auto record = platform::LoadSettingsFile(kProfileFileName, kProfileSize, platform::TUnreadable::Fatal);
    State.Profile = record ? DecodeProfile(*record) : TProfile();
    State.ProfileFound = record.has_value();
    DeriveSettings();
}

void WriteProfile() { platform::SaveSettingsFile(kProfileFileName, EncodeProfile(State.Profile)); }

void RefreshDiskFree() { State.DiskFreeBytes = platform::FreeBytes(store::State.DataPath); }

}  // namespace settings

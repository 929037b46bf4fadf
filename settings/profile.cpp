#include "settings/profile.h"

#include <array>
#include <charconv>
#include <cmath>

#include "platform/paths.h"
#include "platform/record_fields.h"
#include "platform/settings_dir.h"
#include "platform/strings.h"
#include "settings/checks.h"

namespace settings {

TSettings State;

namespace {

using platform::MemberOf;
using platform::TextField;
using platform::WordField;

// PROFIL.LXM: the one description of the record. Bytes 21..24 held the mother-tongue list's
// reference in memory and are not kept.
constexpr std::array kProfileFields = {
    TextField<TProfile>(0, 20, MemberOf<&TProfile::MotherTongue>),
    WordField<TProfile>(25, MemberOf<&TProfile::LanguageChoice>),
    WordField<TProfile>(27, MemberOf<&TProfile::PrinterPort>),
    WordField<TProfile>(29, MemberOf<&TProfile::DialogLanguage>),
    WordField<TProfile>(31, MemberOf<&TProfile::Environment>),
    TextField<TProfile>(33, 50, MemberOf<&TProfile::ProfileDataPath>),
    TextField<TProfile>(84, 3, MemberOf<&TProfile::TimeLoopText>),
    TextField<TProfile>(88, 1, MemberOf<&TProfile::SynonymSeparator>),
    TextField<TProfile>(90, 1, MemberOf<&TProfile::AlternativeSeparator>),
    WordField<TProfile>(92, MemberOf<&TProfile::SaveProfile>),
    WordField<TProfile>(94, MemberOf<&TProfile::PaletteNo>),
};
static_assert(platform::FieldsFit(kProfileFields, kProfileSize));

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
    State.DataPath = ExpandHome(profile.ProfileDataPath);
    State.TimeLoop = TimeLoopSeconds(profile.TimeLoopText);
    State.SoundOn = (profile.Environment & envSound) != 0;
}

}  // namespace

std::string EncodeProfile(const TProfile& profile) {
    return platform::EncodeRecord(kProfileFields, kProfileSize, profile);
}

TProfile DecodeProfile(std::string_view record) { return platform::DecodeRecord(kProfileFields, record); }

void LoadProfile() {
    State.DataPath.clear();
    const auto record = platform::LoadSettingsFile(kProfileFileName, kProfileSize, platform::TUnreadable::Fatal);
    State.Profile = record ? DecodeProfile(*record) : TProfile();
    State.ProfileFound = record.has_value();
    DeriveSettings();
}

void WriteProfile() { platform::SaveSettingsFile(kProfileFileName, EncodeProfile(State.Profile)); }

}  // namespace settings

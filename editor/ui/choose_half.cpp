/*
 * Puts up a small dialog with one button for each half of the records and, on request, one for
 * both, and turns the pressed button into Editor.HalfChoice. The button texts come from the user's
 * profile and the open file, so a file's language has to be in the store's state before the call.
 */
#include "editor/ui/choose_half.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "editor/editor_state.h"
#include "platform/strings.h"
#include "screen/button_column.h"
#include "screen/message.h"
#include "settings/profile.h"
#include "store/file_set.h"
#include "tv/controls/button.h"
#include "tv/cp437.h"
#include "tv/dialog.h"
#include "tv/program.h"

namespace editor {

namespace {

using tv::operator""_cp;

constexpr int kWidth = 46;
constexpr int kTop = 4;

}  // namespace

bool ChooseHalf(tv::TCpView title, bool withBoth, uint16_t helpCtx) {
    // Set before the dialog runs, so a cancelled dialog leaves 1 here and not the earlier choice.
    Editor.HalfChoice = 1;
    // The third choice takes two rows, so without it the dialog and the cancel button below both
    // move up by two.
    const int height = withBoth ? 12 : 10;
    auto dialog = std::make_unique<screen::TButtonColumn>(screen::CentredAcross(kWidth, height, kTop), title);
    dialog->helpCtx = helpCtx;

    std::array<std::string, 3> captions = {"~1~ " + settings::State.Profile.MotherTongue,
                                           "~2~ " + store::State.CurrentFile.LanguageName,
                                           std::string("~3~ beiden"_cp)};
    // Captions of equal length keep the numbers in one column. The third one counts for the width
    // even when its button is left out.
    const size_t width = std::max({captions[0].size(), captions[1].size(), captions[2].size()});
    for (std::string& caption : captions) caption = platform::PadStr(caption, width, false);

    tv::TButton* first = dialog->AddChoice(tv::TRect(9, 2, 37, 4), tv::TCpText::FromBytes(captions[0]), tv::bfNormal);
    dialog->AddChoice(tv::TRect(9, 4, 37, 6), tv::TCpText::FromBytes(captions[1]), tv::bfNormal);
    if (withBoth) dialog->AddChoice(tv::TRect(9, 6, 37, 8), tv::TCpText::FromBytes(captions[2]), tv::bfNormal);
    const int cancelRow = withBoth ? 9 : 7;
    dialog->Insert(std::make_unique<tv::TButton>(tv::TRect(16, cancelRow, 29, cancelRow + 2), "Abbruch"_cp,
                                                 tv::cmCancel, tv::bfNormal));
    first->Select();
    if (tv::TProgram::application->ExecuteDialog(*dialog) != tv::cmOK) return false;
    // The choices in their order: the first half, the second, both.
    static constexpr uint8_t kHalves[] = {1, 0, 2};
    // Chosen() is the place in the order of the AddChoice calls, so that order and kHalves must
    // agree: the second button gives index 1 and so the value 0.
    Editor.HalfChoice = kHalves[dialog->Chosen()];
    return true;
}

}  // namespace editor

#include "editor/ui/choose_half.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "editor/editor_state.h"
#include "platform/strings.h"
#include "query/ui/query_window.h"
#include "screen/commands.h"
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

// The arrow keys walk the buttons; a half button records its half and ends the dialog.
class THalfDialog : public tv::TDialog {
public:
    using tv::TDialog::TDialog;

    void HandleEvent(tv::TEvent& event) override {
        tv::TDialog::HandleEvent(event);
        if (query::WalkFocusWithArrows(*this, event)) return;
        if (event.what == tv::evCommand) {
            switch (event.message.command) {
                case screen::cmHalfFirst: Editor.HalfChoice = 1; break;
                case screen::cmHalfSecond: Editor.HalfChoice = 0; break;
                case screen::cmHalfBoth: Editor.HalfChoice = 2; break;
                default: return;
            }
            ClearEvent(event);
            EndModal(tv::cmOK);
        }
    }
};

}  // namespace

bool ChooseHalf(tv::TCpView title, bool withBoth, uint16_t helpCtx) {
    Editor.HalfChoice = 1;
    const int height = withBoth ? 12 : 10;
    auto dialog = std::make_unique<THalfDialog>(screen::DeskRect((80 - kWidth) / 2, kTop, kWidth, height), title);
    dialog->helpCtx = helpCtx;

    std::array<std::string, 3> captions = {"~1~ " + settings::State.Profile.MotherTongue,
                                           "~2~ " + store::State.CurrentFile.LanguageName,
                                           std::string("~3~ beiden"_cp)};
    const size_t width = std::max({captions[0].size(), captions[1].size(), captions[2].size()});
    for (std::string& caption : captions) caption = platform::PadStr(caption, width, false);

    tv::TButton* first = dialog->Insert(std::make_unique<tv::TButton>(
        tv::TRect(9, 2, 37, 4), tv::TCpText::FromBytes(captions[0]), screen::cmHalfFirst, tv::bfNormal));
    dialog->Insert(std::make_unique<tv::TButton>(tv::TRect(9, 4, 37, 6), tv::TCpText::FromBytes(captions[1]),
                                                 screen::cmHalfSecond, tv::bfNormal));
    if (withBoth) {
        dialog->Insert(std::make_unique<tv::TButton>(tv::TRect(9, 6, 37, 8), tv::TCpText::FromBytes(captions[2]),
                                                     screen::cmHalfBoth, tv::bfNormal));
    }
    const int cancelRow = withBoth ? 9 : 7;
    dialog->Insert(std::make_unique<tv::TButton>(tv::TRect(16, cancelRow, 29, cancelRow + 2), "Abbruch"_cp,
                                                 tv::cmCancel, tv::bfNormal));
    first->Select();
    return tv::TProgram::application->ExecuteDialog(std::move(dialog)) == tv::cmOK;
}

}  // namespace editor

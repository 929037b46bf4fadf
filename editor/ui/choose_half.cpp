#include "editor/ui/choose_half.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "app/common/message.h"
#include "editor/editor_state.h"
#include "platform/strings.h"
#include "query/ui/query_window.h"
#include "settings/profile.h"
#include "store/file_set.h"
#include "tv/controls/button.h"
#include "tv/cp437.h"
#include "tv/dialog.h"
#include "tv/program.h"

namespace editor {

namespace {

using tv::operator""_cp;

enum : uint16_t {
    cmHalfFirst = 1004,
    cmHalfSecond = 1005,
    cmHalfBoth = 1017,
};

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
                case cmHalfFirst: Editor.HalfChoice = 1; break;
                case cmHalfSecond: Editor.HalfChoice = 0; break;
                case cmHalfBoth: Editor.HalfChoice = 2; break;
                default: return;
            }
            ClearEvent(event);
            EndModal(tv::cmOK);
        }
    }
};

}  // namespace

bool ChooseHalf(std::string_view title, bool withBoth, uint16_t helpCtx) {
    Editor.HalfChoice = 1;
    const int height = withBoth ? 12 : 10;
    auto dialog = std::make_unique<THalfDialog>(app::DeskRect((80 - kWidth) / 2, kTop, kWidth, height), title);
    dialog->helpCtx = helpCtx;

    std::array<std::string, 3> captions = {"~1~ " + settings::State.Profile.MotherTongue,
                                           "~2~ " + store::State.CurrentFile.LanguageName,
                                           std::string("~3~ beiden"_cp)};
    const size_t width = std::max({captions[0].size(), captions[1].size(), captions[2].size()});
    for (std::string& caption : captions) caption = platform::PadStr(caption, width, false);

    tv::TButton* first =
        dialog->Insert(std::make_unique<tv::TButton>(tv::TRect(9, 2, 37, 4), captions[0], cmHalfFirst, tv::bfNormal));
    dialog->Insert(std::make_unique<tv::TButton>(tv::TRect(9, 4, 37, 6), captions[1], cmHalfSecond, tv::bfNormal));
    if (withBoth) {
        dialog->Insert(std::make_unique<tv::TButton>(tv::TRect(9, 6, 37, 8), captions[2], cmHalfBoth, tv::bfNormal));
    }
    const int cancelRow = withBoth ? 9 : 7;
    dialog->Insert(std::make_unique<tv::TButton>(tv::TRect(16, cancelRow, 29, cancelRow + 2), "Abbruch"_cp,
                                                 tv::cmCancel, tv::bfNormal));
    first->Select();
    return tv::TProgram::application->ExecuteDialog(std::move(dialog)) == tv::cmOK;
}

}  // namespace editor

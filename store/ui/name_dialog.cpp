/*
 * Asks for a file name in a modal dialog and hands back both the name and the command that ended
 * it. The typed text travels through a zeroed TNameRecord that the dialog fills, so controls
 * inserted by addFirst must not exchange data of their own.
 */
#include "store/ui/name_dialog.h"

#include <memory>

#include "platform/strings.h"
#include "store/ui/input_lines.h"
#include "tv/controls/button.h"
#include "tv/controls/statictext.h"
#include "tv/cp437.h"
#include "tv/program.h"

namespace store {

using tv::operator""_cp;

namespace {

// The dialog's one field.
struct TNameRecord {
    // Eight characters, the limit given to the name line, and the closing zero.
    char name[9];
};

}  // namespace

uint16_t AskFileName(const TNameDialogLayout& layout, std::string& name,
                     const std::function<void(tv::TDialog&)>& addFirst) {
    auto dialog = std::make_unique<tv::TDialog>(layout.bounds, layout.title);
    dialog->helpCtx = layout.helpCtx;
    if (addFirst) addFirst(*dialog);
    dialog->Insert(std::make_unique<tv::TStaticText>(layout.textBounds, layout.text));
    auto* line = dialog->Insert(std::make_unique<TFileNameLine>(layout.lineBounds, 8));
    dialog->Insert(std::make_unique<tv::TButton>(layout.okBounds, "~O~k"_cp, tv::cmOK, tv::bfDefault));
    dialog->Insert(std::make_unique<tv::TButton>(layout.cancelBounds, "Abbruch"_cp, tv::cmCancel, tv::bfNormal));
    // Selected after all inserts, so the focus is here whatever addFirst added.
    line->Select();
    TNameRecord record{};
    const uint16_t result = tv::TProgram::application->ExecuteDialog(std::move(dialog), &record);
    // name is overwritten whatever the command, so callers have to look at the result first.
    name = platform::UpStr(platform::TrimRight(record.name));
    return result;
}

}  // namespace store

/*
 * Lets the learner change the query options in a modal dialog. ExecuteDialog carries a copy of
 * Options into the controls and back, and after a confirmation the copy replaces Options and the
 * run's number of attempts is derived anew. Writing the file is a separate step, taken only when
 * the save box is ticked.
 */
#include <memory>

#include "help/helpcontexts.h"
#include "query/options.h"
#include "query/run.h"
#include "query/ui/query_run.h"
#include "screen/message.h"
#include "store/ui/file_commands.h"
#include "tv/controls/button.h"
#include "tv/controls/cluster.h"
#include "tv/cp437.h"
#include "tv/dialog.h"
#include "tv/program.h"

namespace query {

using tv::operator""_cp;

namespace {

constexpr int kWidth = 43;
constexpr int kHeight = 15;
constexpr int kTop = 2;

// The controls exchange their values with the record in the order they are inserted, so this order
// and the order of the items must match the layout of TQueryOptions.
std::unique_ptr<tv::TDialog> MakeOptionsDialog() {
    auto dialog = std::make_unique<tv::TDialog>(screen::CentredAcross(kWidth, kHeight, kTop), "Abfrageoptionen"_cp);
    dialog->helpCtx = hcQueryOptions;
    tv::TView* first = dialog->Insert(std::make_unique<tv::TCheckBoxes>(
        tv::TRect(4, 3, 21, 8), std::vector<tv::TCpText>{"~A~kzente"_cp, "~G~roß/Klein"_cp, "~K~lammern"_cp,
                                                         "~L~eerzeichen"_cp, "~S~ynonyme"_cp}));
    dialog->Insert(std::make_unique<tv::TRadioButtons>(
        tv::TRect(22, 2, 39, 5), std::vector<tv::TCpText>{"~1~ Versuch"_cp, "~2~ Versuche"_cp, "~3~ Versuche"_cp}));
    dialog->Insert(std::make_unique<tv::TCheckBoxes>(
        tv::TRect(22, 6, 39, 9), std::vector<tv::TCpText>{"Kontext~z~eile"_cp, "Lösu~n~g"_cp, "Per~m~anent"_cp}));
    dialog->Insert(std::make_unique<tv::TCheckBoxes>(tv::TRect(9, 10, 33, 11),
                                                     std::vector<tv::TCpText>{"Optionen s~p~eichern"_cp}));
    dialog->Insert(std::make_unique<tv::TButton>(tv::TRect(9, 12, 19, 14), "~O~k"_cp, tv::cmOK, tv::bfDefault));
    dialog->Insert(std::make_unique<tv::TButton>(tv::TRect(22, 12, 33, 14), "Abbruch"_cp, tv::cmCancel, tv::bfNormal));
    first->Select();
    return dialog;
}

}  // namespace

void QueryOptionsDialog() {
    // Cleared before the copy is taken, so the save box starts empty at each opening and saving is
    // chosen anew.
    Options.SaveChoice = 0;
    TQueryOptions record = Options;
    if (tv::TProgram::application->ExecuteDialog(MakeOptionsDialog(), &record) == tv::cmCancel) return;
    Options = record;
    // Derived from Options, so it has to follow the assignment.
    Run.MaxAttempts = OptionsMaxAttempts();
    if (Options.SaveChoice == 0) return;
    try {
        WriteQueryOptions();
    } catch (const platform::TRunError& failure) {
        // The options hold for this run; the file stays as it was.
        store::FileFailureNotice(failure);
    }
}

}  // namespace query

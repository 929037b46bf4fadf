/*
 * Gives each test a query run from a known start: it resets the globals shared by the store, the
 * settings, the query, the shell and the editor, writes a small vocabulary file and steers the
 * program through a test driver. MakeFile comes before StartRun, since the run reads the file that
 * is current in the store, and Answer needs a run that is waiting. The search helpers work on the
 * rows the driver shows.
 */
#include "query_fixture.h"

#include "editor/editor_state.h"
#include "query/options.h"
#include "query/run.h"
#include "query/ui/query_run.h"
#include "query/ui/run_views.h"
#include "screen/commands.h"
#include "screen/shell.h"
#include "settings/profile.h"
#include "store/file_set.h"
#include "store/records.h"
#include "tv/cp437.h"
#include "tv/keys.h"
#include "tv/program.h"

namespace {

// RecordEdit is a plain function and can't reach the test object, so the running test lends its
// list through this pointer, from SetUp to TearDown.
std::vector<int32_t>* editedRecords = nullptr;

void RecordEdit(int32_t recNo) { editedRecords->push_back(recNo); }

// Answers the commands the shell's dispatcher passes to the query.
class TQueryApp : public tv::TApplication {
public:
    void HandleEvent(tv::TEvent& event) override {
        // The inherited handler goes first; only the two start commands are taken from what it
        // leaves.
        tv::TApplication::HandleEvent(event);
        if (event.what != tv::evCommand) return;
        if (event.message.command == screen::cmStartQuery) {
            ClearEvent(event);
            query::OpenQueryWindows(RecordEdit);
        } else if (event.message.command == screen::cmStartMultipleChoice) {
            ClearEvent(event);
            query::RunMultipleChoice();
        }
    }
};

}  // namespace

void TQueryTest::SetUp() {
    store::State = store::TStoreState();
    store::State.DataPath = data.Path();
    settings::State = settings::TSettings();
    query::Options = query::TQueryOptions();
    query::Run = query::TRunState();
    query::Views = query::TRunViews();
    screen::Shell = screen::TShellState();
    editor::Editor = editor::TEditorState();
    editedRecords = &edited;
}

void TQueryTest::TearDown() {
    // The driver with its program goes first, before the run's files and the state it works on.
    d.reset();
    query::Run.Files.reset();
    store::State = store::TStoreState();
    editedRecords = nullptr;
}

void TQueryTest::MakeFile(const std::vector<TEntry>& entries, const std::string& language, uint8_t termLength) {
    store::WriteVocabInfo("TEST", 0, language, termLength);
    WriteBytes(data / "TEST.DAT", "");
    store::State.CurrentFile = {0, language, termLength, "TEST"};
    store::State.HasContext = false;
    store::OpenDatFile();
    for (const TEntry& entry : entries) {
        // Counted up before the record is stored. The info written with 0 above is written again
        // at the end with the final count.
        ++store::State.CurrentFile.RecordCount;
        store::StoreRecord(tv::Utf8ToCp437(entry.first), tv::Utf8ToCp437(entry.second), tv::Utf8ToCp437(entry.context),
                           0);
    }
    store::CloseDatFile();
    if (store::State.HasContext) store::CloseContextFiles();
    store::WriteVocabInfo("TEST", store::State.CurrentFile.RecordCount, language, termLength);
}

void TQueryTest::StartProgram() {
    d = std::make_unique<tv::TTestDriver>([] {
        TQueryApp program;
        program.Run();
    });
}

void TQueryTest::StartRun(TKind kind, int downs) {
    // Both flags are false for a standard run.
    screen::Shell.QuickQuery = kind == TKind::Quick;
    screen::Shell.MultipleChoice = kind == TKind::MultipleChoice;
    StartProgram();
    d->Call([] { query::ChooseDirection(); });
    for (int i = 0; i < downs; ++i) d->Press(tv::kbDown);
    d->Press(tv::kbEnter);
}

void TQueryTest::Answer(const std::string& utf8) {
    d->Type(utf8);
    d->Press(tv::kbEnter);
}

std::string TQueryTest::Solution() const { return tv::Cp437ToUtf8(query::Run.Solution); }

int TQueryTest::RowOf(const std::string& text) const {
    for (int y = 0; y < 25; ++y)
        if (d->Row(y).find(text) != std::string::npos) return y;
    return -1;
}

int TQueryTest::ColumnOf(const std::string& text, int y) const {
    // In code page 437 a byte is a column; in UTF-8 the ß of "heißt" takes two bytes and would
    // shift what follows by one.
    const size_t at = tv::Utf8ToCp437(d->Row(y)).find(tv::Utf8ToCp437(text));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

bool TQueryTest::ScreenHas(const std::string& text) const { return RowOf(text) >= 0; }

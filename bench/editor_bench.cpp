// The dictionary editor on a full file of 32760 records: building a hit list, and drawing,
// moving in and scrolling the list. The anchor reads the whole NAME.DAT once.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "editor/editor_state.h"
#include "editor/list.h"
#include "editor/search.h"
#include "editor/ui/dict_window.h"
#include "store/file_set.h"
#include "store/records.h"
#include "tv/headless/driver.h"
#include "tv/keys.h"
#include "tv/program.h"

namespace {

// Builds a temporary record set on disk and times the editor's work on it at two levels: direct
// calls for the whole-file read and the hit list, and calls or key presses through a headless
// driver for the list on screen. Both rest on the global store state, which the file fixture fills
// before a run and resets afterwards. The screen benchmarks add an open editor window on top of
// that fixture, so the set must exist before the window and outlive it.
constexpr uint16_t kRecords = 32760;
constexpr uint8_t kTermLength = 30;

class TEditorBenchFile {
public:
    TEditorBenchFile() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lexomat-editor-bench-XXXXXX").string();
        // mkdtemp fills in the X's in place, so it needs the writable buffer; the slash lets file
        // names simply be appended.
        dir_ = std::string(::mkdtemp(pattern.data())) + "/";
        store::State = store::TStoreState();
        store::State.DataPath = dir_;
        store::State.CurrentFile = {kRecords, "Englisch", kTermLength, "BENCH"};
        store::WriteVocabInfo("BENCH", kRecords, "Englisch", kTermLength);
        std::string dat;
        for (int k = 1; k <= kRecords; ++k) {
            // Every 97th record gets the rarer word, 337 of the 32760, so a search for "haus" has
            // few hits spread over the whole file.
            std::string first = (k % 97 == 0 ? "Rathaus " : "Baum ") + std::to_string(k);
            std::string second = "tree " + std::to_string(k);
            first.resize(kTermLength, ' ');
            second.resize(kTermLength, ' ');
            dat += first + second;
        }
        // The temporary stream closes at the end of this statement, so the data is written out
        // before OpenDatFile runs.
        std::ofstream(dir_ + "BENCH.DAT", std::ios::binary) << dat;
        store::OpenDatFile();
    }
    ~TEditorBenchFile() {
        store::State = store::TStoreState();
        std::filesystem::remove_all(dir_);
    }

private:
    std::string dir_;
};

void BM_ReadWholeFileAnchor(benchmark::State& state) {
    TEditorBenchFile file;
    // One record is two halves of 30 bytes, so the buffer holds 32760 * 60 = 1,965,600 bytes.
    std::string bytes(size_t{kRecords} * 2 * kTermLength, ' ');
    for (auto _ : state) {
        store::State.DatFile.ReadAt(0, bytes.data(), bytes.size());
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_ReadWholeFileAnchor)->Unit(benchmark::kMillisecond);

void BM_BuildHitList(benchmark::State& state) {
    TEditorBenchFile file;
    editor::Editor.HalfChoice = 2;
    std::string term = editor::PrepareForMatching("*haus*");
    const editor::TSearchMode mode = editor::ParseWildcards(term);
    for (auto _ : state) {
        benchmark::DoNotOptimize(editor::BuildHitList(term, mode));
        // Dropped within the timed loop, so that each pass builds its list anew.
        store::DropPositionList();
    }
}
BENCHMARK(BM_BuildHitList)->Unit(benchmark::kMillisecond);

// The editor open on the whole file, on the headless screen, with the highlight in the
// middle of a page in the middle of the file.
class TOpenEditor {
public:
    TOpenEditor() {
        driver.Call([] {
            editor::Editor = editor::TEditorState();
            editor::Editor.EditorOpen = true;
            editor::Editor.ListCount = kRecords;
            editor::Editor.CursorRow = 7;
            auto window = std::make_unique<editor::TDictWindow>();
            // The raw pointer is taken before the move below empties the unique_ptr.
            editor::DictWindow = window.get();
            tv::TProgram::application->InsertWindow(std::move(window));
            editor::DictWindow->list->Refresh();
            editor::DictWindow->list->ScrollTo(0, kRecords / 2);
        });
    }
    ~TOpenEditor() {
        driver.Call([] {
            editor::Editor.EditorOpen = false;
            editor::DictWindow = nullptr;
        });
    }

    // Declared before the driver: the set is open when the program starts, and is removed only
    // after the driver is destroyed.
    TEditorBenchFile file;
    tv::TTestDriver driver{[] {
        tv::TApplication app;
        app.Run();
    }};
};

void BM_ListScreenDrawn(benchmark::State& state) {
    TOpenEditor open;
    for (auto _ : state) open.driver.Call([] { editor::DictWindow->list->Refresh(); });
}
BENCHMARK(BM_ListScreenDrawn)->Unit(benchmark::kMicrosecond);

void BM_ListCursorDownAndUp(benchmark::State& state) {
    TOpenEditor open;
    // The second key undoes the first, so each pass starts from the same row.
    for (auto _ : state) {
        open.driver.Press(tv::kbDown);
        open.driver.Press(tv::kbUp);
    }
}
BENCHMARK(BM_ListCursorDownAndUp)->Unit(benchmark::kMicrosecond);

void BM_ListPagedDownAndUp(benchmark::State& state) {
    TOpenEditor open;
    open.driver.Press(tv::kbCtrlPgUp);
    open.driver.Press(tv::kbPgDn);
    open.driver.Press(tv::kbPgDn);
    for (auto _ : state) {
        open.driver.Press(tv::kbPgDn);
        open.driver.Press(tv::kbPgUp);
    }
}
BENCHMARK(BM_ListPagedDownAndUp)->Unit(benchmark::kMicrosecond);

// The driver's own cost of one key press, for the two above.
void BM_KeyPressThatDoesNothing(benchmark::State& state) {
    TOpenEditor open;
    // One press per pass, while the two above make two: double this figure before comparing.
    for (auto _ : state) open.driver.Press(tv::kbF3);
}
BENCHMARK(BM_KeyPressThatDoesNothing)->Unit(benchmark::kMicrosecond);

}  // namespace

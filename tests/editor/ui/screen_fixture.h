#pragma once

// The editor's dialogs on a bare headless application, with a vocabulary file TEST in a
// scratch data path.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/trainer.h"
#include "editor/editor_state.h"
#include "screen/shell.h"
#include "settings/profile.h"
#include "store/file_set.h"
#include "store/records.h"
#include "tests/platform/scratch_dir.h"
#include "tv/headless/driver.h"
#include "tv/keys.h"
#include "tv/program.h"

class TEditorScreenTest : public ::testing::Test {
public:
    struct TRecord {
        std::string first;
        std::string second;
        std::string context;
    };

protected:
    void SetUp() override {
        store::State = store::TStoreState();
        store::State.DataPath = dir.Path();
        settings::State = settings::TSettings();
        settings::State.SoundOn = false;
        editor::Editor = editor::TEditorState();
        screen::Shell = screen::TShellState{};
    }
    void TearDown() override {
        d.reset();
        store::State = store::TStoreState();
        screen::Shell = screen::TShellState{};
    }

    // Creates TEST with the records and makes it the open file (its files closed).
    void NewFile(uint8_t termLength, const std::vector<TRecord>& records, const std::string& name = "TEST") {
        store::WriteVocabInfo(name, 0, "Englisch", termLength);
        WriteBytes(dir / (name + ".DAT"), "");
        store::State.CurrentFile = {0, "Englisch", termLength, name};
        store::State.HasContext = false;
        store::OpenDatFile();
        for (const TRecord& r : records) {
            ++store::State.CurrentFile.RecordCount;
            store::StoreRecord(r.first, r.second, r.context, 0);
        }
        CloseAll();
        store::WriteVocabInfo(name, store::State.CurrentFile.RecordCount, "Englisch", termLength);
    }
    void OpenAll() {
        store::OpenDatFile();
        if (store::State.HasContext) store::OpenContextFiles();
    }
    void CloseAll() {
        store::CloseDatFile();
        if (store::State.HasContext) store::CloseContextFiles();
    }

    // Records of the open file as stored: halves with trailing blanks removed, context line.
    // Only while the program holds none of the files (it shares store::State).
    std::vector<TRecord> Records() {
        std::vector<TRecord> records;
        OpenAll();
        const size_t length = store::State.CurrentFile.TermLength;
        for (int32_t k = 1; k <= store::State.CurrentFile.RecordCount; ++k) {
            store::ReadRecord(k);
            const std::string& raw = store::State.RecordBuffer;
            auto trim = [](std::string s) { return s.erase(s.find_last_not_of(' ') + 1); };
            records.push_back({trim(raw.substr(0, length)), trim(raw.substr(length)), store::ReadContextLine(k)});
        }
        CloseAll();
        return records;
    }

    // Starts a bare application and runs fn inside its event loop; ended tells when fn
    // returned.
    void Run(std::function<void()> fn) {
        d.reset();
        ended = false;
        d = std::make_unique<tv::TTestDriver>([] {
            tv::TApplication app;
            app.Run();
        });
        d->Call([this, fn] {
            fn();
            ended = true;
        });
    }
    bool ScreenHas(const std::string& text) const {
        for (int y = 0; y < 25; ++y)
            if (d->Row(y).find(text) != std::string::npos) return true;
        return false;
    }

    TScratchDir dir;
    bool ended = false;
    std::unique_ptr<tv::TTestDriver> d;
};

inline bool operator==(const TEditorScreenTest::TRecord& a, const TEditorScreenTest::TRecord& b) {
    return a.first == b.first && a.second == b.second && a.context == b.context;
}
inline std::ostream& operator<<(std::ostream& out, const TEditorScreenTest::TRecord& r) {
    return out << "{" << r.first << "|" << r.second << "|" << r.context << "}";
}

// The whole program with TEST open (from the command line), on its desktop.
class TEditorAppTest : public TEditorScreenTest {
protected:
    void SetUp() override {
        TEditorScreenTest::SetUp();
        oldCwd_ = std::filesystem::current_path();
        std::filesystem::current_path(dir.Path());
        ::setenv("LEXOMAT_HOME", dir.Path().c_str(), 1);
    }
    void TearDown() override {
        TEditorScreenTest::TearDown();
        std::filesystem::current_path(oldCwd_);
    }
    // Starts the program with the open file and closes the about box and the start menu.
    void StartProgram() {
        d.reset();
        d = std::make_unique<tv::TTestDriver>([] {
            app::TTrainerApp app({"TEST"});
            app.Run();
        });
        d->Press(tv::kbEnter);
        d->Press(tv::kbEsc);
        d->Press(tv::kbEsc);
    }
    // Opens the editor with a search term (empty: all records) and the chooser's button
    // (1, 2 or 3: Down presses before Enter).
    void OpenEditor(const std::string& term = "", int button = 1) {
        d->Alt('w');
        d->Type(term);
        d->Press(tv::kbEnter);
        for (int i = 1; i < button; ++i) d->Press(tv::kbDown);
        d->Press(tv::kbEnter);
    }

    // The editor list at its opening size: screen columns 4..75, header in row 3, entry
    // rows 5..18.
    static constexpr int kListX = 4;
    static constexpr int kHeaderRow = 3;
    static constexpr int kFirstRow = 5;
    std::string EntryRow(int row) const { return d->Text(kListX, kFirstRow + row - 1, 72); }
    std::string Header() const { return d->Text(kListX, kHeaderRow, 72); }

private:
    std::filesystem::path oldCwd_;
};

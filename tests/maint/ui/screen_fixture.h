#pragma once

// The maintenance commands on a bare headless application, with a vocabulary file TEST in
// a scratch data path.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "platform/strings.h"
#include "settings/profile.h"
#include "store/file_set.h"
#include "store/records.h"
#include "tests/platform/scratch_dir.h"
#include "tv/headless/driver.h"
#include "tv/program.h"

class TMaintScreenTest : public ::testing::Test {
public:
    struct TRecord {
        std::string first;
        std::string second;
        std::string context = {};
    };

protected:
    void SetUp() override {
        store::State = store::TStoreState();
        store::State.DataPath = dir.Path();
        settings::State = settings::TSettings();
        settings::State.SoundOn = false;
        editor::Editor = editor::TEditorState();
    }
    void TearDown() override {
        d.reset();
        store::State = store::TStoreState();
    }

    // Creates TEST in the language with the records and makes it the open file.
    void NewFile(uint8_t termLength, const std::vector<TRecord>& records, const std::string& language = "Englisch") {
        store::WriteVocabInfo("TEST", 0, language, termLength);
        WriteBytes(dir / "TEST.DAT", "");
        store::State.CurrentFile = {0, language, termLength, "TEST"};
        store::State.HasContext = false;
        store::OpenDatFile();
        for (const TRecord& r : records) {
            ++store::State.CurrentFile.RecordCount;
            store::StoreRecord(r.first, r.second, r.context, 0);
        }
        store::CloseDatFile();
        if (store::State.HasContext) store::CloseContextFiles();
        store::WriteVocabInfo("TEST", store::State.CurrentFile.RecordCount, language, termLength);
    }

    // The records of the open file: halves without trailing blanks, context line.
    std::vector<TRecord> Records() {
        std::vector<TRecord> records;
        store::OpenDatFile();
        if (store::State.HasContext) store::OpenContextFiles();
        const size_t length = store::State.CurrentFile.TermLength;
        for (int32_t k = 1; k <= store::State.CurrentFile.RecordCount; ++k) {
            store::ReadRecord(k);
            const std::string& raw = store::State.RecordBuffer;
            records.push_back({platform::TrimRight(raw.substr(0, length)), platform::TrimRight(raw.substr(length)),
                               store::ReadContextLine(k)});
        }
        store::CloseDatFile();
        if (store::State.HasContext) store::CloseContextFiles();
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

inline bool operator==(const TMaintScreenTest::TRecord& a, const TMaintScreenTest::TRecord& b) {
    return a.first == b.first && a.second == b.second && a.context == b.context;
}
inline std::ostream& operator<<(std::ostream& out, const TMaintScreenTest::TRecord& r) {
    return out << "{" << r.first << "|" << r.second << "|" << r.context << "}";
}

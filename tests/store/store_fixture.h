/*
 * Gives each test a fresh global store state and a scratch directory with an empty open set, and
 * helpers to fill and read it. The store functions work on store::State, so the helpers set it up
 * first and open the files around each access. Append, FirstTerms and ContextLines open and close
 * by themselves; a test that calls StoreRecord directly puts it between OpenAll and CloseAll.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/file_set.h"
#include "store/records.h"
#include "tests/platform/scratch_dir.h"

// A scratch data path with an open, empty vocabulary file TEST.
class StoreTest : public ::testing::Test {
protected:
    struct TEntry {
        std::string first;
        std::string second;
        std::string context;
    };

    void SetUp() override {
        store::State = store::TStoreState();
        // Must come before NewFile, whose WriteVocabInfo gets only a name and finds the directory
        // through the state.
        store::State.DataPath = dir.Path();
        NewFile("TEST", 5);
    }
    void TearDown() override { store::State = store::TStoreState(); }

    // Creates NAME.INF and an empty NAME.DAT and makes the set the open one.
    void NewFile(const std::string& name, uint8_t termLength) {
        store::WriteVocabInfo(name, 0, "Englisch", termLength);
        WriteBytes(dir / (name + ".DAT"), "");
        store::State.CurrentFile = {0, "Englisch", termLength, name};
        store::State.HasContext = false;
    }

    // Appends records as the entry dialog does: count first, then store.
    void Append(const std::vector<TEntry>& entries) {
        store::OpenDatFile();
        if (store::State.HasContext) {
            store::OpenContextFiles();
        }
        for (const auto& entry : entries) {
            ++store::State.CurrentFile.RecordCount;
            // Record number 0 stores a new record; a number from 1 on overwrites that one.
            store::StoreRecord(entry.first, entry.second, entry.context, 0);
        }
        CloseAll();
    }

    void OpenAll() {
        store::OpenDatFile();
        if (store::State.HasContext) {
            store::OpenContextFiles();
        }
    }
    void CloseAll() {
        store::CloseDatFile();
        // Asks the flag afresh, so it must tell at this moment whether the context files are open.
        if (store::State.HasContext) {
            store::CloseContextFiles();
        }
    }

    std::vector<std::string> FirstTerms() {
        std::vector<std::string> terms;
        store::OpenDatFile();
        for (int32_t k = 1; k <= store::State.CurrentFile.RecordCount; ++k) {
            store::ReadRecord(k);
            terms.push_back(store::State.FirstTerm);
        }
        store::CloseDatFile();
        return terms;
    }

    std::vector<std::string> ContextLines() {
        std::vector<std::string> lines;
        OpenAll();
        for (int32_t k = 1; k <= store::State.CurrentFile.RecordCount; ++k) {
            lines.push_back(store::ReadContextLine(k));
        }
        CloseAll();
        return lines;
    }

    // NAME.IDX as its list of entries.
    std::vector<int> IndexEntries(const std::string& name = "TEST.IDX") {
        const std::string bytes = ReadBytes(dir / name);
        std::vector<int> entries;
        // Entries are 16 bits, low byte first: the bytes 2 and 1 give 2 + 256 = 258. The casts
        // keep bytes above 127 from turning negative. An odd last byte is ignored.
        for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
            entries.push_back(static_cast<uint8_t>(bytes[i]) | static_cast<uint8_t>(bytes[i + 1]) << 8);
        }
        return entries;
    }

    // One NAME.KON record as StoreRecord writes it.
    static std::string KonRecord(const std::string& text) {
        // One length byte and 180 for the text, filled with blanks: "abc" gives 3, the letters and
        // 177 blanks. A longer text would stretch the record.
        std::string record(181, ' ');
        record[0] = static_cast<char>(text.size());
        record.replace(1, text.size(), text);
        return record;
    }

    TScratchDir dir;
};

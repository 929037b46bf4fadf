/*
 * Finds records by term, either by scanning the whole file into a hit list or by walking on
 * through the list as it stands. ParseWildcards turns the typed stars into a mode,
 * PrepareForMatching brings text into the form that is compared, and MatchesTerm decides for one
 * half. The record halves are prepared here during the search, but the term is not, so a caller
 * has to prepare it first. Editor.HalfChoice steers BuildHitList, while FindNextEntry looks at
 * both halves whatever was chosen.
 */
#include "editor/search.h"

#include <algorithm>
#include <vector>

#include "editor/editor_state.h"
#include "editor/list.h"
#include "platform/strings.h"
#include "settings/profile.h"
#include "store/file_set.h"
#include "store/records.h"

namespace editor {

TSearchState Search;

namespace {

// Records read at once while scanning the whole file.
constexpr uint32_t kRecordsPerBlock = 1024;

// A record is two halves of length bytes side by side: half 0 starts at byte 0, any other value
// means the one starting at byte length.
bool HalfMatches(std::string_view record, size_t length, std::string_view term, TSearchMode mode, int half) {
    return MatchesTerm(PrepareForMatching(record.substr(half == 0 ? 0 : length, length)), term, mode);
}

bool ChosenHalfMatches(std::string_view record, size_t length, std::string_view term, TSearchMode mode) {
    switch (Editor.HalfChoice) {
        case 1: return HalfMatches(record, length, term, mode, 0);
        case 0: return HalfMatches(record, length, term, mode, 1);
        default: return HalfMatches(record, length, term, mode, 0) || HalfMatches(record, length, term, mode, 1);
    }
}

}  // namespace

// The variable trailing holds what a star at the end will mean: "abc*" starts with, but after a
// leading star has been taken off, "*abc*" contains. A lone "*" becomes an empty term with
// Contains.
TSearchMode ParseWildcards(std::string& term) {
    TSearchMode mode = TSearchMode::Contains;
    TSearchMode trailing = TSearchMode::StartsWith;
    if (!term.empty() && term.front() == '*') {
        mode = TSearchMode::EndsWith;
        term.erase(0, 1);
        trailing = TSearchMode::Contains;
    }
    const size_t star = term.find('*');
    if (term.empty() || star == term.size() - 1) {
        mode = trailing;
        // The term can be empty here, after a lone "*", and pop_back needs a character.
        if (!term.empty()) term.pop_back();
    }
    return mode;
}

std::string PrepareForMatching(std::string_view text) {
    std::string upper = platform::UpStr(text);
    return settings::State.SwissGerman ? platform::ExpandSharpS(upper, true) : upper;
}

// A half is filled up with blanks, so EndsWith first cuts them: "HAUS    " ends with "AUS". A half
// of blanks alone shrinks to nothing and then matches just an empty term.
bool MatchesTerm(std::string_view half, std::string_view term, TSearchMode mode) {
    switch (mode) {
        case TSearchMode::StartsWith: return half.starts_with(term);
        case TSearchMode::EndsWith: {
            const size_t last = half.find_last_not_of(' ');
            return half.substr(0, last == std::string_view::npos ? 0 : last + 1).ends_with(term);
        }
        case TSearchMode::Contains: break;
    }
    return half.find(term) != std::string_view::npos;
}

// Reads the file in blocks and collects the hits in memory; with 2500 records the blocks start at
// 1, 1025 and 2049, and the last holds 452. The position list is created after the scan, so a
// block that cannot be read throws before that.
uint32_t BuildHitList(std::string_view term, TSearchMode mode) {
    const uint32_t count = store::State.CurrentFile.RecordCount;
    const size_t length = store::State.CurrentFile.TermLength;
    const size_t recordSize = 2 * length;
    std::vector<uint8_t> hits;
    std::string block;
    for (uint32_t first = 1; first <= count; first += kRecordsPerBlock) {
        const uint32_t records = std::min(kRecordsPerBlock, count - first + 1);
        block.resize(records * recordSize);
        if (!store::State.DatFile.TryReadAt(uint64_t{first - 1} * recordSize, block.data(), block.size())) {
            throw store::TDamagedFile(store::State.DatFile.Path());
        }
        for (uint32_t i = 0; i < records; ++i) {
            if (!ChosenHalfMatches(std::string_view(block).substr(i * recordSize, recordSize), length, term, mode))
                continue;
            const uint32_t recNo = first + i;
            // A record number takes four bytes, lowest first: 300 is stored as 2C 01 00 00. Hence
            // the division by 4 for the result.
            for (int shift = 0; shift < 32; shift += 8) hits.push_back(static_cast<uint8_t>(recNo >> shift));
        }
    }
    store::CreatePositionList();
    store::State.PositionList.WriteAt(0, hits.data(), hits.size());
    return static_cast<uint32_t>(hits.size() / 4);
}

// The search ends at the last entry and does not wrap round. Positions count from 1, so start 0
// takes in the first entry and the result 0 is free to mean none.
uint32_t FindNextEntry(uint32_t start, std::string_view term, TSearchMode mode) {
    const size_t length = store::State.CurrentFile.TermLength;
    for (uint32_t p = start + 1; p <= Editor.ListCount; ++p) {
        store::ReadRecord(EntryRecordNo(p));
        const std::string_view record = store::State.RecordBuffer;
        if (HalfMatches(record, length, term, mode, 0) || HalfMatches(record, length, term, mode, 1)) return p;
    }
    return 0;
}

}  // namespace editor

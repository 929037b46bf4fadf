#pragma once

// The maintenance commands on a bare headless application, with a vocabulary file TEST in
// a scratch data path: the editor's screen fixture with a choice of language.
#include <string>
#include <vector>

#include "tests/editor/ui/screen_fixture.h"

class TMaintScreenTest : public TEditorScreenTest {
protected:
    // Creates TEST in the language with the records and makes it the open file.
    void NewFile(uint8_t termLength, const std::vector<TRecord>& records, const std::string& language = "Englisch") {
        TEditorScreenTest::NewFile(termLength, records);
        store::State.CurrentFile.LanguageName = language;
        store::WriteVocabInfo("TEST", store::State.CurrentFile.RecordCount, language, termLength);
    }
};

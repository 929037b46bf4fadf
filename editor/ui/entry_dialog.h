#pragma once

#include <cstdint>
#include <string_view>

#include "tv/controls/inputline.h"
#include "tv/controls/label.h"
#include "tv/dialog.h"

namespace editor {

// The dialog of vocabulary entry and of the record edit dialog: one handler serves both
// uses. Entry appends records one after the other; record edit changes one record.
class TEntryDialog : public tv::TDialog {
public:
    enum class TUse { Entry, RecordEdit };

    TEntryDialog(const tv::TRect& bounds, tv::TCpView aTitle, TUse aUse);
    void HandleEvent(tv::TEvent& event) override;

    const TUse use;
    // The two term lines (first half, second half) and the context line.
    tv::TInputLine* first = nullptr;
    tv::TInputLine* second = nullptr;
    tv::TInputLine* context = nullptr;

    // Entry only.
    tv::TLabel* firstLabel = nullptr;
    tv::TLabel* secondLabel = nullptr;
    tv::TView* contextLabel = nullptr;
    tv::TView* buttons[4] = {};
    // The context line is shown and entered.
    bool contextEntry = true;
    // RecordCount when the dialog opened.
    uint16_t startCount = 0;

    // The term line in the upper row and the one below it (they change places with
    // "Reihenfolge").
    tv::TInputLine* TopLine() const;
    tv::TInputLine* BottomLine() const;
    bool RecordsAdded() const;
    // Cursor at the start and nothing selected, in all three lines.
    void Deselect();
    // Appends the typed record; a limit reached closes the dialog.
    void StoreEntry();

private:
    void HandleEntryCommand(tv::TEvent& event);
    void HandleEditCommand(tv::TEvent& event);
    void RecallLastRecord();
    void ToggleContext();
    void SwapRows();
    void CorrectLastRecord();
    void SwapTerms();
    void CheckedOK();
    // The special-character picker for the focused line.
    void PickCharacter();
};

// The entry dialog's three lines: Enter and the arrow keys walk the rows; Enter in the
// last line stores the record.
class TEntryLine : public tv::TInputLine {
public:
    using tv::TInputLine::TInputLine;
    void HandleEvent(tv::TEvent& event) override;
};

// The record edit dialog's three lines: Enter and the arrows move among them; Enter in the
// context line confirms.
class TEditTermLine : public tv::TInputLine {
public:
    using tv::TInputLine::TInputLine;
    void HandleEvent(tv::TEvent& event) override;
};

// Lets the user change record recNo of the open file (its files are open) in place.
void EditRecord(int32_t recNo);

// Types new records into the open file, one after the other.
void EnterVocabulary();

}  // namespace editor

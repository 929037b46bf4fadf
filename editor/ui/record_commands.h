#pragma once

// The editor's commands on its current entry and on its whole list. Each does nothing
// while the editor is closed.
namespace editor {

// The current record in full: both terms and its context line.
void ShowRecord();
// The record edit dialog for the current record; the list shows the change at once.
void EditCurrentRecord();
// Deletes the current record after asking; an emptied list closes the editor.
void DeleteCurrentRecord();
// Appends a copy of the current record to another vocabulary file chosen from the list.
void CopyRecordToFile();
// Writes the records of the list as a new vocabulary file.
void SaveListAsFile();
// The editor's "Suchen" and "Weitersuchen".
void SearchNewTerm();
void SearchOn();

}  // namespace editor

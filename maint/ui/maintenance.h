#pragma once

// The maintenance commands of the main menu; the dispatcher runs each for an open file
// with records.
namespace maint {

// "Vokabeln sortieren": puts the records into the order of one half. showDone shows the
// final notice (the duplicate removal's sort shows none).
void SortFile(bool showDone);

// "Datensatzlänge ändern": the length statistics, the new width, the rewrite.
void ChangeRecordLength();

// "Doppelte Vokabeln löschen": offers a sort first, then deletes every record equal to the
// one before it and reports.
void RemoveDuplicates();

}  // namespace maint

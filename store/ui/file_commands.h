#pragma once

#include <string>

#include "platform/run_error.h"
#include "store/set_lock.h"

// The commands of the file menu that work on whole vocabulary files, and the checks they
// share with the start of the program.
namespace store {

// "Neue Datei anlegen": an empty file set in the data path, opened on request.
void NewFile();
// "Datei öffnen": a file chosen in any directory, checked and made the open file; its
// directory becomes the data path.
void OpenFile();
// "Datei umbenennen", "Datei löschen", "Datei kopieren": on a set chosen in the file list.
void RenameFile();
void DeleteFile();
void CopyFile();
// "Dateien verknüpfen": two files of one language joined into a new one.
void LinkFiles();

// Makes the set name of the data path the open file, locked for this program, when its
// NAME.DAT holds exactly the records its description promises and no other program has it;
// otherwise the open file stays.
enum class TOpenResult { Opened, Damaged, InUse };
TOpenResult OpenVocabFile(const std::string& name);
// The message for a NAME.DAT that does not hold the records its description promises.
void DamagedFileNotice();
// The message for a file operation that failed (a full disk, a failing or read-only one):
// the file as the user knows it and the cause. The command that failed has left every file
// as it was; the program goes on.
void FileFailureNotice(const platform::TRunError& failure);
// The message for a set another program has open or works on.
void SetInUseNotice();
// The set name in dir locked for a command; false, and the user told, when another program
// has it.
bool LockedForCommand(TSetLock& lock, const std::string& dir, const std::string& name);
// The message for a file that was not opened.
void OpenRefusedNotice(TOpenResult result);

}  // namespace store

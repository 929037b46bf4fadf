#pragma once

#include <string>

#include "platform/run_error.h"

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

// Makes the set name of the data path the open file when its NAME.DAT holds exactly the
// records its description promises; otherwise the open file stays and the answer is false.
bool OpenVocabFile(const std::string& name);
// The message for a NAME.DAT that does not hold the records its description promises.
void DamagedFileNotice();
// The message for a file operation that failed (a full disk, a failing or read-only one):
// the file as the user knows it and the cause. The command that failed has left every file
// as it was; the program goes on.
void FileFailureNotice(const platform::TRunError& failure);

}  // namespace store

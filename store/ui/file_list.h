#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "store/file_list.h"
#include "tv/commands.h"
#include "tv/cp437.h"
#include "tv/dialog.h"
#include "tv/lists/collection.h"
#include "tv/lists/listbox.h"

// The file selection: the vocabulary files and subdirectories of BrowseDir in a list through
// which the user moves to other directories. Every command that uses it sets BrowseDir first
// and calls RestoreFileContext at its end (the scan reads each file's description through
// CurrentFile), unless it opened another file.
namespace store {

// Files in byte order, then "[..]" and the directories; no duplicates. Each text keeps the
// name on disk it stands for.
class TFileEntryCollection : public tv::TSortedCollection {
public:
    int Compare(const std::string& a, const std::string& b) const override;
    void InsertEntry(TListEntry entry);
    // The name on disk of a text of the collection.
    std::string NameOf(const std::string& text) const;
    void Clear();

private:
    std::map<std::string, std::string> names_;
};

// The entries of the directory shown, from BuildFileList until the caller empties it.
extern TFileEntryCollection FileEntries;

// Fills FileEntries for BrowseDir (made a full path) and gives the number of entries.
// SavedFile takes the open file's description first; the scan reads the descriptions
// through CurrentFile and restores it afterwards, so the open file stays on the screen. False
// when there is not a single entry: the user has been told. A directory of more sets than
// the list takes is listed cut, and the user is told so.
bool BuildFileList(int& count);
void EmptyFileList();

// The list of entries. A double click chooses; typed letters focus the first entry that
// begins with them (a directory's bracket ignored), Backspace takes the last one back.
class TFileListBox : public tv::TListBox {
public:
    TFileListBox(const tv::TRect& bounds, tv::TScrollBar* aVScrollBar);

    void HandleEvent(tv::TEvent& event) override;
    void Draw() override;
    void ResetSearch();

private:
    void Search(const tv::TEvent& event);

    int searchLen_ = 0;
    std::string searchText_ = std::string(10, ' ');
};

// One row: " " + BrowseDir + "/", shortened with "[..]" to 45 characters, and a blank.
class TPathPane : public tv::TView {
public:
    explicit TPathPane(const tv::TRect& bounds);
    void Draw() override;
    tv::TPalette GetPalette() const override;
};

// The list of FileEntries with its header, the path pane, "Ok" and "Abbruch". Ends with
// cmOK only when a file entry is chosen; a directory entry changes the directory in place.
class TFileListDialog : public tv::TDialog {
public:
    TFileListDialog(const tv::TRect& bounds, tv::TCpView title);

    void HandleEvent(tv::TEvent& event) override;
    // The text of the focused entry; empty when there is none.
    std::string FocusedEntry();
    // The name on disk the focused entry stands for.
    std::string FocusedName();

    TFileListBox* list;
    TPathPane* pathPane;
};

// BrowseDir goes into the focused directory entry, and the list shows it.
void ChangeDirectory(TFileListDialog& dialog);

// How a file list ended: the command, and the chosen file's name on disk. The chosen file
// lies in BrowsePath().
struct TFileChoice {
    uint16_t command = 0;
    std::string name;
    bool Chosen() const { return command == tv::cmOK; }
};

// Runs the file list dialog (52 x 17 at desktop row 1, centred) on FileEntries as built.
// FileEntries stays filled: the caller empties it.
TFileChoice ChooseFile(tv::TCpView title, uint16_t helpCtx);

}  // namespace store

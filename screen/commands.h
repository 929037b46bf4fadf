#pragma once

#include <cstdint>

namespace screen {

// Every command of the program, in one list so that no two share a number. The framework's
// standard commands (cmQuit, cmOK, cmHelp ...) are in tv/commands.h.
enum : uint16_t {
    // The menus' commands.
    cmAbout = 100,
    cmNewFile = 101,
    cmRenameFile = 102,
    cmLinkFiles = 103,
    cmQuery = 104,
    cmDictEditor = 105,
    cmPrintList = 106,
    cmOpenFile = 107,
    cmColours = 108,
    cmSystemSettings = 109,
    cmSortFile = 110,
    cmEnterVocab = 111,
    cmRecordLength = 112,
    cmPrinterSetup = 113,
    cmLearningSchedule = 114,  // "Lernkartei": the start dialog of the learning schedule
    cmDeleteFile = 115,
    cmExit = 116,
    cmDeleteDuplicates = 117,
    cmCopyFile = 118,
    cmStartMultipleChoice = 119,
    cmMultipleChoice = 120,
    cmDictSave = 121,
    cmRecordEdit = 122,
    cmRecordDelete = 123,
    cmRecordCopy = 124,
    cmDictPrint = 125,
    cmSearch = 126,
    cmRecordShow = 127,
    cmSearchAgain = 129,
    cmSpecialChars = 130,
    cmCorrection = 131,
    cmQuickQuery = 132,
    cmQueryOptions = 134,

    // The shared dialog pieces.
    cmColumnChoice1 = 1004,  // the choices of a button column, cmColumnChoice1 + choice (up to three)
    cmItemFocused = 1000,    // broadcast: a language list announces its focused item (infoPtr: std::string)
    cmCheckedOK = 1001,      // OK of a dialog that validates its data before it closes
    cmNoticeStart = 1012,    // starts a timed notice (or a popup's delay)
    cmNoticeTick = 1016,     // a timed notice's own clock
    cmFileChosen = 1028,     // the file list's OK, Enter and double click

    // The query's own buttons.
    cmShowSolution = 133,  // "Lösung" in the quick query
    cmChoice1 = 1019,      // the multiple-choice buttons, cmChoice1 + slot - 1
    cmSelfRight = 1026,    // the quick query's own judgement
    cmSelfWrong = 1027,
    cmRunDamaged = 1040,     // ends multiple choice on a damaged set
    cmScheduleStart = 1050,  // the buttons of the Lernkartei's start dialog
    cmScheduleOptions = 1051,
    cmScheduleProgress = 1052,

    // The editor's dialogs.
    cmSwapTerms = 128,
    cmEntryCorrection = 1014,
    cmEntryOrder = 1015,
    cmEntryContext = 1018,
    cmShowAll = 1029,  // the search's "Alles anzeigen"

    // Between the shell and the query windows.
    cmStartQuery = 1007,
    cmQueryEnd = 1008,
    cmQueryOrder = 1013,
    cmUseMainMenu = 1023,  // broadcasts: install a menu bar
    cmUseEditorMenu = 1024,
    cmUseQueryMenu = 1025,
};

}  // namespace screen

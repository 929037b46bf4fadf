#pragma once

#include <cstdint>

namespace app {

// The program's own commands. The framework's standard commands (cmQuit, cmOK, cmHelp ...)
// are in tv/commands.h; commands used only by the buttons of one dialog live with it.
enum : uint16_t {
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

    // cmItemFocused 1000, cmCheckedOK 1001, cmNoticeStart 1012, cmNoticeTick 1016 and
    // cmFileChosen 1028 belong to the shared dialog pieces: store/ui/commands.h.
    cmStartQuery = 1007,
    cmQueryEnd = 1008,
    cmQueryOrder = 1013,
    cmUseMainMenu = 1023,  // broadcasts: install a menu bar
    cmUseEditorMenu = 1024,
    cmUseQueryMenu = 1025,
};

}  // namespace app

#pragma once

// The help contexts of Lexomat's menu items, dialogs and message windows. Each one has a
// topic in help/hilfe.txt under the same name; tv::hcNoContext (0) is the help index.

#include <array>
#include <cstdint>

enum : uint16_t {
    hcQuery = 1001,  // "Vokabeln abfragen" and the standard query window
    hcQueryOptions = 1002,
    hcQueryOrder = 1003,
    hcAbout = 1004,
    hcNewFile = 1005,
    hcRecordShow = 1006,
    hcDisplayOrder = 1007,  // the editor's display order
    hcSortArticles = 1008,  // the question whether sorting leaves out the articles
    hcDeleteDuplicates = 1011,
    hcPrintList = 1012,
    hcPrinterSetup = 1013,
    hcRecordEdit = 1014,
    hcEnterVocab = 1015,  // also the empty-file notice
    hcColours = 1016,
    hcCopyFile = 1018,
    hcRecordLength = 1019,
    hcSaveLearningState = 1020,
    hcDeleteFile = 1021,
    hcOpenFile = 1022,  // also the no-file notice
    hcSystemSettings = 1023,
    hcSortOrder = 1025,
    hcMultipleChoice = 1026,
    hcSearch = 1027,
    hcSearchIn = 1028,  // which half the editor searches
    hcRenameFile = 1029,
    hcLinkFiles = 1030,
    hcRecordCopy = 1031,
    hcRecordDelete = 1032,
    hcDictEditor = 1033,
    hcSpecialChars = 1036,
    hcExit = 1038,  // the quit question
    hcSortFile = 1039,
    hcDictSave = 1042,
    hcDictClose = 1043,
    hcQueryEnd = 1044,
    hcCorrection = 1045,
    hcQuickQuery = 1046,        // also the query window of the quick query and its popups
    hcLearningSchedule = 1047,  // "Lernkartei": the start dialog and its run
    hcScheduleOptions = 1048,
    hcScheduleProgress = 1049,  // "Lernfortschritt"
};

// Every context the program sets, for the check that the help file covers them all.
inline constexpr std::array<uint16_t, 40> programHelpContexts = {
    hcQuery,
    hcQueryOptions,
    hcQueryOrder,
    hcAbout,
    hcNewFile,
    hcRecordShow,
    hcDisplayOrder,
    hcSortArticles,
    hcDeleteDuplicates,
    hcPrintList,
    hcPrinterSetup,
    hcRecordEdit,
    hcEnterVocab,
    hcColours,
    hcCopyFile,
    hcRecordLength,
    hcSaveLearningState,
    hcDeleteFile,
    hcOpenFile,
    hcSystemSettings,
    hcSortOrder,
    hcMultipleChoice,
    hcSearch,
    hcSearchIn,
    hcRenameFile,
    hcLinkFiles,
    hcRecordCopy,
    hcRecordDelete,
    hcDictEditor,
    hcSpecialChars,
    hcExit,
    hcSortFile,
    hcDictSave,
    hcDictClose,
    hcQueryEnd,
    hcCorrection,
    hcQuickQuery,
    hcLearningSchedule,
    hcScheduleOptions,
    hcScheduleProgress,
};

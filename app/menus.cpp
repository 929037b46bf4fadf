#include "app/menus.h"

#include <span>

#include "app/common/commands.h"
#include "help/helpcontexts.h"
#include "tv/keys.h"
#include "tv/menus/menuview.h"
#include "tv/menus/statusline.h"

namespace app {

namespace {

// One row of a menu table: a submenu title starts a new submenu; an entry without text is
// a separator line.
struct TMenuRow {
    const char* submenu;
    const char* text;
    const char* keyText;
    uint16_t key;
    uint16_t command;
    uint16_t helpCtx;
};

constexpr const char* kLine = nullptr;
constexpr const char* kSame = nullptr;
constexpr const char* kSystemTitle = "\xF0";  // "≡"

constexpr TMenuRow kMainMenu[] = {
    {kSystemTitle, "~C~opyright", "Alt-C", tv::kbAltC, cmAbout, hcAbout},
    {"~D~atei", "Datei \x94~f~fnen", "Alt-O", tv::kbAltO, cmOpenFile, hcOpenFile},
    {kSame, "Neue Datei ~a~nlegen", "Alt-N", tv::kbAltN, cmNewFile, hcNewFile},
    {kSame, "Datei ~u~mbenennen", "Alt-U", tv::kbAltU, cmRenameFile, hcRenameFile},
    {kSame, "Dateien ~v~erkn\x81pfen", "Alt-V", tv::kbAltV, cmLinkFiles, hcLinkFiles},
    {kSame, "Datei ~k~opieren", "Alt-K", tv::kbAltK, cmCopyFile, hcCopyFile},
    {kSame, "Datei ~l~\x94schen", "Alt-L", tv::kbAltL, cmDeleteFile, hcDeleteFile},
    {kSame, kLine, nullptr, 0, 0, 0},
    {kSame, "Programm be~e~nden", "Alt-X", tv::kbAltX, cmExit, hcExit},
    {"~B~earbeiten", "Vokabeln ~a~bfragen", "Alt-A", tv::kbAltA, cmQuery, hcQuery},
    {kSame, "Schnellab~f~rage", "Alt-F", tv::kbAltF, cmQuickQuery, hcQuickQuery},
    {kSame, "~M~ultiple Choice", "Alt-Q", tv::kbAltQ, cmMultipleChoice, hcMultipleChoice},
    {kSame, kLine, nullptr, 0, 0, 0},
    {kSame, "Vokabeln ~e~ingeben", "Alt-E", tv::kbAltE, cmEnterVocab, hcEnterVocab},
    {kSame, "~W~\x94rterbuch-Editor", "Alt-W", tv::kbAltW, cmDictEditor, hcDictEditor},
    {kSame, "Vokabelliste ~d~rucken", "Alt-R", tv::kbAltR, cmPrintList, hcPrintList},
    {"Hilfs~m~odule", "Vokabeln ~s~ortieren", "Alt-S", tv::kbAltS, cmSortFile, hcSortFile},
    {kSame, kLine, nullptr, 0, 0, 0},
    {kSame, "~D~oppelte Vokabeln l\x94schen", "Alt-T", tv::kbAltT, cmDeleteDuplicates, hcDeleteDuplicates},
    {kSame, "Datensatz~l~\x84nge \x84ndern", "Alt-Z", tv::kbAltZ, cmRecordLength, hcRecordLength},
    {"~P~rofil", "~F~arbpalette", "Alt-I", tv::kbAltI, cmColours, hcColours},
    {kSame, "~D~ruckerkonfiguration", "Alt-G", tv::kbAltG, cmPrinterSetup, hcPrinterSetup},
    {kSame, "~S~ystemeinstellungen", "Alt-Y", tv::kbAltY, cmSystemSettings, hcSystemSettings},
    {"~H~ilfe", "I~n~dex", "F1", tv::kbF1, tv::cmHelp, tv::hcNoContext},
};

constexpr TMenuRow kEditorMenu[] = {
    {kSystemTitle, "~C~opyright", "Alt-C", tv::kbAltC, cmAbout, hcAbout},
    {"~W~\x94rterbuch", "~D~rucken", "D", tv::kbAltD, cmDictPrint, hcPrintList},
    {kSame, "S~p~eichern", "P", tv::kbAltP, cmDictSave, hcDictSave},
    {kSame, kLine, nullptr, 0, 0, 0},
    {kSame, "~S~chlie\xE1" "en  ", "ESC", tv::kbNoKey, tv::cmClose, hcDictClose},
    {"~D~atensatz", "~A~nzeigen", "A", tv::kbAltA, cmRecordShow, hcRecordShow},
    {kSame, "~S~uchen", "S", tv::kbAltS, cmSearch, hcSearch},
    {kSame, "~W~eitersuchen  ", "W", tv::kbAltW, cmSearchAgain, hcSearch},
    {kSame, "~H~inzuf\x81gen", "H", tv::kbAltH, cmEnterVocab, hcEnterVocab},
    {kSame, "~E~ditieren", "E", tv::kbAltE, cmRecordEdit, hcRecordEdit},
    {kSame, "~L~\x94schen", "L", tv::kbAltL, cmRecordDelete, hcRecordDelete},
    {kSame, "~K~opieren", "K", tv::kbAltK, cmRecordCopy, hcRecordCopy},
    {"~F~enster", "~G~r\x94\xE1" "e/Verschieben", "F4", tv::kbF4, tv::cmResize, tv::hcNoContext},
    {kSame, "~V~ollbild", "F5", tv::kbF5, tv::cmZoom, tv::hcNoContext},
};

constexpr TMenuRow kQueryMenu[] = {
    {kSystemTitle, "~C~opyright", "Alt-C", tv::kbAltC, cmAbout, hcAbout},
    {"~A~bfragen", "~O~ptionen", "ALT-O", tv::kbAltO, cmQueryOptions, hcQueryOptions},
    {kSame, "~R~eihenfolge", "ALT-R", tv::kbAltR, cmQueryOrder, hcQueryOrder},
    {kSame, "~K~orrektur", "ALT-K", tv::kbAltK, cmCorrection, hcCorrection},
    {kSame, "~S~onderzeichen   ", "F9", tv::kbF9, cmSpecialChars, hcSpecialChars},
    {kSame, kLine, nullptr, 0, 0, 0},
    {kSame, "~B~eenden", "ESC", tv::kbNoKey, cmQueryEnd, hcQueryEnd},
};

std::unique_ptr<tv::TView> BuildMenuBar(const tv::TRect& bounds, std::span<const TMenuRow> rows) {
    tv::TMenuItems bar;
    const char* title = nullptr;
    tv::TMenuItems items;
    auto closeSubMenu = [&] {
        if (title != nullptr) bar = std::move(bar) + tv::NewSubMenu(title, tv::hcNoContext, tv::NewMenu(std::move(items)));
        items.clear();
    };
    for (const TMenuRow& row : rows) {
        if (row.submenu != nullptr) {
            closeSubMenu();
            title = row.submenu;
        }
        items = std::move(items) + (row.text == kLine ? tv::NewLine()
                                                      : tv::NewItem(row.text, row.keyText, row.key,
                                                                    row.command, row.helpCtx));
    }
    closeSubMenu();
    return std::make_unique<tv::TMenuBar>(bounds, tv::NewMenu(std::move(bar)));
}

}  // namespace

std::unique_ptr<tv::TView> MakeMainMenuBar(const tv::TRect& bounds) { return BuildMenuBar(bounds, kMainMenu); }
std::unique_ptr<tv::TView> MakeEditorMenuBar(const tv::TRect& bounds) { return BuildMenuBar(bounds, kEditorMenu); }
std::unique_ptr<tv::TView> MakeQueryMenuBar(const tv::TRect& bounds) { return BuildMenuBar(bounds, kQueryMenu); }

std::unique_ptr<tv::TView> MakeStatusLine(const tv::TRect& bounds) {
    std::vector<tv::TStatusDef> defs{{0, 0xFFFF,
                                      {{"~F1~ Hilfe", tv::kbF1, tv::cmHelp},
                                       {"", tv::kbAltF4, cmExit},
                                       {"", tv::kbAltX, cmExit},
                                       {"", tv::kbF10, tv::cmMenu}}}};
    return std::make_unique<tv::TStatusLine>(bounds, std::move(defs));
}

}  // namespace app

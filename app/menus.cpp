#include "app/menus.h"

#include <span>
#include <string>
#include <string_view>

#include "help/helpcontexts.h"
#include "screen/commands.h"
#include "tv/cp437.h"
#include "tv/keys.h"
#include "tv/menus/menuview.h"
#include "tv/menus/statusline.h"

namespace app {

using tv::operator""_cp;

namespace {

// One row of a menu table: a submenu title starts a new submenu; an entry without text is
// a separator line.
struct TMenuRow {
    std::string_view Submenu;  // empty: the same submenu
    std::string_view Text;     // empty: a separator line
    std::string_view KeyText;
    uint16_t Key;
    uint16_t Command;
    uint16_t HelpCtx;
};

constexpr std::string_view kLine;
constexpr std::string_view kSame;
constexpr std::string_view kSystemTitle = "≡"_cp;

constexpr TMenuRow kMainMenu[] = {
    {kSystemTitle, "~C~opyright", "Alt-C", tv::kbAltC, screen::cmAbout, hcAbout},
    {"~D~atei", "Datei ö~f~fnen"_cp, "Alt-O", tv::kbAltO, screen::cmOpenFile, hcOpenFile},
    {kSame, "Neue Datei ~a~nlegen", "Alt-N", tv::kbAltN, screen::cmNewFile, hcNewFile},
    {kSame, "Datei ~u~mbenennen", "Alt-U", tv::kbAltU, screen::cmRenameFile, hcRenameFile},
    {kSame, "Dateien ~v~erknüpfen"_cp, "Alt-V", tv::kbAltV, screen::cmLinkFiles, hcLinkFiles},
    {kSame, "Datei ~k~opieren", "Alt-K", tv::kbAltK, screen::cmCopyFile, hcCopyFile},
    {kSame, "Datei ~l~öschen"_cp, "Alt-L", tv::kbAltL, screen::cmDeleteFile, hcDeleteFile},
    {kSame, kLine, {}, 0, 0, 0},
    {kSame, "Programm be~e~nden", "Alt-X", tv::kbAltX, screen::cmExit, hcExit},
    {"~B~earbeiten", "Vokabeln ~a~bfragen", "Alt-A", tv::kbAltA, screen::cmQuery, hcQuery},
    {kSame, "Schnellab~f~rage", "Alt-F", tv::kbAltF, screen::cmQuickQuery, hcQuickQuery},
    {kSame, "~M~ultiple Choice", "Alt-Q", tv::kbAltQ, screen::cmMultipleChoice, hcMultipleChoice},
    {kSame, "~L~ernkartei", "Alt-J", tv::kbAltJ, screen::cmLearningSchedule, hcLearningSchedule},
    {kSame, kLine, {}, 0, 0, 0},
    {kSame, "Vokabeln ~e~ingeben", "Alt-E", tv::kbAltE, screen::cmEnterVocab, hcEnterVocab},
    {kSame, "~W~örterbuch-Editor"_cp, "Alt-W", tv::kbAltW, screen::cmDictEditor, hcDictEditor},
    {kSame, "Vokabelliste ~d~rucken", "Alt-R", tv::kbAltR, screen::cmPrintList, hcPrintList},
    {"Hilfs~m~odule", "Vokabeln ~s~ortieren", "Alt-S", tv::kbAltS, screen::cmSortFile, hcSortFile},
    {kSame, kLine, {}, 0, 0, 0},
    {kSame, "~D~oppelte Vokabeln löschen"_cp, "Alt-T", tv::kbAltT, screen::cmDeleteDuplicates, hcDeleteDuplicates},
    {kSame, "Datensatz~l~änge ändern"_cp, "Alt-Z", tv::kbAltZ, screen::cmRecordLength, hcRecordLength},
    {"~P~rofil", "~F~arbpalette", "Alt-I", tv::kbAltI, screen::cmColours, hcColours},
    {kSame, "~D~ruckerkonfiguration", "Alt-G", tv::kbAltG, screen::cmPrinterSetup, hcPrinterSetup},
    {kSame, "~S~ystemeinstellungen", "Alt-Y", tv::kbAltY, screen::cmSystemSettings, hcSystemSettings},
    {"~H~ilfe", "I~n~dex", "F1", tv::kbF1, tv::cmHelp, tv::hcNoContext},
};

constexpr TMenuRow kEditorMenu[] = {
    {kSystemTitle, "~C~opyright", "Alt-C", tv::kbAltC, screen::cmAbout, hcAbout},
    {"~W~örterbuch"_cp, "~D~rucken", "D", tv::kbAltD, screen::cmDictPrint, hcPrintList},
    {kSame, "S~p~eichern", "P", tv::kbAltP, screen::cmDictSave, hcDictSave},
    {kSame, kLine, {}, 0, 0, 0},
    {kSame, "~S~chließen  "_cp, "ESC", tv::kbNoKey, tv::cmClose, hcDictClose},
    {"~D~atensatz", "~A~nzeigen", "A", tv::kbAltA, screen::cmRecordShow, hcRecordShow},
    {kSame, "~S~uchen", "S", tv::kbAltS, screen::cmSearch, hcSearch},
    {kSame, "~W~eitersuchen  ", "W", tv::kbAltW, screen::cmSearchAgain, hcSearch},
    {kSame, "~H~inzufügen"_cp, "H", tv::kbAltH, screen::cmEnterVocab, hcEnterVocab},
    {kSame, "~E~ditieren", "E", tv::kbAltE, screen::cmRecordEdit, hcRecordEdit},
    {kSame, "~L~öschen"_cp, "L", tv::kbAltL, screen::cmRecordDelete, hcRecordDelete},
    {kSame, "~K~opieren", "K", tv::kbAltK, screen::cmRecordCopy, hcRecordCopy},
    {"~F~enster", "~G~röße/Verschieben"_cp, "F4", tv::kbF4, tv::cmResize, tv::hcNoContext},
    {kSame, "~V~ollbild", "F5", tv::kbF5, tv::cmZoom, tv::hcNoContext},
};

constexpr TMenuRow kQueryMenu[] = {
    {kSystemTitle, "~C~opyright", "Alt-C", tv::kbAltC, screen::cmAbout, hcAbout},
    {"~A~bfragen", "~O~ptionen", "ALT-O", tv::kbAltO, screen::cmQueryOptions, hcQueryOptions},
    {kSame, "~R~eihenfolge", "ALT-R", tv::kbAltR, screen::cmQueryOrder, hcQueryOrder},
    {kSame, "~K~orrektur", "ALT-K", tv::kbAltK, screen::cmCorrection, hcCorrection},
    {kSame, "~S~onderzeichen   ", "F9", tv::kbF9, screen::cmSpecialChars, hcSpecialChars},
    {kSame, kLine, {}, 0, 0, 0},
    {kSame, "~B~eenden", "ESC", tv::kbNoKey, screen::cmQueryEnd, hcQueryEnd},
};

std::unique_ptr<tv::TView> BuildMenuBar(const tv::TRect& bounds, std::span<const TMenuRow> rows) {
    tv::TMenuItems bar;
    std::string_view title;
    tv::TMenuItems items;
    auto closeSubMenu = [&] {
        if (!title.empty())
            bar = std::move(bar) + tv::NewSubMenu(title, tv::hcNoContext, tv::NewMenu(std::move(items)));
        items.clear();
    };
    for (const TMenuRow& row : rows) {
        if (!row.Submenu.empty()) {
            closeSubMenu();
            title = row.Submenu;
        }
        items =
            std::move(items) +
            (row.Text.empty() ? tv::NewLine() : tv::NewItem(row.Text, row.KeyText, row.Key, row.Command, row.HelpCtx));
    }
    closeSubMenu();
    return std::make_unique<tv::TMenuBar>(bounds, tv::NewMenu(std::move(bar)));
}

}  // namespace

std::unique_ptr<tv::TView> MakeMainMenuBar(const tv::TRect& bounds) { return BuildMenuBar(bounds, kMainMenu); }
std::unique_ptr<tv::TView> MakeEditorMenuBar(const tv::TRect& bounds) { return BuildMenuBar(bounds, kEditorMenu); }
std::unique_ptr<tv::TView> MakeQueryMenuBar(const tv::TRect& bounds) { return BuildMenuBar(bounds, kQueryMenu); }

std::unique_ptr<tv::TView> MakeStatusLine(const tv::TRect& bounds) {
    std::vector<tv::TStatusDef> defs{{0,
                                      0xFFFF,
                                      {{"~F1~ Hilfe", tv::kbF1, tv::cmHelp},
                                       {"", tv::kbAltF4, screen::cmExit},
                                       {"", tv::kbAltX, screen::cmExit},
                                       {"", tv::kbF10, tv::cmMenu}}}};
    return std::make_unique<tv::TStatusLine>(bounds, std::move(defs));
}

}  // namespace app

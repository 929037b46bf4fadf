/*
 * Holds the program's three menu bars as constant tables and turns a table into a TMenuBar, and
 * also builds the status line. BuildMenuBar walks the rows once, collecting items under the
 * current title and closing that submenu when the next title appears or the table ends. The order
 * of the rows is therefore the order on the screen. Choosing an entry only sends its command; the
 * features themselves are run elsewhere, for many of the commands through DispatchCommand.
 */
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
    // The first row of a table must have a title: items gathered while no title is set are dropped
    // when the next submenu begins.
    tv::TCpView Submenu;  // empty: the same submenu
    // For a separator the remaining fields are ignored, so the tables fill them with {} and 0.
    tv::TCpView Text;     // empty: a separator line
    tv::TCpView KeyText;
    // KeyText is passed on as separate text and nothing compares the two, so a changed shortcut
    // has to be edited in both fields.
    uint16_t Key;
    uint16_t Command;
    uint16_t HelpCtx;
};

// Both constants are empty views; what they mean depends on the column, kSame standing under
// Submenu and kLine under Text.
constexpr tv::TCpView kLine;
constexpr tv::TCpView kSame;
constexpr tv::TCpView kSystemTitle = "≡"_cp;

// The letter between tildes is the entry's hot letter and should stay unique within its submenu.
// Each screen:: command used here needs a row in kDispatch; tv::cmHelp is the framework's own
// command and has none.
constexpr TMenuRow kMainMenu[] = {
    {kSystemTitle, "~C~opyright"_cp, "Alt-C"_cp, tv::kbAltC, screen::cmAbout, hcAbout},
    {"~D~atei"_cp, "Datei ö~f~fnen"_cp, "Alt-O"_cp, tv::kbAltO, screen::cmOpenFile, hcOpenFile},
    {kSame, "Neue Datei ~a~nlegen"_cp, "Alt-N"_cp, tv::kbAltN, screen::cmNewFile, hcNewFile},
    {kSame, "Datei ~u~mbenennen"_cp, "Alt-U"_cp, tv::kbAltU, screen::cmRenameFile, hcRenameFile},
    {kSame, "Dateien ~v~erknüpfen"_cp, "Alt-V"_cp, tv::kbAltV, screen::cmLinkFiles, hcLinkFiles},
    {kSame, "Datei ~k~opieren"_cp, "Alt-K"_cp, tv::kbAltK, screen::cmCopyFile, hcCopyFile},
    {kSame, "Datei ~l~öschen"_cp, "Alt-L"_cp, tv::kbAltL, screen::cmDeleteFile, hcDeleteFile},
    {kSame, kLine, {}, 0, 0, 0},
    {kSame, "Programm be~e~nden"_cp, "Alt-X"_cp, tv::kbAltX, screen::cmExit, hcExit},
    {"~B~earbeiten"_cp, "Vokabeln ~a~bfragen"_cp, "Alt-A"_cp, tv::kbAltA, screen::cmQuery, hcQuery},
    {kSame, "Schnellab~f~rage"_cp, "Alt-F"_cp, tv::kbAltF, screen::cmQuickQuery, hcQuickQuery},
    {kSame, "~M~ultiple Choice"_cp, "Alt-Q"_cp, tv::kbAltQ, screen::cmMultipleChoice, hcMultipleChoice},
    {kSame, "~L~ernkartei"_cp, "Alt-J"_cp, tv::kbAltJ, screen::cmLearningSchedule, hcLearningSchedule},
    {kSame, kLine, {}, 0, 0, 0},
    {kSame, "Vokabeln ~e~ingeben"_cp, "Alt-E"_cp, tv::kbAltE, screen::cmEnterVocab, hcEnterVocab},
    {kSame, "~W~örterbuch-Editor"_cp, "Alt-W"_cp, tv::kbAltW, screen::cmDictEditor, hcDictEditor},
    {kSame, "Vokabelliste ~d~rucken"_cp, "Alt-R"_cp, tv::kbAltR, screen::cmPrintList, hcPrintList},
    {"Hilfs~m~odule"_cp, "Vokabeln ~s~ortieren"_cp, "Alt-S"_cp, tv::kbAltS, screen::cmSortFile, hcSortFile},
    {kSame, kLine, {}, 0, 0, 0},
    {kSame, "~D~oppelte Vokabeln löschen"_cp, "Alt-T"_cp, tv::kbAltT, screen::cmDeleteDuplicates, hcDeleteDuplicates},
    {kSame, "Datensatz~l~änge ändern"_cp, "Alt-Z"_cp, tv::kbAltZ, screen::cmRecordLength, hcRecordLength},
    {"~P~rofil"_cp, "~F~arbpalette"_cp, "Alt-I"_cp, tv::kbAltI, screen::cmColours, hcColours},
    {kSame, "~D~ruckerkonfiguration"_cp, "Alt-G"_cp, tv::kbAltG, screen::cmPrinterSetup, hcPrinterSetup},
    {kSame, "~S~ystemeinstellungen"_cp, "Alt-Y"_cp, tv::kbAltY, screen::cmSystemSettings, hcSystemSettings},
    {"~H~ilfe"_cp, "I~n~dex"_cp, "F1"_cp, tv::kbF1, tv::cmHelp, tv::hcNoContext},
};

// Shortcuts differ from the main menu's: Alt-S searches here but sorts the file there, and Alt-K
// copies a record instead of a file. The row for closing shows ESC but binds no key, so that key
// has to be handled outside the menu.
constexpr TMenuRow kEditorMenu[] = {
    {kSystemTitle, "~C~opyright"_cp, "Alt-C"_cp, tv::kbAltC, screen::cmAbout, hcAbout},
    {"~W~örterbuch"_cp, "~D~rucken"_cp, "D"_cp, tv::kbAltD, screen::cmDictPrint, hcPrintList},
    {kSame, "S~p~eichern"_cp, "P"_cp, tv::kbAltP, screen::cmDictSave, hcDictSave},
    {kSame, kLine, {}, 0, 0, 0},
    {kSame, "~S~chließen  "_cp, "ESC"_cp, tv::kbNoKey, tv::cmClose, hcDictClose},
    {"~D~atensatz"_cp, "~A~nzeigen"_cp, "A"_cp, tv::kbAltA, screen::cmRecordShow, hcRecordShow},
    {kSame, "~S~uchen"_cp, "S"_cp, tv::kbAltS, screen::cmSearch, hcSearch},
    {kSame, "~W~eitersuchen  "_cp, "W"_cp, tv::kbAltW, screen::cmSearchAgain, hcSearch},
    {kSame, "~H~inzufügen"_cp, "H"_cp, tv::kbAltH, screen::cmEnterVocab, hcEnterVocab},
    {kSame, "~E~ditieren"_cp, "E"_cp, tv::kbAltE, screen::cmRecordEdit, hcRecordEdit},
    {kSame, "~L~öschen"_cp, "L"_cp, tv::kbAltL, screen::cmRecordDelete, hcRecordDelete},
    {kSame, "~K~opieren"_cp, "K"_cp, tv::kbAltK, screen::cmRecordCopy, hcRecordCopy},
    {"~F~enster"_cp, "~G~röße/Verschieben"_cp, "F4"_cp, tv::kbF4, tv::cmResize, tv::hcNoContext},
    {kSame, "~V~ollbild"_cp, "F5"_cp, tv::kbF5, tv::cmZoom, tv::hcNoContext},
};

// Apart from cmAbout, these commands have no row in kDispatch, so DispatchCommand returns false
// for them and another handler has to take them.
constexpr TMenuRow kQueryMenu[] = {
    {kSystemTitle, "~C~opyright"_cp, "Alt-C"_cp, tv::kbAltC, screen::cmAbout, hcAbout},
    {"~A~bfragen"_cp, "~O~ptionen"_cp, "ALT-O"_cp, tv::kbAltO, screen::cmQueryOptions, hcQueryOptions},
    {kSame, "~R~eihenfolge"_cp, "ALT-R"_cp, tv::kbAltR, screen::cmQueryOrder, hcQueryOrder},
    {kSame, "~K~orrektur"_cp, "ALT-K"_cp, tv::kbAltK, screen::cmCorrection, hcCorrection},
    {kSame, "~S~onderzeichen   "_cp, "F9"_cp, tv::kbF9, screen::cmSpecialChars, hcSpecialChars},
    {kSame, kLine, {}, 0, 0, 0},
    {kSame, "~B~eenden"_cp, "ESC"_cp, tv::kbNoKey, screen::cmQueryEnd, hcQueryEnd},
};

// For kQueryMenu the first row finds no open submenu and sets the system title; the second closes
// that submenu with its one item and starts "Abfragen", which gathers six rows, the separator
// included. The call after the loop closes it, giving a bar of two submenus.
std::unique_ptr<tv::TView> BuildMenuBar(const tv::TRect& bounds, std::span<const TMenuRow> rows) {
    tv::TMenuItems bar;
    tv::TCpView title;
    tv::TMenuItems items;
    auto closeSubMenu = [&] {
        // Skips the call made by the first row, when no submenu has been started yet.
        if (!title.empty())
            bar = std::move(bar) + tv::NewSubMenu(title, tv::hcNoContext, tv::NewMenu(std::move(items)));
        // The items may just have been moved from, which leaves their state open; clearing gives
        // the next submenu a defined, empty start.
        items.clear();
    };
    for (const TMenuRow& row : rows) {
        if (!row.Submenu.empty()) {
            // Must come before the new title is stored, because the items gathered so far belong
            // to the old one.
            closeSubMenu();
            title = row.Submenu;
        }
        items =
            std::move(items) +
            (row.Text.empty() ? tv::NewLine() : tv::NewItem(row.Text, row.KeyText, row.Key, row.Command, row.HelpCtx));
    }
    // No title row follows the last submenu, so without this call the main menu would lose
    // "Hilfe".
    closeSubMenu();
    return std::make_unique<tv::TMenuBar>(bounds, tv::NewMenu(std::move(bar)));
}

}  // namespace

// Each call builds a new bar that the caller owns; the table is only read, so bars can be swapped
// and rebuilt at will.
std::unique_ptr<tv::TView> MakeMainMenuBar(const tv::TRect& bounds) { return BuildMenuBar(bounds, kMainMenu); }
std::unique_ptr<tv::TView> MakeEditorMenuBar(const tv::TRect& bounds) { return BuildMenuBar(bounds, kEditorMenu); }
std::unique_ptr<tv::TView> MakeQueryMenuBar(const tv::TRect& bounds) { return BuildMenuBar(bounds, kQueryMenu); }

// A single definition spans the help contexts 0 to 0xFFFF, so the line is the same whichever view
// has the focus. Alt-F4 and Alt-X send cmExit rather than cmQuit, which leads through QuitSequence
// and its question instead of ending the program at once.
std::unique_ptr<tv::TView> MakeStatusLine(const tv::TRect& bounds) {
    std::vector<tv::TStatusDef> defs{{0,
                                      0xFFFF,
                                      {{"~F1~ Hilfe"_cp, tv::kbF1, tv::cmHelp},
                                       {""_cp, tv::kbAltF4, screen::cmExit},
                                       {""_cp, tv::kbAltX, screen::cmExit},
                                       {""_cp, tv::kbF10, tv::cmMenu}}}};
    return std::make_unique<tv::TStatusLine>(bounds, std::move(defs));
}

}  // namespace app

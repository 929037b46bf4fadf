// Word lists in and out: the exported text, the imported set byte for byte against the set
// typed in, text as other programs write it, the refusals, and interrupted imports.
#include "maint/wordlist.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "store/set_replacement.h"
#include "store/vocab_files.h"
#include "tests/store/store_fixture.h"
#include "tests/support/file_faults.h"
#include "tv/cp437.h"

namespace {

namespace fs = std::filesystem;
using tv::operator""_cp;
using maint::ExportWordList;
using maint::ImportWordList;
using maint::TEncoding;
using maint::THeaderRow;
using maint::TImportChoices;

// The languages an import accepts, in code page 437 as the .INF files store them. A name from the
// choices or from the header is matched without regard to case, and the spelling used here is the
// one written to the file.
constexpr std::string_view kLanguages[] = {"Englisch", "Französisch"_cp, "Latein", "Fachbegriff"};

// A term length of 0 lets the import take the longest term, so Haus;maison gives 6. With an empty
// language the name has to come from the header of the text; if it is not there either, the import
// is refused.
TImportChoices Choices(int termLength = 0, const std::string& language = "Englisch") {
    TImportChoices choices;
    choices.Language = language;
    choices.TermLength = termLength;
    return choices;
}

// The expected files come from the store's own append, so an import has to write exactly what
// typing the same pairs would have written. The scratch directory and the open set TEST come from
// StoreTest.
class WordListTest : public StoreTest {
protected:
    // The view carries its length, so the NUL bytes in the UTF-16 cases reach the import. A name
    // in lower case gives files in upper case, which is why a set imported as "rund" is read back
    // as "RUND".
    maint::TImportResult Import(std::string_view text, const std::string& name, TImportChoices choices = Choices()) {
        return ImportWordList(std::string(text), name, choices, kLanguages);
    }
    // The four files of a set, those it lacks as empty texts.
    std::vector<std::string> Files(const std::string& name) {
        // The order matters, because tests pick files by position: 0 is .INF, 1 is .DAT, 2 is .IDX
        // and 3 is .KON.
        std::vector<std::string> files;
        for (const char* ext : {".INF", ".DAT", ".IDX", ".KON"}) files.push_back(ReadBytes(dir / (name + ext)));
        return files;
    }
    // fs::remove returns false for a file that is not there, so this also works before the set
    // exists.
    void Erase(const std::string& name) {
        for (const char* ext : {".INF", ".DAT", ".IDX", ".KON"}) fs::remove(dir / (name + ext));
    }
    // The pairs typed into a new set, its description written at the end.
    void Typed(const std::string& name, uint8_t termLength, const std::vector<TEntry>& entries) {
        // Lets a loop type the same name again, as the cases with "T" do.
        Erase(name);
        NewFile(name, termLength);
        Append(entries);
        // The count is taken from the store's state, so the description has to be written after
        // the appends.
        store::WriteVocabInfo(name, store::State.CurrentFile.RecordCount, "Englisch", termLength);
    }
    // Sorted because a directory iterator promises no order, and the lists are compared as a
    // whole.
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir.Path())) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(WordListTest, TheDemoSetComesBackByteForByte) {
    for (const char* ext : {".INF", ".DAT", ".IDX", ".KON"})
        fs::copy_file(fs::path(LEXOMAT_BINARY_DIR) / "demo" / (std::string("ENGLISCH") + ext),
                      dir / (std::string("ENGLISCH") + ext));
    // Only the heading of the first column is passed in; "Englisch" in the second one comes from
    // the set. The lower-case name has to find the upper-case files.
    const std::string text = ExportWordList("englisch", "Deutsch");
    EXPECT_TRUE(text.starts_with("#separator:tab\n#html:false\n#columns:Deutsch\tEnglisch\tKontext\n"))
        << text.substr(0, 80);
    // The 30 is given because a length of 0 would follow the longest term, and a different length
    // changes both .INF and the size of every record. The empty language makes the import read it
    // from the columns line.
    EXPECT_EQ(Import(text, "rund", Choices(30, "")).Records, 110);
    EXPECT_EQ(Files("RUND"), Files("ENGLISCH"));
    // Two sets without context lines would compare equal as well, so this shows that the
    // comparison covered some.
    EXPECT_FALSE(Files("RUND")[3].empty()) << "context lines included";
    EXPECT_EQ(ExportWordList("RUND", "Deutsch"), text);
}

TEST_F(WordListTest, TheEdgeRecordsComeBackByteForByte) {
    // Both halves empty, leading blanks, a context line that was cleared (three blanks), a
    // context line with blanks around it, a first term that starts with "#", blanks inside
    // a term.
    Typed("KANTEN", 12,
          {{"", "", ""},
           {"  Haus", " house", ""},
           {"Baum", "tree", "wird geleert"},
           {std::string("Säge \"alt\""_cp), "saw", "  am See "},
           {"#1", "number one", ""},
           {"a        b", "far", ""}});
    OpenAll();
    // Record 3 keeps its context line, now blank: the export writes three quoted blanks for it,
    // while a record without a line gets an empty field. The two must stay apart in the text, or
    // the .IDX and .KON files could not come back the same.
    store::StoreRecord("Baum", "tree", std::string("°∙·"_cp), 3);
    CloseAll();
    ASSERT_EQ(ContextLines()[2], "") << "the line reads as cleared";
    const std::string text = ExportWordList("KANTEN", "Deutsch");
    // Quotes appear where the import would otherwise lose something: blanks at either end would be
    // trimmed, a leading "#" would make the row a header line, and a row of empty fields would be
    // skipped. Quotes inside a field are doubled. Blanks inside a term need no quoting.
    EXPECT_EQ(text,
              "#separator:tab\n#html:false\n#columns:Deutsch\tEnglisch\tKontext\n"
              "\"\"\t\"\"\t\n"
              "\"  Haus\"\t\" house\"\t\n"
              "Baum\ttree\t\"   \"\n"
              "\"Säge \"\"alt\"\"\"\tsaw\t\"  am See \"\n"
              "\"#1\"\tnumber one\t\n"
              "a        b\tfar\t\n");
    // The 12 has to be passed on, since the longest term has only 10 characters ("number one") and
    // a length taken from the text would give shorter records.
    Import(text, "ZURUECK", Choices(12, ""));
    EXPECT_EQ(Files("ZURUECK"), Files("KANTEN"));
}

TEST_F(WordListTest, EveryByteOfTheCodePageComesBackAtEveryPlaceOfAField) {
    // The bytes 01h..FFh but the blank in runs of nine, each run behind 0..16 letters, so that
    // every byte meets every place of the sixteen bytes the export reads at once and of the
    // eight-byte words the import reads.
    std::vector<TEntry> entries;
    std::string expected = "#separator:tab\n#html:false\n#columns:Deutsch\tEnglisch\tKontext\n";
    // Builds the expected field independently of the export. Only the quotation mark calls for
    // quoting here: the blank is left out of the runs, and "#" (35) is the eighth byte of the run
    // from 28, so it never starts a field.
    const auto field = [](const std::string& cp437) {
        std::string utf8;
        for (const char c : cp437) utf8 += c == '"' ? "\"\"" : std::string(tv::Cp437Glyph(static_cast<uint8_t>(c)));
        return cp437.find('"') != std::string::npos ? "\"" + utf8 + "\"" : utf8;
    };
    // The starts 1, 10, ... 253 give 29 runs, and with 17 shifts each that makes 493 records. The
    // last run has only the three bytes FDh..FFh, hence the second bound in the inner loop.
    for (int first = 1; first <= 0xFF; first += 9) {
        for (size_t shift = 0; shift <= 16; ++shift) {
            std::string run(shift, 'x');
            for (int b = first; b < first + 9 && b <= 0xFF; ++b)
                if (b != ' ') run += static_cast<char>(b);
            // Three times the longest run is 75 characters, well under the 180 a context line may
            // have. Even shifts get a line and odd ones none, so records with and without context
            // alternate.
            const std::string context = run + run + run;
            entries.push_back({run, "z" + run, shift % 2 == 0 ? context : ""});
            expected += field(run) + "\t" + field("z" + run) + "\t" + (shift % 2 == 0 ? field(context) : "") + "\n";
        }
    }
    // 26 is the longest second term: the "z", 16 letters and a run of nine bytes.
    Typed("BYTES", 26, entries);
    EXPECT_EQ(ExportWordList("BYTES", "Deutsch"), expected);
    Import(expected, "ZURUECK", Choices(26, ""));
    EXPECT_EQ(Files("ZURUECK"), Files("BYTES"));
}

TEST_F(WordListTest, ALargeSetComesOutWholeWhicheverOrderItsLinesAreNamedIn) {
    // More records than the export reads at once and more context lines than it holds, the
    // lines named in order and then backwards.
    constexpr int kCount = 800;
    std::vector<TEntry> entries;
    for (int k = 1; k <= kCount; ++k)
        entries.push_back({"Wort " + std::to_string(k), "word", "Zeile " + std::to_string(k)});
    // 99 is the greatest term length allowed. With two terms to a record this makes 198 bytes
    // each, or 158,400 bytes for the 800 records.
    Typed("GROSS", 99, entries);
    // lineOf maps a record number to the number of the context line it should show, so the same
    // text builder serves both orders.
    const auto expected = [](auto lineOf) {
        std::string text = "#separator:tab\n#html:false\n#columns:Deutsch\tEnglisch\tKontext\n";
        for (int k = 1; k <= kCount; ++k)
            text += "Wort " + std::to_string(k) + "\tword\tZeile " + std::to_string(lineOf(k)) + "\n";
        return text;
    };
    EXPECT_EQ(ExportWordList("GROSS", "Deutsch"), expected([](int k) { return k; }));
    const std::string index = ReadBytes(dir / "GROSS.IDX");
    std::string backwards;
    // Each record has a two-byte entry in the index. The entries are taken from the end while the
    // bytes within each keep their order. The loop needs an even size: from an odd one, at would
    // reach 1 and at - 2 would wrap around.
    for (size_t at = index.size(); at > 0; at -= 2) backwards += index.substr(at - 2, 2);
    WriteBytes(dir / "GROSS.IDX", backwards);
    EXPECT_EQ(ExportWordList("GROSS", "Deutsch"), expected([](int k) { return kCount + 1 - k; }));
}

TEST_F(WordListTest, TextAsOtherProgramsWriteItGivesTheTypedInSet) {
    struct TCase {
        const char* what;
        std::string text;
        TImportChoices choices;
        std::vector<TEntry> typed;
    };
    // Takes the choices by value, so each variant is a changed copy and can be const.
    auto with = [](TImportChoices choices, auto change) {
        change(choices);
        return choices;
    };
    const TImportChoices cp1252 = with(Choices(20), [](TImportChoices& c) { c.Encoding = TEncoding::Cp1252; });
    const TImportChoices header = with(Choices(20), [](TImportChoices& c) { c.HeaderRow = THeaderRow::Skip; });
    const TImportChoices noHeader = with(Choices(20), [](TImportChoices& c) { c.HeaderRow = THeaderRow::Keep; });
    // The UTF-16 texts contain NUL bytes and therefore state their length: 2 bytes of byte order
    // mark plus 14 characters of two bytes make 30. Some literals are split after a hex escape,
    // because a following letter such as "e" would be read as another hex digit. In the html case
    // <br> turns into a blank, but the one at the end of the field leaves none behind, and the
    // unknown entity &bogus; stays as text.
    const std::vector<TCase> cases = {
        {"html",
         "#separator:tab\n#html:true\nder <b>Hund</b>\tthe dog<br>a pet<br/>\t<div>&quot;Hund&quot; &amp; "
         "&lt;Katze&gt;&nbsp;&#228;&#xFC; &bogus;</div>\n",
         Choices(20),
         {{"der Hund", "the dog a pet", std::string("\"Hund\" & <Katze> äü &bogus;"_cp)}}},
        {"columns of GUIDs, note types, decks and tags dropped; other headers ignored",
         "#separator:tab\n#html:false\n#guid column:1\n#notetype column:2\n#deck column:3\n#tags column:6\n"
         "#foo:bar\n#columns:GUID\tTyp\tStapel\tDeutsch\tEnglisch\tTags\n"
         "f7Q!x\tBasic\tEnglisch\tHaus\thouse\tlektion1 nomen\n",
         Choices(20, ""),
         {{"Haus", "house", ""}}},
        {"a header row", "Deutsch;Englisch\nHaus;house\n", Choices(20, ""), {{"Haus", "house", ""}}},
        {"a header row the other way round", "ENGLISCH,deutsch\nHaus,house\n", Choices(20), {{"Haus", "house", ""}}},
        {"--header", "Wort;Word\nHaus;house\n", header, {{"Haus", "house", ""}}},
        {"--no-header",
         "Deutsch;Englisch\nHaus;house\n",
         noHeader,
         {{"Deutsch", "Englisch", ""}, {"Haus", "house", ""}}},
        {"UTF-16 LE",
         std::string("\xFF\xFES\0t\0r\0a\0\xDF\0e\0;\0s\0t\0r\0e\0e\0t\0\n\0", 30),
         Choices(20),
         {{std::string("Straße"_cp), "street", ""}}},
        {"UTF-16 BE", std::string("\xFE\xFF\0\xC4\0;\0A\0\n", 10), Choices(20), {{std::string("Ä"_cp), "A", ""}}},
        {"Windows-1252",
         "Stra\xDF"
         "e;\x84street\x93 \x96 \x85\n",
         cp1252,
         {{std::string("Straße"_cp), "\"street\" - ...", ""}}},
        {"decomposed accents",
         "Ba\xCC\x88r;Cafe\xCC\x81;Gar\xC3\xA7on, Man\xCC\x83"
         "ana\n",
         Choices(20),
         {{std::string("Bär"_cp), std::string("Café"_cp), std::string("Garçon, Mañana"_cp)}}},
        {"decomposed accents behind eight and sixteen letters",
         "Hausmeia\xCC\x88;Abcdefghijklmnoa\xCC\x88\n",
         Choices(20),
         {{std::string("Hausmeiä"_cp), std::string("Abcdefghijklmnoä"_cp), ""}}},
        {"typographic characters",
         "„Haus“ – ‚klein‘…;it’s — fine\n",
         Choices(20),
         {{"\"Haus\" - 'klein'...", "it's - fine", ""}}},
        {"quoted blanks", "\"  Haus \";house\n", Choices(20), {{"  Haus", "house", ""}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        // An import refuses a name that is taken, so the set of the previous case has to go first.
        Erase("L");
        Import(c.text, "L", c.choices);
        Typed("T", 20, c.typed);
        // The description is left out here and checked against literal text below, which pins its
        // layout: record count, language and term length, each on a line ending in CR LF.
        EXPECT_EQ(Files("L")[1], Files("T")[1]);
        EXPECT_EQ(Files("L")[2], Files("T")[2]);
        EXPECT_EQ(Files("L")[3], Files("T")[3]);
        EXPECT_EQ(ReadBytes(dir / "L.INF"), std::to_string(c.typed.size()) + "\r\nEnglisch\r\n20\r\n");
    }
}

TEST_F(WordListTest, AHeaderRowIsReportedAndOnlyWithoutAColumnsLine) {
    EXPECT_EQ(Import("# aus der Tabelle\nDeutsch;Englisch\nHaus;house\n", "A").HeaderLine, 2u);
    EXPECT_EQ(Import("Haus;house\n", "B").HeaderLine, 0u);
    // The columns are named by the header line: a first record of two names stays.
    const auto kept = Import("#columns:Deutsch;Englisch\nDeutsch;Englisch\n", "C");
    EXPECT_EQ(kept.HeaderLine, 0u);
    EXPECT_EQ(kept.Records, 1);
}

TEST_F(WordListTest, SemicolonsQuotesAByteOrderMarkAndAHeaderGiveTheTypedInSet) {
    // Five rows follow the comment line, but the empty one and the one holding only separators
    // give no record, which leaves three. Unquoted blanks around Baum and tree are trimmed, and
    // the semicolon inside the quotes does not split the field.
    const std::string text =
        "\uFEFF# Vokabeln aus der Tabelle\r\n"
        "\"Haus\";\"house\";\"Ein \"\"Haus\"\"; am See\"\r\n"
        " Baum ; tree \r\n"
        "\r\n"
        ";;\r\n"
        "Straße;\"street, road\"\r\n";
    EXPECT_EQ(Import(text, "tabelle").Records, 3);
    Typed("GETIPPT", 12,
          {{"Haus", "house", "Ein \"Haus\"; am See"},
           {"Baum", "tree", ""},
           {std::string("Straße"_cp), "street, road", ""}});
    EXPECT_EQ(Files("TABELLE"), Files("GETIPPT")) << "the longest term (12 characters) is the term length";
}

TEST_F(WordListTest, TheSeparatorComesFromTheHeaderOrTheFirstLine) {
    struct TCase {
        const char* what;
        std::string text;
    };
    // The first line of the tab case also has a comma, and the tab has to win. In the header case
    // the named semicolon leaves the comma in the text. In the last case the semicolon lies within
    // quotes and must not count, so the comma separates.
    for (const TCase& c : {TCase{"tab", "Haus\thouse, home\tam See\n"}, TCase{"comma", "Haus,\"house, home\",am See\n"},
                           TCase{"header", "#separator:Semicolon\nHaus;house, home;am See\n"},
                           TCase{"quoted separator in the first line", "\"Haus;Hof\",house\n"}}) {
        SCOPED_TRACE(c.what);
        // The previous round made L the current file, so that is cleared before its files are
        // erased.
        store::State.CurrentFile = {};
        Erase("L");
        ASSERT_EQ(Import(c.text, "L").Records, 1);
        // Describes the set by hand so that the store can read it. There is one record of two
        // equally long terms, so half of .DAT is the term length: "house, home" has 11 characters
        // and gives 22 bytes.
        store::State.CurrentFile = {1, "Englisch", static_cast<uint8_t>(ReadBytes(dir / "L.DAT").size() / 2), "L"};
        // The last case has no third column, so whether there is context depends on the index file
        // being there.
        store::State.HasContext = fs::exists(dir / "L.IDX");
        store::OpenDatFile();
        store::ReadRecord(1);
        store::CloseDatFile();
        if (c.text.find("Hof") != std::string::npos) {
            EXPECT_EQ(store::State.FirstTerm, "Haus;Hof");
        } else {
            EXPECT_EQ(store::State.SecondTerm, "house, home");
            EXPECT_EQ(ContextLines(), (std::vector<std::string>{"am See"}));
        }
    }
}

TEST_F(WordListTest, TheLanguageComesFromTheColumnsHeaderInAnyLetterCase) {
    // The term length 6 comes from "maison", the longer of the two terms.
    Import("#separator:tab\n#columns:Deutsch\tfranzösisch\tKontext\nHaus\tmaison\n", "FR", Choices(0, ""));
    EXPECT_EQ(ReadBytes(dir / "FR.INF"), "1\r\n" + std::string("Französisch"_cp) + "\r\n6\r\n");
    // Decomposed, as a terminal on macOS sends it.
    Import("Haus;maison\n", "FR2", Choices(0, "Franzo\xCC\x88sisch"));
    EXPECT_EQ(ReadBytes(dir / "FR2.INF"), "1\r\n" + std::string("Französisch"_cp) + "\r\n6\r\n");
    // A length that is given is kept even if the terms are shorter: "domus" would need only 5.
    Import("Haus;domus\n", "LA", Choices(8, "LATEIN"));
    EXPECT_EQ(ReadBytes(dir / "LA.INF"), "1\r\nLatein\r\n8\r\n");
}

TEST_F(WordListTest, RefusalsNameTheLineAndLeaveNothingBehind) {
    std::string tooMany;
    // One line more than the 32760 records a set can hold, so the refusal has to name the last
    // line.
    for (int i = 0; i < 32761; ++i) tooMany += "a;b\n";
    const std::string notUtf8 = "Der Text ist kein UTF-8 (Text aus Windows: --encoding cp1252).";
    struct TCase {
        std::string text;
        std::string name;
        TImportChoices choices;
        std::string message;
    };
    const TImportChoices cp1252 = [] {
        TImportChoices c = Choices();
        c.Encoding = TEncoding::Cp1252;
        return c;
    }();
    // The limits are missed by one: 100 characters against 99, 181 against 180, and a length of 4
    // against 5. A quotation mark left open is reported at the line where it opens, not where the
    // text ends. Dropping the tags column leaves a single column, which is why that row is refused
    // for its column count.
    const std::vector<TCase> cases = {
        {"Haus;house\nEuro;€uro\n", "NEU", Choices(), "Zeile 2: Das Zeichen »€« gibt es in Code Page 437 nicht."},
        {"Haus;house\nHausboot;houseboat\n", "NEU", Choices(5),
         "Zeile 2: Der Begriff »Hausboot« ist länger als 5 Zeichen."},
        {"a;" + std::string(100, 'b') + "\n", "NEU", Choices(),
         "Zeile 1: Der Begriff »" + std::string(100, 'b') + "« ist länger als 99 Zeichen."},
        {"a;b;" + std::string(181, 'k') + "\n", "NEU", Choices(),
         "Zeile 1: Die Kontextzeile ist länger als 180 Zeichen."},
        {tooMany, "NEU", Choices(), "Zeile 32761: Mehr als 32760 Vokabeln passen nicht in eine Vokabeldatei."},
        {"Haus;house\n", "test", Choices(), "Die Vokabeldatei TEST gibt es schon."},
        {"Haus;house\n", "NEU", Choices(0, "Klingonisch"),
         "Die Sprache »Klingonisch« gibt es nicht; bekannt sind: Englisch, Französisch, Latein, Fachbegriff."},
        {"Haus;house\n", "NEU", Choices(0, ""), "Die Sprache der Liste fehlt: bitte mit --language angeben."},
        {"Haus;house\nHof\n", "NEU", Choices(), "Zeile 2: Erwartet werden zwei oder drei Spalten."},
        {"Haus;house;a;b\n", "NEU", Choices(), "Zeile 1: Erwartet werden zwei oder drei Spalten."},
        {"#tags column:2\nHaus;lektion1\n", "NEU", Choices(), "Zeile 2: Erwartet werden zwei oder drei Spalten."},
        {"Haus;house\n\"Hof;yard\n\n", "NEU", Choices(), "Zeile 2: Ein Anführungszeichen wird nicht geschlossen."},
        {"\"Hof\"x;yard\n", "NEU", Choices(),
         "Zeile 1: Hinter einem Feld in Anführungszeichen muss ein Trennzeichen stehen."},
        {"Haus;house\n\"Hof\nyard\";Hof\n", "NEU", Choices(),
         "Zeile 2: Ein Feld in Anführungszeichen geht über das Zeilenende hinaus."},
        // Latin-1, not UTF-8: the sharp s as the single byte DFh.
        {std::string("Stra") + '\xDF' + "e;street\n", "NEU", Choices(), "Zeile 1: " + notUtf8},
        // An overlong "s", a surrogate, a code point beyond U+10FFFF.
        {"Haus;house\nhou\xC1\xB3"
         "e;Haus\n",
         "NEU", Choices(), "Zeile 2: " + notUtf8},
        {"Haus;\xED\xA0\x80\n", "NEU", Choices(), "Zeile 1: " + notUtf8},
        {"Haus;\xF4\x90\x80\x80\n", "NEU", Choices(), "Zeile 1: " + notUtf8},
        {std::string("\xFF\xFEH\0a", 5), "NEU", Choices(), "Zeile 1: Der Text ist kein gültiges UTF-16."},
        {"Haus;house\nTor;\x81\n", "NEU", cp1252, "Zeile 2: Der Text ist kein Windows-1252."},
        {"#separator:Pfeil\nHaus;house\n", "NEU", Choices(), "Zeile 1: Das Trennzeichen »Pfeil« ist unbekannt."},
        {"Haus;house\n", "VIEL-ZU-LANG", Choices(),
         "Der Name »VIEL-ZU-LANG« taugt nicht als Vokabeldatei: bis zu 8 Buchstaben, Ziffern, - und _."},
        {"Haus;house\n", "ÄPFEL", Choices(),
         "Der Name »ÄPFEL« taugt nicht als Vokabeldatei: bis zu 8 Buchstaben, Ziffern, - und _."},
        {"Haus;house\n", "NEU", Choices(4), "Die Länge muss zwischen 5 und 99 liegen."},
    };
    // Taken once before the loop, so a file left over from any case shows up in the comparison
    // after it, temporary files included.
    const std::vector<std::string> before = Names();
    const std::vector<std::string> test = Files("TEST");
    for (const TCase& c : cases) {
        try {
            Import(c.text, c.name, c.choices);
            ADD_FAILURE() << "not refused: " << c.message;
        } catch (const maint::TWordListError& error) {
            EXPECT_EQ(error.what(), c.message);
        }
        // Compared after every case, so that a leftover is reported with the case that caused it.
        EXPECT_EQ(Names(), before) << c.message;
    }
    EXPECT_EQ(Files("TEST"), test);
    EXPECT_EQ(store::State.CurrentFile.FileName, "TEST") << "the open file stays the open one";
}

TEST_F(WordListTest, ExportRefusesAMissingOrDamagedSet) {
    EXPECT_THROW(ExportWordList("FEHLT", "Deutsch"), maint::TWordListError);
    Typed("KAPUTT", 5, {{"Haus", "house", ""}, {"Baum", "tree", "am Weg"}});
    const std::vector<std::string> whole = Files("KAPUTT");
    struct TCase {
        const char* what;
        const char* file;
        std::string bytes;
    };
    // At term length 5 a record takes 10 bytes, so "Haus house" is one record where the
    // description promises two. The index bytes need their explicit length, as a plain literal
    // would end at the first NUL.
    for (const TCase& c : {TCase{"a record short", "KAPUTT.DAT", "Haus house"},
                           TCase{"a description of no records", "KAPUTT.INF", "0\r\nEnglisch\r\n5\r\n"},
                           TCase{"no description", "KAPUTT.INF", "kaputt"},
                           TCase{"an index entry beyond the lines", "KAPUTT.IDX", std::string("\0\0\2\0", 4)}}) {
        WriteBytes(dir / c.file, c.bytes);
        try {
            ExportWordList("KAPUTT", "Deutsch");
            ADD_FAILURE() << c.what;
        } catch (const maint::TWordListError& error) {
            EXPECT_STREQ(error.what(), "Die Vokabeldatei KAPUTT ist beschädigt.") << c.what;
        }
        // Undoes the damage so that each case has a single broken file. No case changes .KON, so
        // it needs no restoring.
        WriteBytes(dir / "KAPUTT.INF", whole[0]);
        WriteBytes(dir / "KAPUTT.DAT", whole[1]);
        WriteBytes(dir / "KAPUTT.IDX", whole[2]);
    }
}

// On a RAM disk: every step is tried twice, and the set replacement syncs at each.
class InterruptedImportTest : public ::testing::Test {
protected:
    // The store's state is global, so each test starts from a fresh one that points at its own
    // directory, and TearDown drops that path again.
    void SetUp() override {
        store::State = store::TStoreState();
        store::State.DataPath = dir.Path();
    }
    void TearDown() override { store::State = store::TStoreState(); }
    void Import(const std::string& text) { ImportWordList(text, "NEU", Choices(), kLanguages); }
    std::vector<std::string> Files() {
        std::vector<std::string> files;
        for (const char* ext : {".INF", ".DAT", ".IDX", ".KON"})
            files.push_back(ReadBytes(dir / ("NEU" + std::string(ext))));
        return files;
    }
    // Removes everything, not just the four files of NEU, because an interrupted import may leave
    // files under other names.
    void Erase() {
        for (const auto& entry : fs::directory_iterator(dir.Path())) fs::remove(entry.path());
    }

    TScratchDir dir{TScratchDir::InMemory};
};

TEST_F(InterruptedImportTest, LeavesNoneOfTheSetOrTheWholeSet) {
    const std::string text = "Haus;house;am See\nBaum;tree\nWeg;way;zu Fuß\n";
    // An undisturbed import supplies the files that each interrupted one is measured against.
    Import(text);
    const std::vector<std::string> imported = Files();
    const int steps = file_faults::AtEveryStep([&] { Erase(); }, [&] { Import(text); },
                                               [&](file_faults::TKind) {
                                                   // What the next command does on its way to the set.
                                                   store::RecoverInterruptedSets(dir.Path());
                                                   // After the recovery there are two valid outcomes.
                                                   // If the name is taken, the set must already be
                                                   // complete; if it is free, a new import must
                                                   // succeed. Both paths end in the same comparison, so
                                                   // a partial set fails either way.
                                                   if (!store::SetNameTaken(dir.Path(), "NEU")) {
                                                       ASSERT_NO_THROW(Import(text))
                                                           << "the name is free for a new import";
                                                   }
                                                   EXPECT_EQ(Files(), imported);
                                               });
    // Without a minimum the test would also pass if no step had been interrupted at all.
    EXPECT_GT(steps, 8);
}

}  // namespace

// Word lists in and out: the exported text, the imported set byte for byte, the refusals.
#include "store/wordlist.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/store/store_fixture.h"
#include "tv/cp437.h"

namespace {

namespace fs = std::filesystem;
using tv::operator""_cp;
using store::ExportWordList;
using store::ImportWordList;
using store::TImportChoices;

// The suffix _cp turns the UTF-8 literal into code page 437, the encoding the description file is
// expected in. The order shows in the refusal of an unknown language.
constexpr std::string_view kLanguages[] = {"Englisch", "Französisch"_cp, "Latein", "Fachbegriff"};

class WordListTest : public StoreTest {
protected:
    // A length of 0 takes the longest term as the term length; an empty language leaves it to the
    // #columns header.
    uint16_t Import(std::string_view text, const std::string& name, TImportChoices choices = {"Englisch", 0}) {
        return ImportWordList(text, name, choices, kLanguages);
    }
    // The four files of a set, those it lacks as empty texts.
    std::vector<std::string> Files(const std::string& name) {
        std::vector<std::string> files;
        // The order is fixed, so index 3 is the context file. In a comparison of two such lists a
        // missing file equals an empty one.
        for (const char* ext : {".INF", ".DAT", ".IDX", ".KON"}) files.push_back(ReadBytes(dir / (name + ext)));
        return files;
    }
    // The pairs typed into a new set, its description written at the end.
    void Typed(const std::string& name, uint8_t termLength, const std::vector<TEntry>& entries) {
        NewFile(name, termLength);
        Append(entries);
        // The description comes last because its count, State.CurrentFile.RecordCount, is complete
        // once the entries are appended.
        store::WriteVocabInfo(name, store::State.CurrentFile.RecordCount, "Englisch", termLength);
    }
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
    const std::string text = ExportWordList("englisch", "Deutsch");
    EXPECT_TRUE(text.starts_with("#separator:tab\n#html:false\n#columns:Deutsch\tEnglisch\tKontext\n"))
        << text.substr(0, 80);
    // The header supplies the language, but the exported text does not hold the term length. It is
    // given as 30, since a length taken from the longest term could give shorter records and other
    // bytes.
    EXPECT_EQ(Import(text, "rund", {"", 30}), 110);
    EXPECT_EQ(Files("RUND"), Files("ENGLISCH"));
    EXPECT_FALSE(Files("RUND")[3].empty()) << "context lines included";
    EXPECT_EQ(ExportWordList("RUND", "Deutsch"), text);
}

TEST_F(WordListTest, ExportQuotesWhatWouldBeReadOtherwiseAndWritesUtf8) {
    Typed("QUOTE", 20,
          {{std::string("Säge \"alt\""_cp), "saw", "ein \"Werkzeug\""},
           {"#1", "number one", ""},
           {std::string("Straße"_cp), "street", ""}});
    const std::string text = ExportWordList("QUOTE", "Deutsch");
    // A quote inside a field is doubled and the field quoted. #1 is quoted because an unquoted #
    // at the start of a line marks a header or comment. An empty context still leaves its tab, so
    // the three columns stay.
    EXPECT_EQ(text,
              "#separator:tab\n#html:false\n#columns:Deutsch\tEnglisch\tKontext\n"
              "\"Säge \"\"alt\"\"\"\tsaw\t\"ein \"\"Werkzeug\"\"\"\n"
              "\"#1\"\tnumber one\t\n"
              "Straße\tstreet\t\n");
    Import(text, "ZURUECK", {"", 20});
    EXPECT_EQ(Files("ZURUECK"), Files("QUOTE"));
}

TEST_F(WordListTest, SemicolonsQuotesAByteOrderMarkAndAHeaderGiveTheTypedInSet) {
    // The byte order mark comes before the #, so it has to be skipped before that line can be seen
    // as a comment. Blanks around Baum and tree are dropped, and the empty line and ;; make no
    // entry, which leaves three.
    const std::string text =
        "\uFEFF# Vokabeln aus der Tabelle\r\n"
        "\"Haus\";\"house\";\"Ein \"\"Haus\"\"; am See\"\r\n"
        " Baum ; tree \r\n"
        "\r\n"
        ";;\r\n"
        "Straße;\"street, road\"\r\n";
    EXPECT_EQ(Import(text, "tabelle"), 3);
    Typed("GETIPPT", 12,
          {{"Haus", "house", "Ein \"Haus\"; am See"},
           {"Baum", "tree", ""},
           {std::string("Straße"_cp), "street, road", ""}});
    auto imported = Files("TABELLE");
    auto typed = Files("GETIPPT");
    EXPECT_EQ(imported, typed) << "the longest term (12 characters) is the term length";
}

TEST_F(WordListTest, TheSeparatorComesFromTheHeaderOrTheFirstLine) {
    struct TCase {
        const char* what;
        std::string text;
    };
    // The texts also hold separators that must not count: the comma in house, home must not beat
    // the tab or the semicolon, and the semicolon in the quoted Haus;Hof must not beat the comma.
    for (const TCase& c : {TCase{"tab", "Haus\thouse, home\tam See\n"}, TCase{"comma", "Haus,\"house, home\",am See\n"},
                           TCase{"header", "#separator:Semicolon\nHaus;house, home;am See\n"},
                           TCase{"quoted separator in the first line", "\"Haus;Hof\",house\n"}}) {
        SCOPED_TRACE(c.what);
        // The previous round left L as the current file. The state is cleared and the files are
        // removed because an import refuses a name already in use.
        store::State.CurrentFile = {};
        fs::remove(dir / "L.INF"), fs::remove(dir / "L.DAT"), fs::remove(dir / "L.IDX"), fs::remove(dir / "L.KON");
        ASSERT_EQ(Import(c.text, "L"), 1);
        // A record is two terms, so half the size of a one-record file is the term length: house,
        // home has 11 characters, the file 22 bytes. The state is filled by hand before the file
        // is opened.
        store::State.CurrentFile = {1, "Englisch", static_cast<uint8_t>(ReadBytes(dir / "L.DAT").size() / 2), "L"};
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
    Import("#separator:tab\n#columns:Deutsch\tfranzösisch\tKontext\nHaus\tmaison\n", "FR", {"", 0});
    // The spelling comes from kLanguages, not from the header, and the length 6 from maison.
    EXPECT_EQ(ReadBytes(dir / "FR.INF"), "1\r\n" + std::string("Französisch"_cp) + "\r\n6\r\n");
    Import("Haus;domus\n", "LA", {"LATEIN", 8});
    EXPECT_EQ(ReadBytes(dir / "LA.INF"), "1\r\nLatein\r\n8\r\n");
}

TEST_F(WordListTest, RefusalsNameTheLineAndLeaveNothingBehind) {
    std::string tooMany;
    // One pair more than the limit of 32760, so the refusal has to name the last line.
    for (int i = 0; i < 32761; ++i) tooMany += "a;b\n";
    struct TCase {
        std::string text;
        std::string name;
        TImportChoices choices;
        std::string message;
    };
    const std::vector<TCase> cases = {
        {"Haus;house\nEuro;€uro\n", "NEU", {"Englisch", 0}, "Zeile 2: Das Zeichen »€« gibt es in Code Page 437 nicht."},
        {"Haus;house\nHausboot;houseboat\n",
         "NEU",
         {"Englisch", 5},
         "Zeile 2: Der Begriff »Hausboot« ist länger als 5 Zeichen."},
        {"a;" + std::string(100, 'b') + "\n",
         "NEU",
         {"Englisch", 0},
         "Zeile 1: Der Begriff »" + std::string(100, 'b') + "« ist länger als 99 Zeichen."},
        {"a;b;" + std::string(181, 'k') + "\n",
         "NEU",
         {"Englisch", 0},
         "Zeile 1: Die Kontextzeile ist länger als 180 Zeichen."},
        {tooMany, "NEU", {"Englisch", 0}, "Zeile 32761: Mehr als 32760 Vokabeln passen nicht in eine Vokabeldatei."},
        {"Haus;house\n", "test", {"Englisch", 0}, "Die Vokabeldatei TEST gibt es schon."},
        {"Haus;house\n",
         "NEU",
         {"Klingonisch", 0},
         "Die Sprache »Klingonisch« gibt es nicht; bekannt sind: Englisch, "
         "Französisch, Latein, Fachbegriff."},
        {"Haus;house\n", "NEU", {"", 0}, "Die Sprache der Liste fehlt: bitte mit --language angeben."},
        {"Haus;house\nHof\n", "NEU", {"Englisch", 0}, "Zeile 2: Erwartet werden zwei oder drei Spalten."},
        {"Haus;house;a;b\n", "NEU", {"Englisch", 0}, "Zeile 1: Erwartet werden zwei oder drei Spalten."},
        {"Haus;house\n\"Hof;yard\n\n",
         "NEU",
         {"Englisch", 0},
         "Zeile 2: Ein Anführungszeichen wird nicht geschlossen."},
        {"\"Hof\"x;yard\n",
         "NEU",
         {"Englisch", 0},
         "Zeile 1: Hinter einem Feld in Anführungszeichen muss ein Trennzeichen stehen."},
        // Latin-1, not UTF-8: the sharp s as the single byte DFh.
        {std::string("Stra") + '\xDF' + "e;street\n", "NEU", {"Englisch", 0}, "Zeile 1: Der Text ist kein UTF-8."},
        {"\"Hof\nyard\";Hof\n", "NEU", {"Englisch", 0}, "Zeile 1: Das Zeichen U+000A gibt es in Code Page 437 nicht."},
        {"#separator:Pfeil\nHaus;house\n", "NEU", {"Englisch", 0}, "Zeile 1: Das Trennzeichen »Pfeil« ist unbekannt."},
        {"Haus;house\n",
         "VIEL-ZU-LANG",
         {"Englisch", 0},
         "Der Name »VIEL-ZU-LANG« taugt nicht als Vokabeldatei: bis zu 8 Buchstaben, Ziffern, - und _."},
        {"Haus;house\n", "NEU", {"Englisch", 4}, "Die Länge muss zwischen 5 und 99 liegen."},
    };
    // Both snapshots are taken before the first import. The names show after every case that
    // nothing was added, and the bytes of TEST at the end that no refusal changed it.
    const std::vector<std::string> before = Names();
    const std::vector<std::string> test = Files("TEST");
    for (const TCase& c : cases) {
        try {
            Import(c.text, c.name, c.choices);
            ADD_FAILURE() << "not refused: " << c.message;
        } catch (const store::TWordListError& error) {
            EXPECT_EQ(error.what(), c.message);
        }
        EXPECT_EQ(Names(), before) << c.message;
    }
    EXPECT_EQ(Files("TEST"), test);
    EXPECT_EQ(store::State.CurrentFile.FileName, "TEST") << "the open file stays the open one";
}

TEST_F(WordListTest, ExportRefusesAMissingOrDamagedSet) {
    EXPECT_THROW(ExportWordList("FEHLT", "Deutsch"), store::TWordListError);
    Typed("KAPUTT", 5, {{"Haus", "house", ""}, {"Baum", "tree", ""}});
    // The description asks for 2 × 2 × 5 = 20 bytes; these 10 are one record.
    WriteBytes(dir / "KAPUTT.DAT", "Haus house");
    try {
        ExportWordList("KAPUTT", "Deutsch");
        ADD_FAILURE();
    } catch (const store::TWordListError& error) {
        // Both sides are C strings, whose addresses EXPECT_EQ would compare; EXPECT_STREQ compares
        // the text.
        EXPECT_STREQ(error.what(), "Die Vokabeldatei KAPUTT ist beschädigt.");
    }
}

}  // namespace

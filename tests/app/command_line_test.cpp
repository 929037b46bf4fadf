// The built program's command line without a terminal: options as getopt_long reads them,
// the wrong calls named with the usage line and exit code 2, nothing written on a wrong call.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_lock.h"
#include "tests/platform/scratch_dir.h"
#include "tests/support/command_line.h"
#include "tests/support/tmux_pane.h"

namespace {

namespace fs = std::filesystem;
using e2e::Quote;

// Standard error is compared as a whole, so these texts must match the program's to the byte. A
// wrong call of --import or --export alone expects that command's lines, most others the full
// list.
constexpr const char* kAllUsage =
    "Aufruf: lexomat [NAME] [/E]\n"
    "        lexomat --export NAME [DATEI]\n"
    "        lexomat --import DATEI NAME [--language SPRACHE] [--length N]\n"
    "                         [--encoding cp1252] [--header | --no-header]\n"
    "        lexomat --schedule NAME\n"
    "        lexomat --help | --version\n";
constexpr const char* kImportUsage =
    "Aufruf: lexomat --import DATEI NAME [--language SPRACHE] [--length N]\n"
    "                         [--encoding cp1252] [--header | --no-header]\n";
constexpr const char* kExportUsage = "Aufruf: lexomat --export NAME [DATEI]\n";

class CommandLineTest : public ::testing::Test {
protected:
    // The list names no separator, so its tab has to be guessed; Englisch in the #columns: line is
    // the language when a call gives none.
    void SetUp() override { WriteBytes(work / "liste.txt", "#columns:Deutsch\tEnglisch\nHaus\thouse\n"); }

    // The program with these arguments in the work directory, empty settings, no terminal;
    // before: shell commands to run first.
    std::string Run(const std::string& arguments, int* status, const std::string& before = "") {
        return e2e::RunLexomatIn(work.Path(), arguments, status, before);
    }
    std::string Stderr() { return ReadBytes(work / "stderr"); }
    // Sorted, because a directory_iterator gives the entries in no fixed order and the lists are
    // compared as they are.
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(work.Path())) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TScratchDir work;
};

TEST_F(CommandLineTest, WrongCallsAreNamedWithTheUsageLineAndWriteNothing) {
    struct TCase {
        const char* arguments;
        std::string stderrText;
    };
    // An abbreviation that fits two options is refused: --he could be --help or --header, --e
    // could be --export or --encoding. For --lenght=5 the message names the option without its
    // value.
    const std::vector<TCase> cases = {
        {"--bogus", std::string("lexomat: Unbekannte Option --bogus\n") + kAllUsage},
        {"-x", std::string("lexomat: Unbekannte Option -x\n") + kAllUsage},
        {"--import liste.txt NEU --lenght=5", std::string("lexomat: Unbekannte Option --lenght\n") + kImportUsage},
        {"--export NEU --bogus", std::string("lexomat: Unbekannte Option --bogus\n") + kExportUsage},
        {"--import liste.txt NEU --length",
         std::string("lexomat: Die Option --length braucht einen Wert.\n") + kImportUsage},
        {"--he", std::string("lexomat: Die Option --he ist mehrdeutig: --help oder --header.\n") + kAllUsage},
        {"--import liste.txt NEU --e cp1252",
         std::string("lexomat: Die Option --e ist mehrdeutig: --export oder --encoding.\n") + kImportUsage},
        {"--help=ja", std::string("lexomat: Die Option --help nimmt keinen Wert.\n") + kAllUsage},
        {"--export --import liste.txt NEU",
         std::string("lexomat: --export und --import gehen nicht zusammen.\n") + kAllUsage},
        {"--export NEU --length 5", std::string("lexomat: Die Option --length gehört zu --import.\n") + kExportUsage},
        {"NEU --language Englisch", std::string("lexomat: Die Option --language gehört zu --import.\n") + kAllUsage},
        {"--import liste.txt", std::string("lexomat: Es fehlt eine Angabe für --import.\n") + kImportUsage},
        {"--export NEU a.txt b.txt",
         std::string("lexomat: Die Angabe »b.txt« ist zu viel für --export.\n") + kExportUsage},
        {"--version 1", "lexomat: Die Angabe »1« ist zu viel für --version.\nAufruf: lexomat --help | --version\n"},
    };
    const std::vector<std::string> before = Names();
    for (const TCase& c : cases) {
        // Starts at -1, so a run that set no status could not pass for exit code 2.
        int status = -1;
        EXPECT_EQ(Run(c.arguments, &status), "") << c.arguments;
        EXPECT_EQ(status, 2) << c.arguments;
        EXPECT_EQ(Stderr(), c.stderrText) << c.arguments;
        std::vector<std::string> after = Names();
        // Each run leaves its standard error as a file in the same directory, the one new name a
        // wrong call may cause.
        std::erase(after, "stderr");
        EXPECT_EQ(after, before) << c.arguments;
    }
}

TEST_F(CommandLineTest, OptionsTakeTheirValueEitherWayAndTwoDashesEndThem) {
    struct TCase {
        const char* arguments;
        const char* info;  // NEU.INF afterwards
    };
    // NEU.INF holds the record count, the language and the term length, a line each. In the second
    // call --length directly follows --import, so the file and the set name must come from the
    // remaining arguments. The third takes Englisch from the list and 5 from house, its longest
    // term.
    for (const TCase& c : {TCase{"--import liste.txt NEU --language=Latein --length=7", "1\r\nLatein\r\n7\r\n"},
                           TCase{"--language Latein --import --length 8 liste.txt NEU", "1\r\nLatein\r\n8\r\n"},
                           TCase{"--import liste.txt NEU", "1\r\nEnglisch\r\n5\r\n"}}) {
        int status = -1;
        // An import refuses a name that is taken, so the set of the turn before has to go. On the
        // first turn there is nothing to remove, and fs::remove just returns false.
        fs::remove(work / "NEU.INF"), fs::remove(work / "NEU.DAT");
        Run(c.arguments, &status);
        EXPECT_EQ(status, 0) << c.arguments << ": " << Stderr();
        EXPECT_EQ(ReadBytes(work / "NEU.INF"), c.info) << c.arguments;
    }

    int status = -1;
    // Without the two dashes this argument would be the unknown option that the test above sees
    // refused.
    Run("--export NEU -- --bogus", &status);
    EXPECT_EQ(status, 0) << Stderr();
    EXPECT_TRUE(ReadBytes(work / "--bogus").starts_with("#separator:tab\n")) << "after --, a file name";
    // The first usage line is 27 bytes long without its line break.
    EXPECT_EQ(Run("-h", &status).substr(0, 27), "Aufruf: lexomat [NAME] [/E]");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Run("--version", &status), "Lexomat Version 6.2  Release 2\n");
}

TEST_F(CommandLineTest, SetNamesAreAsciiAndShownAsTyped) {
    int status = -1;
    // One name for each reason: bytes outside ASCII, 12 characters where 8 are allowed, a slash,
    // and nothing at all. The calls are well formed, so they end with 1 and not with the 2 of a
    // wrong call.
    for (const char* name : {"Äpfel", "VIEL-ZU-LANG", "a/b", ""}) {
        Run("--import liste.txt " + Quote(name), &status);
        EXPECT_EQ(status, 1) << name;
        EXPECT_EQ(Stderr(), "lexomat: Der Name »" + std::string(name) +
                                "« taugt nicht als Vokabeldatei: bis zu 8 Buchstaben, Ziffern, - und _.\n");
    }
    Run("--export Äpfel", &status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(Stderr(),
              "lexomat: Der Name »Äpfel« taugt nicht als Vokabeldatei: bis zu 8 Buchstaben, Ziffern, - und _.\n");
}

TEST_F(CommandLineTest, ASetAnotherLexomatHasIsRefusedForTheWholeCommand) {
    int status = -1;
    Run("--import liste.txt NEU", &status);
    ASSERT_EQ(status, 0) << Stderr();
    const std::string before = ReadBytes(work / "NEU.DAT");
    {
        // The test itself holds the lock in place of a second program, until the block ends; the
        // export after it needs the lock free again.
        const platform::TFileLock other(work / "NEU.LCK");
        // The import would also be refused because the name is taken, so its message shows that
        // the lock is tested first.
        for (const char* command :
             {"--export NEU", "--export NEU aus.txt", "--import liste.txt NEU", "--schedule NEU"}) {
            EXPECT_EQ(Run(command, &status), "") << command;
            EXPECT_EQ(status, 1) << command;
            EXPECT_EQ(Stderr(), "lexomat: Die Datei wird bereits von einem anderen Lexomat benutzt.\n") << command;
        }
    }
    EXPECT_EQ(ReadBytes(work / "NEU.DAT"), before);
    EXPECT_FALSE(fs::exists(work / "aus.txt"));
    EXPECT_NE(Run("--export NEU", &status).find("Haus\thouse"), std::string::npos);
    EXPECT_EQ(status, 0) << Stderr();
    EXPECT_FALSE(fs::exists(work / "NEU.LCK")) << "the command's lock goes with it";
}

TEST_F(CommandLineTest, ImportOptionsReachTheImportAndAHeaderRowIsSaid) {
    int status = -1;
    // Windows-1252: the sharp s as the single byte DFh.
    WriteBytes(work / "tabelle.csv", std::string("Deutsch;Englisch\nStra") + '\xDF' + "e;street\n");
    Run("--import tabelle.csv NEU --encoding=CP1252", &status);
    EXPECT_EQ(status, 0) << Stderr();
    EXPECT_EQ(Stderr(), "lexomat: Zeile 1 nennt die Spalten und ist übersprungen (--no-header liest sie mit).\n");
    // The header row gives the language and isn't counted, which leaves one record. Straße has 6
    // characters once DFh is read as one letter, as many as street, hence the 6.
    EXPECT_EQ(ReadBytes(work / "NEU.INF"), "1\r\nEnglisch\r\n6\r\n");

    Run("--import tabelle.csv ANDERE", &status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(Stderr(), "lexomat: Zeile 2: Der Text ist kein UTF-8 (Text aus Windows: --encoding cp1252).\n");
    Run("--import tabelle.csv ANDERE --encoding latin9", &status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(Stderr(), "lexomat: Die Kodierung »latin9« ist unbekannt; es gibt utf-8 und cp1252.\n");
    // Options that exclude each other are a wrong call and end with 2; the unknown encoding above
    // is a refused value and ends with 1.
    Run("--import tabelle.csv ANDERE --header --no-header", &status);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(Stderr(), "lexomat: --header und --no-header gehen nicht zusammen.\n");
    EXPECT_FALSE(fs::exists(work / "ANDERE.INF"));
}

TEST_F(CommandLineTest, ExportWritesIntoAFifoAndGivesANewFileTheModeTheUmaskLeaves) {
    int status = -1;
    Run("--import liste.txt NEU", &status);
    ASSERT_EQ(status, 0) << Stderr();
    const std::string text = Run("--export NEU", &status);
    ASSERT_TRUE(text.starts_with("#separator:tab\n")) << text;

    ASSERT_EQ(::mkfifo((work / "rohr").c_str(), 0600), 0);
    // Opening a FIFO for writing waits for a reader, so cat is started first. It runs in the
    // background because in the foreground it would wait for the program, which had not started
    // yet.
    Run("--export NEU rohr", &status, "(cat rohr > gelesen &)");
    EXPECT_EQ(status, 0) << Stderr();
    struct stat fifo {};
    ASSERT_EQ(::stat((work / "rohr").c_str(), &fifo), 0);
    EXPECT_TRUE(S_ISFIFO(fifo.st_mode)) << "written into, not replaced";
    // cat may finish after the program has ended, so its output is waited for instead of being
    // read at once.
    EXPECT_TRUE(e2e::WaitFor([&] { return ReadBytes(work / "gelesen") == text; }));

    Run("--export NEU neu.txt", &status, "umask 027");
    struct stat created {};
    ASSERT_EQ(::stat((work / "neu.txt").c_str(), &created), 0);
    // A new file starts from 0666; umask 027 takes away the group's write bit and all bits of
    // others, which leaves 0640.
    EXPECT_EQ(created.st_mode & 0777, 0640u);
    ::chmod((work / "neu.txt").c_str(), 0604);
    // Under this umask a new file would get 0600, so finding 0604 again shows that the old mode
    // was carried over.
    Run("--export NEU neu.txt", &status, "umask 077");
    ASSERT_EQ(::stat((work / "neu.txt").c_str(), &created), 0);
    EXPECT_EQ(created.st_mode & 0777, 0604u) << "a replaced file keeps its rights";
    EXPECT_EQ(ReadBytes(work / "neu.txt"), text);
}

TEST_F(CommandLineTest, SystemErrorsAreNamedInGermanAndADamagedSetIsRefused) {
    int status = -1;
    Run("--import liste.txt NEU", &status);
    ASSERT_EQ(status, 0) << Stderr();
    fs::create_directory(work / "ordner");
    struct TCase {
        const char* arguments;
        const char* stderrText;
    };
    // A missing file and a missing directory share one message, since the system reports ENOENT
    // for both.
    for (const TCase& c : {
             TCase{"--import fehlt.txt ANDERE",
                   "lexomat: Die Datei fehlt.txt lässt sich nicht lesen: Die Datei oder ihr Verzeichnis existiert "
                   "nicht.\n"},
             TCase{"--import ordner ANDERE",
                   "lexomat: Die Datei ordner lässt sich nicht lesen: Der Name gehört einem Verzeichnis.\n"},
             TCase{"--export NEU fehlt/liste.txt",
                   "lexomat: Die Datei fehlt/liste.txt lässt sich nicht schreiben: Die Datei oder ihr Verzeichnis "
                   "existiert nicht.\n"},
             TCase{"--export NEU ordner",
                   "lexomat: Die Datei ordner lässt sich nicht schreiben: Der Name gehört einem Verzeichnis.\n"},
         }) {
        Run(c.arguments, &status);
        EXPECT_EQ(status, 1) << c.arguments;
        EXPECT_EQ(Stderr(), c.stderrText) << c.arguments;
    }
    // The refused export must not have put a file in the directory's place.
    EXPECT_TRUE(fs::is_directory(work / "ordner"));

    // NEU.INF still promises one record with terms of 5 characters, and four bytes are less than a
    // single term.
    WriteBytes(work / "NEU.DAT", "Haus");
    EXPECT_EQ(Run("--export NEU", &status), "") << "no header lines for a damaged set";
    EXPECT_EQ(status, 1);
    EXPECT_EQ(Stderr(), "lexomat: Die Vokabeldatei NEU ist beschädigt.\n");
}

}  // namespace

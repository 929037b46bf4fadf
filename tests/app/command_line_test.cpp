// The built program's command line without a terminal: options as getopt_long reads them,
// the wrong calls named with the usage line and exit code 2, nothing written on a wrong call.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_lock.h"
#include "tests/platform/scratch_dir.h"
#include "tests/support/tmux_pane.h"

namespace {

namespace fs = std::filesystem;
using e2e::Quote;
using e2e::Shell;

const fs::path kBuild = LEXOMAT_BINARY_DIR;

constexpr const char* kAllUsage =
    "Aufruf: lexomat [NAME] [/E]\n"
    "        lexomat --export NAME [DATEI]\n"
    "        lexomat --import DATEI NAME [--language SPRACHE] [--length N]\n"
    "        lexomat --schedule NAME\n"
    "        lexomat --help | --version\n";
constexpr const char* kImportUsage = "Aufruf: lexomat --import DATEI NAME [--language SPRACHE] [--length N]\n";
constexpr const char* kExportUsage = "Aufruf: lexomat --export NAME [DATEI]\n";

class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override { WriteBytes(work / "liste.txt", "#columns:Deutsch\tEnglisch\nHaus\thouse\n"); }

    // The program with these arguments in the work directory, empty settings, no terminal.
    std::string Run(const std::string& arguments, int* status) {
        return Shell("cd " + Quote(work.Path()) + " && LEXOMAT_HOME=" + Quote(work / "config") + " " +
                         Quote((kBuild / "app" / "lexomat").string()) + " " + arguments + " </dev/null 2>" +
                         Quote(work / "stderr"),
                     status);
    }
    std::string Stderr() { return ReadBytes(work / "stderr"); }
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
    const std::vector<TCase> cases = {
        {"--bogus", std::string("lexomat: Unbekannte Option --bogus\n") + kAllUsage},
        {"-x", std::string("lexomat: Unbekannte Option -x\n") + kAllUsage},
        {"--import liste.txt NEU --lenght=5", std::string("lexomat: Unbekannte Option --lenght\n") + kImportUsage},
        {"--export NEU --bogus", std::string("lexomat: Unbekannte Option --bogus\n") + kExportUsage},
        {"--import liste.txt NEU --length",
         std::string("lexomat: Die Option --length braucht einen Wert.\n") + kImportUsage},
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
        int status = -1;
        EXPECT_EQ(Run(c.arguments, &status), "") << c.arguments;
        EXPECT_EQ(status, 2) << c.arguments;
        EXPECT_EQ(Stderr(), c.stderrText) << c.arguments;
        std::vector<std::string> after = Names();
        std::erase(after, "stderr");
        EXPECT_EQ(after, before) << c.arguments;
    }
}

TEST_F(CommandLineTest, OptionsTakeTheirValueEitherWayAndTwoDashesEndThem) {
    struct TCase {
        const char* arguments;
        const char* info;  // NEU.INF afterwards
    };
    for (const TCase& c : {TCase{"--import liste.txt NEU --language=Latein --length=7", "1\r\nLatein\r\n7\r\n"},
                           TCase{"--language Latein --import --length 8 liste.txt NEU", "1\r\nLatein\r\n8\r\n"},
                           TCase{"--import liste.txt NEU", "1\r\nEnglisch\r\n5\r\n"}}) {
        int status = -1;
        fs::remove(work / "NEU.INF"), fs::remove(work / "NEU.DAT");
        Run(c.arguments, &status);
        EXPECT_EQ(status, 0) << c.arguments << ": " << Stderr();
        EXPECT_EQ(ReadBytes(work / "NEU.INF"), c.info) << c.arguments;
    }

    int status = -1;
    Run("--export NEU -- --bogus", &status);
    EXPECT_EQ(status, 0) << Stderr();
    EXPECT_TRUE(ReadBytes(work / "--bogus").starts_with("#separator:tab\n")) << "after --, a file name";
    EXPECT_EQ(Run("-h", &status).substr(0, 27), "Aufruf: lexomat [NAME] [/E]");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Run("--version", &status), "Lexomat Version 6.2  Release 2\n");
}

TEST_F(CommandLineTest, SetNamesAreAsciiAndShownAsTyped) {
    int status = -1;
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
        const platform::TFileLock other(work / "NEU.LCK");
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

}  // namespace

// The program as cmake --install puts it into a prefix: run from another directory with an
// empty settings directory it finds its help; its word-list commands work without a
// terminal; cpack builds a Debian package of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/platform/scratch_dir.h"
#include "tests/support/tmux_pane.h"

namespace {

namespace fs = std::filesystem;
using e2e::Quote;
using e2e::Shell;

const fs::path kBuild = LEXOMAT_BINARY_DIR;

// One install for all tests of this file.
class Installed : public ::testing::Test {
protected:
    // Runs once before the first test. Prefix() and Program() go through prefix_, so they can be
    // used only from here until TearDownTestSuite.
    static void SetUpTestSuite() {
        prefix_ = new TScratchDir;
        int status = 0;
        Shell(Quote(LEXOMAT_CMAKE) + " --install " + Quote(kBuild.string()) + " --prefix " + Quote(prefix_->Path()) +
                  " > /dev/null",
              &status);
        ASSERT_EQ(status, 0);
    }
    static void TearDownTestSuite() {
        delete prefix_;
        // Cleared so that no pointer to the deleted directory is left behind.
        prefix_ = nullptr;
    }
    static fs::path Prefix() { return prefix_->Path(); }
    static std::string Program() { return Quote((Prefix() / "bin" / "lexomat").string()); }

    // A command line in a fresh directory with empty settings, no terminal.
    std::string Run(const std::string& command, int* status) {
        // File names in a command are relative to work. The assignment in front covers only the
        // first simple command, so a command that begins with its own cd has to set LEXOMAT_HOME
        // again. The result is standard output alone, as the messages go to a file.
        return Shell("cd " + Quote(work.Path()) + " && LEXOMAT_HOME=" + Quote(work / "config") + " " + command +
                         " </dev/null 2>" + Quote(work / "stderr"),
                     status);
    }
    // Holds the messages of the latest command only, since each run writes the file anew.
    std::string Stderr() { return ReadBytes(work / "stderr"); }

    // A member, so every test gets its own directory and finds no sets of another one.
    TScratchDir work;

private:
    static inline TScratchDir* prefix_ = nullptr;
};

TEST_F(Installed, TheFilesLandWhereTheProgramLooks) {
    for (const char* file :
         {"bin/lexomat", "share/lexomat/HILFE.LXM", "share/lexomat/demo/ENGLISCH.INF",
          "share/lexomat/demo/ENGLISCH.DAT", "share/lexomat/demo/ENGLISCH.IDX", "share/lexomat/demo/ENGLISCH.KON",
          "share/man/man1/lexomat.1.gz", "share/doc/lexomat/copyright"})
        EXPECT_TRUE(fs::exists(Prefix() / file)) << file;
}

TEST_F(Installed, FromAnotherDirectoryWithEmptySettingsF1ShowsTheHelpIndex) {
    if (!e2e::HaveTmux()) GTEST_SKIP() << "tmux is missing";
    e2e::TPane pane("installed");
    fs::create_directories(pane.Dir() / "leer");
    pane.Run(Program(), 80, 25, {"LEXOMAT_HOME=" + (pane.Dir() / "leer").string()});
    ASSERT_TRUE(pane.Shows("Copyright")) << pane.Capture();
    pane.Keys("Enter");
    ASSERT_TRUE(pane.Shows("Neue Datei anlegen")) << "the start menu opens";
    pane.Keys("Escape");
    // Waits until the start menu is gone, so that F1 does not reach the program while the menu is
    // still up.
    ASSERT_TRUE(e2e::WaitFor([&] { return pane.Capture().find("Neue Datei anlegen") == std::string::npos; }));
    pane.Keys("F1");
    ASSERT_TRUE(pane.Shows("LEXOMAT - Inhalt der Hilfe")) << pane.Capture();
    EXPECT_TRUE(pane.Shows("Datei öffnen"));
    pane.Keys("Escape");
    pane.Keys("M-x");
    ASSERT_TRUE(pane.Shows("wirklich verlassen?")) << pane.Capture();
    pane.Keys("j");
    EXPECT_EQ(pane.ExitCode(), 0);
    EXPECT_TRUE(fs::is_empty(pane.Dir() / "leer")) << "nothing is saved without being asked";
}

TEST_F(Installed, WordListsGoOutAndComeBackWithoutATerminal) {
    // The export has to run inside the demo directory, where the set lies, so it is called through
    // Shell and not through Run, which would change to work.
    const fs::path demo = Prefix() / "share/lexomat/demo";
    int status = -1;
    const std::string text = Shell("cd " + Quote(demo.string()) + " && LEXOMAT_HOME=" + Quote(work / "config") + " " +
                                       Program() + " --export englisch </dev/null 2>/dev/null",
                                   &status);
    ASSERT_EQ(status, 0);
    EXPECT_TRUE(text.starts_with("#separator:tab\n#html:false\n#columns:Deutsch\tEnglisch\tKontext\n"));
    WriteBytes(work / "liste.txt", text);

    // The length of 30 is given so that the new set gets the same record size as the demo set.
    // Only then can all four files match byte for byte, INF included.
    EXPECT_EQ(Run(Program() + " --import liste.txt rund --length 30", &status), "");
    EXPECT_EQ(status, 0) << Stderr();
    for (const char* ext : {".INF", ".DAT", ".IDX", ".KON"})
        EXPECT_EQ(ReadBytes(work / (std::string("RUND") + ext)), ReadBytes((demo / "ENGLISCH").string() + ext)) << ext;

    // A file is mapped, standard input read: a pipe gives the same set.
    EXPECT_EQ(Shell("cd " + Quote(work.Path()) + " && cat liste.txt | LEXOMAT_HOME=" + Quote(work / "config") + " " +
                        Program() + " --import - ROHR --length 30 2>" + Quote(work / "stderr"),
                    &status),
              "");
    EXPECT_EQ(status, 0) << Stderr();
    for (const char* ext : {".INF", ".DAT", ".IDX", ".KON"})
        EXPECT_EQ(ReadBytes(work / (std::string("ROHR") + ext)), ReadBytes(work / (std::string("RUND") + ext))) << ext;

    EXPECT_EQ(Run(Program() + " --import liste.txt RUND", &status), "");
    // The status is 1 when a well-formed command fails and 2, further down, when the command line
    // itself is incomplete.
    EXPECT_EQ(status, 1);
    EXPECT_EQ(Stderr(), "lexomat: Die Vokabeldatei RUND gibt es schon.\n");

    Run(Program() + " --import fehlt.txt NEU", &status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(Stderr(),
              "lexomat: Die Datei fehlt.txt lässt sich nicht lesen: Die Datei oder ihr Verzeichnis existiert nicht.\n");
    // RUND from above exists, so the only thing that can fail here is the missing directory of the
    // target.
    Run(Program() + " --export rund fehlt/liste.txt", &status);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(Stderr().starts_with("lexomat: Die Datei fehlt/liste.txt lässt sich nicht schreiben: ")) << Stderr();
    // A data path where nothing can be created, whoever runs the test.
    Run("cd /proc && LEXOMAT_HOME=" + Quote(work / "config") + " " + Program() + " --import " +
            Quote(work / "liste.txt") + " neu",
        &status);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(Stderr().starts_with("lexomat: Die Vokabeldatei NEU lässt sich in /proc/ nicht anlegen: ")) << Stderr();
    Run(Program() + " --import liste.txt", &status);
    EXPECT_EQ(status, 2);
    EXPECT_TRUE(
        Stderr().starts_with("lexomat: Es fehlt eine Angabe für --import.\nAufruf: lexomat --import DATEI NAME"))
        << Stderr();
    // Two of the failed imports were to create NEU. Neither may leave a set here, and the one
    // started in /proc may not fall back to this directory.
    EXPECT_FALSE(fs::exists(work / "NEU.INF"));

    // Run returns standard output only, so this also shows that the help is not written as an
    // error message.
    const std::string help = Run(Program() + " --help", &status);
    EXPECT_EQ(status, 0);
    EXPECT_NE(help.find("lexomat --export NAME [DATEI]"), std::string::npos) << help;
    EXPECT_NE(help.find("lexomat --import DATEI NAME [--language SPRACHE] [--length N]"), std::string::npos);
}

TEST_F(Installed, CpackBuildsADebianPackage) {
    // An empty answer means that the shell does not find the tool.
    if (Shell("command -v dpkg-deb").empty()) GTEST_SKIP() << "dpkg-deb is missing";
    int status = -1;
    // The configuration comes from the build tree, while the package and its working files go into
    // work and leave the build tree as it is.
    Shell("cd " + Quote(work.Path()) + " && " + Quote(LEXOMAT_CPACK) + " -G DEB --config " +
              Quote((kBuild / "CPackConfig.cmake").string()) + " -B " + Quote(work.Path()) + " >/dev/null 2>&1",
          &status);
    ASSERT_EQ(status, 0);
    // The pattern stands outside the quotes so that the shell expands it. It follows the path
    // directly, which therefore has to end in a slash.
    const std::string contents = Shell("dpkg-deb -c " + Quote(work.Path()) + "lexomat_*.deb");
    // The package lists its paths from "./usr", whatever prefix the other tests install to. The
    // changelog is asked for only here, not in the list of installed files above.
    for (const char* file : {"./usr/bin/lexomat", "./usr/share/lexomat/HILFE.LXM", "./usr/share/man/man1/lexomat.1.gz",
                             "./usr/share/lexomat/demo/ENGLISCH.KON", "./usr/share/doc/lexomat/copyright",
                             "./usr/share/doc/lexomat/changelog.gz"})
        EXPECT_NE(contents.find(file), std::string::npos) << file << "\n" << contents;
    // What lintian asks of the control fields: a maintainer with a real address, a
    // description with more than its summary line.
    const std::string maintainer = Shell("dpkg-deb -f " + Quote(work.Path()) + "lexomat_*.deb Maintainer");
    EXPECT_NE(maintainer.find('@'), std::string::npos) << maintainer;
    EXPECT_EQ(maintainer.find("localhost"), std::string::npos) << maintainer;
    const std::string description = Shell("dpkg-deb -f " + Quote(work.Path()) + "lexomat_*.deb Description");
    // Further lines of a description begin with a blank, so a line break followed by a blank
    // proves that there is text after the summary.
    EXPECT_NE(description.find("\n Lexomat "), std::string::npos) << description;
}

}  // namespace

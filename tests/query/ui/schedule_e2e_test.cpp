// The built program in a real terminal (tmux): two days of learning with the Lernkartei,
// the clock set by LEXOMAT_NOW, and the schedule lexomat --schedule prints afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "query/options.h"
#include "tests/platform/scratch_dir.h"
#include "tests/support/command_line.h"
#include "tests/support/tmux_pane.h"

namespace {

namespace fs = std::filesystem;
using e2e::Quote;
using e2e::TPane;
using e2e::WaitFor;

const fs::path kLexomat = e2e::BuiltLexomat();

class ScheduleEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        if (!e2e::HaveTmux()) GTEST_SKIP() << "tmux is missing";
        e2e::Shell("printf '#columns:Deutsch\\tEnglisch\\nHaus\\thouse\\nBaum\\ttree\\nKatze\\tcat\\n' > " +
                   Quote(pane_.Dir() / "liste.txt"));
        int status = -1;
        Lexomat("--import liste.txt TIERE", &status);
        ASSERT_EQ(status, 0);
        // One attempt a question: each answer finishes its question.
        query::TQueryOptions options;
        options.AttemptChoice = 0;
        fs::create_directories(pane_.Dir() / "config");
        WriteBytes(pane_.Dir() / "config" / std::string(query::kQueryOptionsFileName),
                   query::EncodeQueryOptions(options));
    }

    std::string Lexomat(const std::string& arguments, int* status) {
        return e2e::RunLexomatIn(pane_.Dir(), arguments, status);
    }

    // The program on the file TIERE at a time of day, the Lernkartei's start dialog open.
    void OpenScheduleAt(const std::string& now) {
        pane_.Run(Quote(kLexomat.string()) + " TIERE", 80, 25,
                  {"LEXOMAT_HOME=" + (pane_.Dir() / "config").string(), "LEXOMAT_NOW=" + now});
        ASSERT_TRUE(pane_.Shows("Copyright")) << pane_.Capture();
        pane_.Keys("Enter");
        ASSERT_TRUE(pane_.Shows("Neue Datei anlegen")) << pane_.Capture();
        pane_.Keys("Escape");  // the start menu
        pane_.Keys("M-j");
        ASSERT_TRUE(pane_.Shows("Fällig in den nächsten 14 Tagen:")) << pane_.Capture();
    }

    // Answers the question number turn of the run, on the term, with text: typed once the
    // question shows and the popups of the answer before have gone (keys typed while a popup
    // shows are dropped).
    void Answer(int turn, const std::string& term, const std::string& text) {
        const bool ready = WaitFor([&] {
            const std::string screen = pane_.Capture();
            return screen.find("Was heißt " + term + " auf Englisch?") != std::string::npos &&
                   screen.find("Durchgang: " + std::to_string(turn) + " ") != std::string::npos &&
                   screen.find("RICHTIG") == std::string::npos && screen.find("Als richtige") == std::string::npos;
        });
        ASSERT_TRUE(ready) << pane_.Capture();
        pane_.Keys("-l " + Quote(text));
        pane_.Keys("Enter");
    }

    void Quit() {
        pane_.Keys("M-x");
        ASSERT_TRUE(pane_.Shows("wirklich verlassen?")) << pane_.Capture();
        pane_.Keys("j");
        EXPECT_EQ(pane_.ExitCode(), 0);
    }

    TPane pane_{"schedule"};
};

TEST_F(ScheduleEndToEnd, TwoDaysOfLearningThenTheScheduleOnTheCommandLine) {
    // Day one: the three pairs are new; "Katze" is not known at first and comes again.
    OpenScheduleAt("2027-01-05T10:00");
    EXPECT_TRUE(pane_.Shows("(•) Deutsch - Englisch         0       3        0")) << pane_.Capture();
    pane_.Keys("Enter");
    Answer(1, "Haus", "house");
    Answer(2, "Baum", "tree");
    Answer(3, "Katze", "dog");
    Answer(4, "Katze", "cat");
    ASSERT_TRUE(pane_.Shows("Morgen fällig: 1, in 7 Tagen: 3")) << pane_.Capture();
    pane_.Keys("Enter");
    Quit();

    // Day two: only "Katze" is due.
    OpenScheduleAt("2027-01-06T10:00");
    EXPECT_TRUE(pane_.Shows("(•) Deutsch - Englisch         1       0        3")) << pane_.Capture();
    pane_.Keys("Enter");
    Answer(1, "Katze", "cat");
    ASSERT_TRUE(pane_.Shows("100% richtige Antworten in nur einem Durchgang")) << pane_.Capture();
    pane_.Keys("Enter");
    Quit();

    EXPECT_EQ(e2e::ReadFile(pane_.Dir() / "TIERE.LRN"),
              "# Lexomat Lernkartei 1\n"
              "R\t2027-01-05T10:00\t1\t3\tHaus\thouse\n"
              "R\t2027-01-05T10:00\t1\t3\tBaum\ttree\n"
              "R\t2027-01-05T10:00\t1\t1\tKatze\tcat\n"
              "R\t2027-01-05T10:00\t1\t3\tKatze\tcat\n"
              "R\t2027-01-06T10:00\t1\t3\tKatze\tcat\n");
    // "Haus" and "Baum" once good: stability w2, due in three days. "Katze" again, then good
    // the next day (the second answer of day one is not counted).
    int status = -1;
    EXPECT_EQ(Lexomat("--schedule TIERE", &status),
              "1\tBaum\ttree\t2027-01-08\t2.3065\t2.1181\t1\t0\n"
              "1\tHaus\thouse\t2027-01-08\t2.3065\t2.1181\t1\t0\n"
              "1\tKatze\tcat\t2027-01-09\t1.8868\t6.4021\t2\t0\n");
    EXPECT_EQ(status, 0) << e2e::ReadFile(pane_.Dir() / "stderr");
}

}  // namespace

// The built program in a real terminal (tmux): a query run on the sample file, its result
// and the saved learning state.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "tests/support/tmux_pane.h"
#include "tv/cp437.h"

namespace {

namespace fs = std::filesystem;
using e2e::Quote;
using e2e::TPane;
using e2e::WaitFor;

const fs::path kBuild = LEXOMAT_BINARY_DIR;
const fs::path kSource = LEXOMAT_SOURCE_DIR;
constexpr size_t kTermLength = 30;  // of the sample file

// The sample file's pairs, German to English, from its text source.
std::map<std::string, std::string> SamplePairs() {
    std::map<std::string, std::string> pairs;
    std::ifstream in(kSource / "demo" / "englisch.txt");
    const std::regex line(R"(^([^#|][^|]*?) \| ([^|]*?)( \|.*)?$)");
    std::smatch m;
    for (std::string text; std::getline(in, text);)
        if (std::regex_match(text, m, line)) pairs[m[1]] = m[2];
    return pairs;
}

std::string Trim(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// The first halves of the records of a set's NAME.DAT, as UTF-8.
std::vector<std::string> FirstHalves(const fs::path& dat) {
    const std::string bytes = e2e::ReadFile(dat);
    std::vector<std::string> halves;
    for (size_t at = 0; at + 2 * kTermLength <= bytes.size(); at += 2 * kTermLength)
        halves.push_back(tv::Cp437ToUtf8(Trim(bytes.substr(at, kTermLength))));
    return halves;
}

class QueryEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        if (!e2e::HaveTmux()) GTEST_SKIP() << "tmux is missing";
    }

    static bool Has(const std::string& screen, const std::string& text) {
        return screen.find(text) != std::string::npos;
    }
    static bool PopupShows(const std::string& screen) {
        return Has(screen, "RICHTIG") || Has(screen, "FALSCH") || Has(screen, "Als richtige") ||
               Has(screen, "KONTEXTZEILE");
    }

    // The term asked as question number turn, once it shows with nothing over it. The
    // popups of the answer before drop keys typed while they show; a context line shown
    // after them is closed with one Enter, sent once it shows and not again while it goes.
    std::string QuestionOfTurn(const TPane& pane, int turn) {
        const std::regex question("Was heißt (.+) auf Englisch\\?");
        const std::string counter = "Durchgang: " + std::to_string(turn) + " ";
        std::string term;
        bool closing = false;
        WaitFor([&] {
            const std::string screen = pane.Capture();
            const bool context = Has(screen, "KONTEXTZEILE");
            if (context && !closing) pane.Keys("Enter");
            closing = context;
            std::smatch m;
            if (PopupShows(screen) || !Has(screen, counter) || !std::regex_search(screen, m, question)) return false;
            term = m[1];
            return true;
        });
        return term;
    }

    // Types a wrong answer and, unless it is the last attempt, waits until it has been
    // judged: the answer line is empty again and the popup has gone (the popup stays half a
    // second, so it may come and go between two looks at the pane).
    void AnswerWrong(const TPane& pane, bool lastAttempt) {
        pane.Keys("-l xyz");
        ASSERT_TRUE(pane.Shows("xyz")) << pane.Capture();
        pane.Keys("Enter");
        if (lastAttempt) return;
        ASSERT_TRUE(WaitFor([&] {
            const std::string screen = pane.Capture();
            return !Has(screen, "xyz") && !PopupShows(screen);
        })) << pane.Capture();
    }
};

TEST_F(QueryEndToEnd, ThreeQuestionsThenTheResultAndTheLearningState) {
    const auto pairs = SamplePairs();
    ASSERT_EQ(pairs.size(), 110u);
    TPane pane("query");
    const fs::path demo = pane.Dir() / "demo";
    pane.Run("LEXOMAT_SEED=7 LEXOMAT_DEMO_DIR=" + Quote(demo) + " " + Quote(kSource / "demo" / "start.sh") + " " +
                 Quote(kBuild),
             80, 25, {"LEXOMAT_HOME="});
    ASSERT_TRUE(pane.Shows("Copyright")) << pane.Capture();
    pane.Keys("Enter");
    ASSERT_TRUE(pane.Shows("ENGLISCH (Englisch)")) << pane.Capture();
    ASSERT_TRUE(pane.Shows("Neue Datei anlegen")) << "the start menu opens";
    pane.Keys("Escape");
    pane.Keys("M-a");
    ASSERT_TRUE(pane.Shows("Abfragereihenfolge")) << pane.Capture();
    pane.Keys("Enter");

    // Two answered right, the third wrong three times.
    std::set<std::string> known;
    std::string term;
    for (int turn = 1; turn <= 3; ++turn) {
        term = QuestionOfTurn(pane, turn);
        ASSERT_TRUE(pairs.count(term)) << term << "\n" << pane.Capture();
        if (turn < 3) {
            pane.Keys("-l " + Quote(pairs.at(term)));
            pane.Keys("Enter");
            known.insert(term);
        } else {
            for (int attempt = 1; attempt <= 3; ++attempt) AnswerWrong(pane, attempt == 3);
        }
    }
    ASSERT_FALSE(QuestionOfTurn(pane, 4).empty()) << "Durchgang: 4\n" << pane.Capture();
    const std::string failed = term;

    pane.Keys("Escape");
    ASSERT_TRUE(pane.Shows("Möchten Sie wirklich aufhören?")) << pane.Capture();
    pane.Keys("j");
    ASSERT_TRUE(pane.Shows("67% richtige Antworten in 3 Durchgängen")) << pane.Capture();
    EXPECT_TRUE(pane.Shows("Prädikat mittelmäßig")) << pane.Capture();
    pane.Keys("Enter");
    ASSERT_TRUE(pane.Shows("separaten Datei abspeichern?")) << pane.Capture();
    pane.Keys("j");
    ASSERT_TRUE(pane.Shows("Abspeichern des Lernstandes")) << pane.Capture();
    pane.Keys("-l rest");
    pane.Keys("Enter");
    // The main menu comes back once the new set is whole: its files are renamed into place
    // one by one, and REST.INF may come before REST.DAT.
    ASSERT_TRUE(pane.Shows("Hilfsmodule")) << pane.Capture();
    ASSERT_TRUE(fs::exists(demo / "REST.INF")) << pane.Capture();

    EXPECT_EQ(e2e::ReadFile(demo / "REST.INF"), "108\r\nEnglisch\r\n30\r\n");
    const auto halves = FirstHalves(demo / "REST.DAT");
    ASSERT_EQ(halves.size(), 108u);
    const std::set<std::string> saved(halves.begin(), halves.end());
    for (const std::string& k : known) EXPECT_FALSE(saved.count(k)) << k;
    EXPECT_TRUE(saved.count(failed)) << failed;
    EXPECT_TRUE(fs::exists(demo / "REST.IDX"));
    EXPECT_TRUE(fs::exists(demo / "REST.KON"));
    EXPECT_TRUE(WaitFor([&] { return !fs::exists(demo / "ENGLISCH.$$$"); })) << "the stack is erased";

    pane.Keys("M-x");
    ASSERT_TRUE(pane.Shows("wirklich verlassen?")) << pane.Capture();
    pane.Keys("j");
    EXPECT_EQ(pane.ExitCode(), 0);
}

}  // namespace

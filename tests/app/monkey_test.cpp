// A monkey at the keyboard and the mouse: random keys, clicks and pauses from a fixed seed fed
// into the whole program with a small data set. It must never crash or throw out of its event
// loop, and every vocabulary file set it leaves on disk must be consistent.
//
// LEXOMAT_MONKEY_EVENTS sets the number of events per seed (longer runs), LEXOMAT_MONKEY_SEED
// runs one seed only, LEXOMAT_MONKEY_TRACE=1 prints every event to stderr (to replay a crash).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "fixture.h"
#include "tests/platform/scratch_dir.h"
#include "tv/cp437.h"
#include "tv/event.h"
#include "tv/keys.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using tv::operator""_cp;

int EnvNumber(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// What is wrong with the vocabulary file sets in dir (empty when nothing is): the record
// count against NAME.DAT's size, NAME.IDX and NAME.KON together, the index size and range.
std::string SetFaults(const fs::path& dir) {
    std::map<std::string, std::map<std::string, fs::path>> sets;  // base -> extension -> path
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = Upper(entry.path().filename().string());
        const size_t dot = name.rfind('.');
        if (dot == std::string::npos) continue;
        sets[name.substr(0, dot)][name.substr(dot + 1)] = entry.path();
    }
    std::ostringstream faults;
    for (const auto& [base, files] : sets) {
        if (!files.count("INF") || !files.count("DAT")) continue;
        std::istringstream inf(ReadBytes(files.at("INF")));
        long count = -1, termLength = -1;
        std::string language;
        inf >> count;
        inf.ignore(1000, '\n');
        std::getline(inf, language);
        inf >> termLength;
        const auto datSize = static_cast<long>(fs::file_size(files.at("DAT")));
        if (count < 0 || termLength < 5 || termLength > 99 || datSize != count * termLength * 2) {
            faults << base << ": INF says " << count << " records of " << termLength << ", DAT holds " << datSize
                   << " bytes\n";
            continue;
        }
        if (files.count("IDX") != files.count("KON")) {
            faults << base << ": IDX and KON not together\n";
            continue;
        }
        if (!files.count("IDX")) continue;
        const std::string idx = ReadBytes(files.at("IDX"));
        const auto konSize = static_cast<long>(fs::file_size(files.at("KON")));
        if (static_cast<long>(idx.size()) != 2 * count) faults << base << ": IDX has " << idx.size() << " bytes\n";
        if (konSize == 0 || konSize % 181 != 0) faults << base << ": KON has " << konSize << " bytes\n";
        for (size_t i = 0; i + 1 < idx.size(); i += 2) {
            const long entry = static_cast<unsigned char>(idx[i]) | static_cast<unsigned char>(idx[i + 1]) << 8;
            if (entry > konSize / 181) faults << base << ": IDX entry " << i / 2 + 1 << " points at " << entry << "\n";
        }
    }
    return faults.str();
}

// One random input: a key, a click, a wheel turn or a pause.
struct TStep {
    enum { kKey, kClick, kDoubleClick, kRightClick, kWheel, kPause } kind;
    uint16_t key = 0;
    int x = 0, y = 0;
};

class TMonkey {
public:
    explicit TMonkey(unsigned seed) : random_(seed) {}

private:
    static constexpr std::array<uint16_t, 36> kKeys = {
        tv::kbEnter,    tv::kbEnter, tv::kbEnter, tv::kbEsc,     tv::kbEsc,       tv::kbTab,
        tv::kbShiftTab, tv::kbUp,    tv::kbDown,  tv::kbDown,    tv::kbLeft,      tv::kbRight,
        tv::kbHome,     tv::kbEnd,   tv::kbPgUp,  tv::kbPgDn,    tv::kbCtrlPgUp,  tv::kbCtrlPgDn,
        tv::kbIns,      tv::kbDel,   tv::kbBack,  tv::kbSpace,   tv::kbF1,        tv::kbF2,
        tv::kbF3,       tv::kbF4,    tv::kbF5,    tv::kbF6,      tv::kbF7,        tv::kbF8,
        tv::kbF9,       tv::kbF10,   tv::kbAltF1, tv::kbShiftF1, tv::kbCtrlEnter, tv::kbAltF4};
    static constexpr std::string_view kAltLetters = "abcdefghijklmnopqrstuvwyz0123456789x";
    // Letters weighted to the answers of the program's questions, digits, blanks and CP437 umlauts.
    static constexpr std::string_view kChars = "jjjnnnaeiourstlhkmpwABCZ019 -_,;()üäöß"_cp;

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    template <typename T>
    auto Choose(const T& items) {
        return items[static_cast<size_t>(Pick(static_cast<int>(std::size(items))))];
    }
    uint16_t CharKey() { return tv::CharKeyCode(static_cast<uint8_t>(Choose(kChars))); }
    static TStep Key(uint16_t key) { return {TStep::kKey, key}; }

public:
    TStep Next() {
        const int roll = Pick(100);
        if (roll < 30) return Key(CharKey());
        if (roll < 70) return Key(Choose(kKeys));
        if (roll < 82) return Key(tv::AltCode(Choose(kAltLetters)));
        if (roll < 92) return {TStep::kClick, 0, Pick(80), Pick(25)};
        if (roll < 95) return {TStep::kDoubleClick, 0, Pick(80), Pick(25)};
        if (roll < 96) return {TStep::kRightClick, 0, Pick(80), Pick(25)};
        if (roll < 98) return {TStep::kWheel, static_cast<uint16_t>(Pick(2)), Pick(80), Pick(25)};
        return {TStep::kPause, static_cast<uint16_t>(100 + Pick(3000))};
    }

private:
    std::mt19937 random_;
};

std::string Describe(const TStep& step) {
    std::ostringstream out;
    switch (step.kind) {
        case TStep::kKey: out << "key " << std::hex << step.key; break;
        case TStep::kClick: out << "click " << step.x << "," << step.y; break;
        case TStep::kDoubleClick: out << "double click " << step.x << "," << step.y; break;
        case TStep::kRightClick: out << "right click " << step.x << "," << step.y; break;
        case TStep::kWheel: out << "wheel " << step.key << " at " << step.x << "," << step.y; break;
        case TStep::kPause: out << "pause " << step.key << " ms"; break;
    }
    return out.str();
}

class TMonkeyTest : public TAppTest {
protected:
    void SetUp() override {
        TAppTest::SetUp();
        ::setenv("LEXOMAT_SEED", "4711", 1);
        for (int port = 1; port <= 4; ++port)
            ::setenv(("LEXOMAT_LPT" + std::to_string(port)).c_str(), (dir_ / ("lpt" + std::to_string(port))).c_str(),
                     1);
    }

    // The help file, WORTE with context lines, ZWEITE and VIELE without, nothing else.
    void FreshData() {
        for (const auto& entry : fs::directory_iterator(dir_)) fs::remove_all(entry.path());
        InstallHelpFile();
        WriteSetWithContext();
        WriteVocabFile("zweite", 4);
        WriteVocabFile("viele", 60);  // long enough for the progress windows
    }
    void TearDown() override {
        for (int port = 1; port <= 4; ++port) ::unsetenv(("LEXOMAT_LPT" + std::to_string(port)).c_str());
        TAppTest::TearDown();
    }

    // WORTE: six records of term length 12, context lines for records 2 and 5.
    void WriteSetWithContext() {
        const std::vector<std::pair<std::string, std::string>> words = {{"Haus", "house"},     {"Baum", "tree"},
                                                                        {"gehen", "go, walk"}, {"Hund", "dog"},
                                                                        {"Katze", "cat"},      {"Tür", "door"}};
        std::ofstream(dir_ / "WORTE.INF", std::ios::binary) << words.size() << "\r\nEnglisch\r\n12\r\n";
        std::ofstream dat(dir_ / "WORTE.DAT", std::ios::binary);
        for (const auto& [first, second] : words) {
            std::string record = tv::Utf8ToCp437(first);
            record.resize(12, ' ');
            std::string half = second;
            half.resize(12, ' ');
            dat << record << half;
        }
        const unsigned char idx[] = {0, 0, 1, 0, 0, 0, 0, 0, 2, 0, 0, 0};
        std::ofstream(dir_ / "WORTE.IDX", std::ios::binary).write(reinterpret_cast<const char*>(idx), sizeof idx);
        std::ofstream kon(dir_ / "WORTE.KON", std::ios::binary);
        for (const std::string line : {"The tree is old.", "The cat sleeps."}) {
            std::string record(1, static_cast<char>(line.size()));
            record += line;
            record.resize(181, ' ');
            kon << record;
        }
    }

    void Apply(const TStep& step) {
        switch (step.kind) {
            case TStep::kKey: d_->Press(step.key); break;
            case TStep::kClick: d_->Click(step.x, step.y); break;
            case TStep::kDoubleClick: d_->DoubleClick(step.x, step.y); break;
            case TStep::kRightClick: d_->Click(step.x, step.y, tv::mbRightButton); break;
            case TStep::kWheel: d_->Wheel(step.x, step.y, step.key ? tv::mwUp : tv::mwDown); break;
            case TStep::kPause: d_->Advance(step.key); break;
        }
    }

    // Feeds count random events from seed. Each start of the program runs in a process of its
    // own, as it does for its users: the program's globals begin fresh every time.
    void RunMonkey(unsigned seed, int count) {
        FreshData();
        TMonkey monkey(seed);
        for (int fed = 0; fed < count;) {
            const int used = RunOneStart(monkey, fed, count - fed);
            if (used < 0) {
                ADD_FAILURE() << "seed " << seed << ": the program failed after event " << fed
                              << " (see above; LEXOMAT_MONKEY_TRACE=1 lists the events)";
                return;
            }
            ASSERT_EQ(SetFaults(dir_), "") << "seed " << seed << " after event " << fed + used;
            for (int i = 0; i < used; ++i) monkey.Next();
            fed += used;
        }
    }

    // Starts the program in a child process and feeds it events first.. until it ends or
    // count events are fed; the number of events fed, or -1 when it crashed or threw.
    int RunOneStart(TMonkey monkey, int first, int count) {
        int channel[2];
        if (::pipe(channel) != 0) return -1;
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(channel[0]);
            const int used = FeedEvents(monkey, first, count);
            if (::write(channel[1], &used, sizeof used) != sizeof used) ::_exit(3);
            ::_exit(used < 0 ? 2 : 0);
        }
        ::close(channel[1]);
        int used = -1;
        if (child < 0 || ::read(channel[0], &used, sizeof used) != sizeof used) used = -1;
        ::close(channel[0]);
        int status = 0;
        if (child > 0) ::waitpid(child, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? used : -1;
    }

    // In the child: the program from its start on, with WORTE or VIELE open; -1 after telling
    // why on stderr.
    int FeedEvents(TMonkey& monkey, int first, int count) {
        const bool trace = EnvNumber("LEXOMAT_MONKEY_TRACE", 0) != 0;
        std::deque<std::string> recent;
        Start({first % 2 == 0 ? "WORTE" : "VIELE"});
        int used = 0;
        for (; used < count && !d_->Finished(); ++used) {
            const TStep step = monkey.Next();
            recent.push_back(Describe(step));
            if (recent.size() > 30) recent.pop_front();
            if (trace) fprintf(stderr, "%d: %s\n", first + used, recent.back().c_str());
            try {
                Apply(step);
            } catch (const std::exception& e) {
                std::string last;
                for (const std::string& line : recent) last += line + "\n";
                fprintf(stderr, "event %d: %s\nlast events:\n%s%s", first + used, e.what(), last.c_str(),
                        d_->Dump().c_str());
                return -1;
            }
        }
        if (trace) fprintf(stderr, "%s", d_->Dump().c_str());
        d_.reset();
        return used;
    }
};

TEST_F(TMonkeyTest, RandomKeysAndClicksNeverCrashAndLeaveConsistentSets) {
    const int count = EnvNumber("LEXOMAT_MONKEY_EVENTS", 1500);
    const int only = EnvNumber("LEXOMAT_MONKEY_SEED", -1);
    const std::vector<unsigned> seeds =
        only >= 0 ? std::vector<unsigned>{static_cast<unsigned>(only)} : std::vector<unsigned>{1, 2, 3};
    for (unsigned seed : seeds) RunMonkey(seed, count);
}

}  // namespace
}  // namespace app

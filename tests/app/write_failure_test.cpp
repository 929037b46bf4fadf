// Every command that writes meets a failing disk at each of its file steps: it names the
// file and the cause, leaves every file as it was, and the program goes on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "fixture.h"
#include "platform/fault_seam.h"
#include "platform/random.h"
#include "query/run.h"
#include "tests/store/dir_files.h"
#include "tests/support/file_faults.h"
#include "tv/cp437.h"
#include "tv/keys.h"

namespace app {
namespace {

using tv::TTestDriver;

// Steps a script takes on the running program.
using TScript = std::function<void(TTestDriver&)>;

struct TWriteCommand {
    const char* name;
    TScript reach;       // from the desktop to the last key before the command writes
    TScript write;       // the key that makes it write
    const char* goesOn;  // shown once the failure notice is closed: the program is still there
};

void Keys(TTestDriver& d, std::initializer_list<uint16_t> keys) {
    for (const uint16_t key : keys) d.Press(key);
}

void OpenEditor(TTestDriver& d) {
    d.Alt('w');
    Keys(d, {tv::kbEnter, tv::kbEnter});  // all records, the first half
}

const TWriteCommand kCommands[] = {
    {"entry",
     [](TTestDriver& d) {
         d.Alt('e');
         for (const char* term : {"Maus", "mouse"}) {
             d.Type(term);
             d.Press(tv::kbEnter);
         }
     },
     [](TTestDriver& d) { d.Press(tv::kbEnter); }, "Vokabeln eingeben"},
    {"deletion",
     [](TTestDriver& d) {
         OpenEditor(d);
         d.Press(tv::CharKeyCode('l'));
     },
     [](TTestDriver& d) { d.Press(tv::CharKeyCode('j')); }, "Datensatz"},
    {"record edit",
     [](TTestDriver& d) {
         OpenEditor(d);
         d.Press(tv::CharKeyCode('e'));
         d.Type("x");
     },
     [](TTestDriver& d) { d.Alt('o'); }, "Datensatz"},
    {"record copy",
     [](TTestDriver& d) {
         OpenEditor(d);
         d.Press(tv::CharKeyCode('k'));
         d.Press(tv::CharKeyCode('j'));
         d.Press(tv::kbDown);  // ZWEI
     },
     [](TTestDriver& d) { d.Press(tv::kbEnter); }, "Datensatz"},
    {"the query's correction",
     [](TTestDriver& d) {
         d.Alt('a');
         d.Press(tv::kbEnter);
         d.Type(tv::Cp437ToUtf8(query::Run.Solution));
         d.Press(tv::kbEnter);
         d.Advance(2000);
         d.Alt('k');
         d.Type("x");
     },
     [](TTestDriver& d) { d.Alt('o'); }, "Abfragen"},
    {"saving the list",
     [](TTestDriver& d) {
         OpenEditor(d);
         d.Press(tv::CharKeyCode('p'));
         d.Type("neu");
     },
     [](TTestDriver& d) { d.Press(tv::kbEnter); }, "Datensatz"},
    {"sort",
     [](TTestDriver& d) {
         d.Alt('s');
         d.Press(tv::CharKeyCode('2'));
     },
     [](TTestDriver& d) { d.Press(tv::CharKeyCode('n')); }, "Hilfsmodule"},
    {"record length",
     [](TTestDriver& d) {
         d.Alt('z');
         d.Type("7");
     },
     [](TTestDriver& d) { d.Press(tv::kbEnter); }, "Hilfsmodule"},
    {"duplicates", [](TTestDriver& d) { d.Alt('t'); }, [](TTestDriver& d) { d.Press(tv::CharKeyCode('n')); },
     "Hilfsmodule"},
    {"link",
     [](TTestDriver& d) {
         d.Alt('v');
         d.Press(tv::kbEnter);  // WORTE
         d.Advance(1000);
         d.Press(tv::kbEnter);  // ZWEI
         d.Alt('j');
         d.Type("neu");
     },
     [](TTestDriver& d) { d.Press(tv::kbEnter); }, "Hilfsmodule"},
    {"system settings",
     [](TTestDriver& d) {
         d.Alt('y');
         d.Alt('p');
     },
     [](TTestDriver& d) { d.Alt('o'); }, "Hilfsmodule"},
    {"printer configuration",
     [](TTestDriver& d) {
         d.Alt('g');
         for (int i = 0; i < 17; ++i) d.Press(tv::kbDown);
         d.Press(tv::CharKeyCode(' '));
     },
     [](TTestDriver& d) { d.Alt('o'); }, "Hilfsmodule"},
    {"query options",
     [](TTestDriver& d) {
         d.Alt('a');
         d.Press(tv::kbEnter);
         d.Alt('o');
         d.Alt('p');
     },
     [](TTestDriver& d) { d.Press(tv::kbEnter); }, "Abfragen"},
};

class WriteFailure : public TAppTest {
protected:
    // Two sets of one language; WORTE is open, its last two records are equal.
    void Lay() {
        d_.reset();
        ForgetLastProgram();
        // The same question each time, for the correction.
        ::setenv("LEXOMAT_SEED", "1", 1);
        platform::SeedRandom();
        for (const auto& entry : std::filesystem::directory_iterator(dir_)) std::filesystem::remove_all(entry.path());
        WriteBytes((dir_ / "WORTE.INF").string(), "3\r\nEnglisch\r\n5\r\n");
        WriteBytes((dir_ / "WORTE.DAT").string(), "Baum tree Haus houseHaus house");
        WriteBytes((dir_ / "ZWEI.INF").string(), "1\r\nEnglisch\r\n5\r\n");
        WriteBytes((dir_ / "ZWEI.DAT").string(), "Igel hedge");
        StartOnDesktop({"WORTE"});
    }
    // The files of the directory without position lists (the editor's and the query's,
    // erased when they close), the learning schedule (the query's answers go there, and its
    // lines carry the time) and the sets' lock files.
    TFiles Files() const {
        TFiles files = DirFiles(dir_.string());
        std::erase_if(files, [](const auto& file) {
            return file.first.ends_with(".$$$") || file.first.ends_with(".LRN") || file.first.ends_with(".LCK");
        });
        return files;
    }
};

// The suite and test names are short: the test directory named after them is the data path,
// which the profile holds in 50 characters.
TEST_F(WriteFailure, AtEveryStep) {
    for (const TWriteCommand& c : kCommands) {
        SCOPED_TRACE(c.name);
        Lay();
        c.reach(*d_);
        const TFiles before = Files();
        c.write(*d_);
        const TFiles after = Files();
        ASSERT_NE(after, before) << d_->Dump();

        Lay();
        c.reach(*d_);
        const int steps = file_faults::CountSteps([&] { c.write(*d_); });
        ASSERT_GT(steps, 0);
        for (int n = 1; n <= steps; ++n) {
            SCOPED_TRACE("failing step " + std::to_string(n));
            Lay();
            c.reach(*d_);
            file_faults::FailAt(
                n, [&] { c.write(*d_); }, ENOSPC);
            const TFiles files = Files();
            if (!ScreenHas("lässt sich nicht")) {
                // A step that only tidies up (a work file erased) is no failure of the command.
                EXPECT_EQ(files, after) << d_->Dump();
                continue;
            }
            EXPECT_TRUE(ScreenHas("Der Datenträger ist voll.")) << d_->Dump();
            if (ScreenHas("lässt sich nicht schreiben:")) {
                EXPECT_EQ(files, before);
            } else {
                // A file that cannot be opened once the command has written (the open file
                // read again) leaves what was written whole.
                EXPECT_TRUE(files == before || files == after) << ::testing::PrintToString(files);
            }
            d_->Press(tv::kbEnter);
            EXPECT_TRUE(ScreenHas(c.goesOn)) << d_->Dump();
        }
    }
}

// Each command that writes asks for the room it will need before its first write: on a
// nearly full disk it shows its disk-full notice and writes nothing.
TEST_F(WriteFailure, ShortOfSpace) {
    const struct {
        const char* name;
        TScript reach;  // with room enough
        TScript run;    // on a nearly full disk
    } cases[] = {
        {"entry", [](TTestDriver&) {}, [](TTestDriver& d) { d.Alt('e'); }},
        {"deletion", OpenEditor,
         [](TTestDriver& d) {
             Keys(d, {tv::CharKeyCode('l'), tv::CharKeyCode('j')});
         }},
        {"record edit", OpenEditor, [](TTestDriver& d) { d.Press(tv::CharKeyCode('e')); }},
        {"saving the list", OpenEditor,
         [](TTestDriver& d) {
             d.Press(tv::CharKeyCode('p'));
             d.Type("neu");
             d.Press(tv::kbEnter);
         }},
        {"the query's correction",
         [](TTestDriver& d) {
             d.Alt('a');
             d.Press(tv::kbEnter);
             d.Type(tv::Cp437ToUtf8(query::Run.Solution));
             d.Press(tv::kbEnter);
             d.Advance(2000);
         },
         [](TTestDriver& d) { d.Alt('k'); }},
        {"sort", [](TTestDriver&) {}, [](TTestDriver& d) { d.Alt('s'); }},
        {"record length", [](TTestDriver&) {},
         [](TTestDriver& d) {
             d.Alt('z');
             d.Type("7");
             d.Press(tv::kbEnter);
         }},
        {"duplicates", [](TTestDriver&) {},
         [](TTestDriver& d) {
             d.Alt('t');
             d.Press(tv::CharKeyCode('n'));
         }},
        {"link", [](TTestDriver&) {},
         [](TTestDriver& d) {
             d.Alt('v');
             d.Press(tv::kbEnter);
             d.Advance(1000);
             d.Press(tv::kbEnter);
             d.Alt('j');
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Lay();
        c.reach(*d_);
        const TFiles before = Files();
        platform::SetFreeSpaceHook([](const std::string&) -> int64_t { return 4096; });
        c.run(*d_);
        platform::SetFreeSpaceHook(nullptr);
        EXPECT_TRUE(ScreenHas("Speicherplatz")) << d_->Dump();
        EXPECT_EQ(Files(), before);
    }
}

}  // namespace
}  // namespace app

// The query's correction takes the corrected record's learning history along.
#include <gtest/gtest.h>

#include <string>

#include "fixture.h"
#include "query/run.h"
#include "tests/platform/scratch_dir.h"
#include "tv/cp437.h"
#include "tv/keys.h"

namespace app {
namespace {

class TScheduleCorrectionTest : public TAppTest {
protected:
    // One day after the reviews in the log, so the time in the new line cannot be mistaken for
    // theirs.
    const TFixedNow now_{"2027-01-06T10:00"};
};

TEST_F(TScheduleCorrectionTest, TheCorrectedRecordKeepsItsHistory) {
    // Fields are five characters wide: "Haus ", "house", "Baum ", "tree ". The corrected term
    // "xHaus" or "xBaum" just fits.
    WriteBytes(dir_ / "worte.inf", "2\r\nEnglisch\r\n5\r\n");
    WriteBytes(dir_ / "worte.dat", "Haus houseBaum tree ");
    WriteBytes(dir_ / "worte.lrn",
               "# Lexomat Lernkartei 1\n"
               "R\t2027-01-05T10:00\t1\t3\tHaus\thouse\n"
               "R\t2027-01-05T10:00\t1\t3\tBaum\ttree\n");
    StartOnDesktop({"worte"});
    d_->Alt('a');
    d_->Press(tv::kbEnter);
    // Either record may be asked first, so the test notes which one it is and expects the matching
    // line below.
    const bool house = query::Run.CurrentRecord == 1;
    // The solution is held in code page 437, while Type takes UTF-8.
    d_->Type(tv::Cp437ToUtf8(query::Run.Solution));
    d_->Press(tv::kbEnter);
    d_->Advance(2000);
    d_->Alt('k');
    ASSERT_TRUE(ScreenHas("Datensatz editieren")) << d_->Dump();
    d_->Type("x");  // in front of the first term
    d_->Alt('o');
    ASSERT_FALSE(ScreenHas("Datensatz editieren")) << d_->Dump();
    const std::string schedule = ReadBytes(dir_ / "worte.lrn");
    const std::string moved = house ? "\tHaus\thouse\txHaus\thouse\n" : "\tBaum\ttree\txBaum\ttree\n";
    // The new line names the old pair and then the new one. The leading line break in the search
    // makes sure that M stands at the start of a line.
    EXPECT_NE(schedule.find("\nM\t2027-01-06T10:00" + moved), std::string::npos) << schedule;
}

}  // namespace
}  // namespace app

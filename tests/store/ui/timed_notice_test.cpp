/*
 * Checks that a timed notice closes itself after 2.5 seconds of the driver's clock, or earlier on
 * a key or a click. TNoticeRun shows it inside a running application and then waits for one more
 * event, so a test sees both when the notice closed and what was left for the next view.
 */
#include "store/ui/timed_notice.h"

#include <gtest/gtest.h>

#include <string>

#include "tv/controls/statictext.h"
#include "tv/cp437.h"
#include "tv/headless/driver.h"
#include "tv/keys.h"
#include "tv/program.h"

namespace store {
namespace {

using tv::operator""_cp;

// The standard notice on a bare application; after it closes, the next event is taken.
struct TNoticeRun {
    // The closure is still waiting in RunTimedNotice when Call returns, so the tests can advance
    // the clock with the notice on the screen.
    TNoticeRun() {
        driver.Call([this] {
            RunTimedNotice(MakeTimedNotice(tv::Centred("Die Datei 'TEST' wurde geöffnet."_cp)));
            closed = true;
            tv::TProgram::application->WaitForEvent(next, -1);
        });
    }
    bool Shown() const { return driver.Row(10).find("Die Datei 'TEST' wurde geöffnet.") != std::string::npos; }

    bool closed = false;
    tv::TEvent next;
    // Declared last, so it is destroyed first: the closure it runs writes to closed and next.
    tv::TTestDriver driver{[] {
        tv::TApplication app;
        app.Run();
    }};
};

TEST(TimedNoticeTest, ClosesItselfAfterTwoAndAHalfSeconds) {
    TNoticeRun run;
    // 50 x 5 at desktop row 7, centred: screen rows 8..12, the text in row 10.
    EXPECT_TRUE(run.Shown()) << run.driver.Dump();
    EXPECT_EQ(run.driver.Text(15, 8, 3), "╔══") << "no close icon";
    // 2400 ms is short of the limit, and 150 more make 2550, just past it.
    run.driver.Advance(2400);
    EXPECT_FALSE(run.closed);
    run.driver.Advance(150);
    EXPECT_TRUE(run.closed);
}

TEST(TimedNoticeTest, AKeyClosesItAndStaysForTheNextView) {
    TNoticeRun run;
    run.driver.Advance(100);
    run.driver.Press(tv::CharKeyCode('x'));
    EXPECT_TRUE(run.closed);
    EXPECT_EQ(run.next.what, tv::evKeyDown);
    EXPECT_EQ(run.next.keyDown.charCode(), 'x');
}

TEST(TimedNoticeTest, AClickClosesIt) {
    TNoticeRun run;
    run.driver.Advance(300);
    // The point (5, 5) lies above and to the left of the notice, so a click outside it counts as
    // well.
    run.driver.Click(5, 5);
    EXPECT_TRUE(run.closed);
}

}  // namespace
}  // namespace store

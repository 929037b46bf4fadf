/*
 * Runs whole applications under a test driver with a virtual clock and checks event delivery,
 * modal runs, closing, timing, mouse presses, the cursor and exceptions. A test changes the
 * program through Call, sends keys, mouse actions or time, then reads the screen, view states or a
 * probe's log. Call returns even when its function starts a modal run or a timed wait: that
 * function stays suspended in the nested event loop, and later input drives it on. A dialog that
 * is still running when its test ends is declared before the driver, so that it outlives the
 * program.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/tv/core/fixtures.h"
#include "tv/backend.h"
#include "tv/cp437.h"
#include "tv/headless/driver.h"

namespace tv {
namespace {

using testing::Count;
using testing::TProbe;

// Runs a plain application; the tests reach into it with Call.
TTestDriver RunApplication() {
    return TTestDriver([] {
        TApplication app;
        app.Run();
    });
}

void Post(TTestDriver& d, const TEvent& event) {
    d.Call([event] { TProgram::application->PutEvent(event); });
}

TEST(Program, DesktopShowsBackgroundAndQuitEndsRun) {
    TTestDriver d = RunApplication();
    EXPECT_EQ(d.Text(10, 5, 1), "░") << d.Dump();
    EXPECT_EQ(d.Attr(10, 5), 0x71);
    EXPECT_FALSE(d.Finished());
    Post(d, TEvent::Command(evCommand, cmQuit));
    EXPECT_TRUE(d.Finished());
}

TEST(Program, NestedModalDialogsReturnTheirCommandsAndLeaveTheDesktop) {
    auto outer = std::make_unique<TDialog>(TRect(5, 2, 45, 15), "Außen"_cp);
    auto inner = std::make_unique<TDialog>(TRect(10, 4, 40, 12), "Innen"_cp);
    TTestDriver d = RunApplication();
    uint16_t outerResult = 0, innerResult = 0;
    d.Call([&] { outerResult = TProgram::deskTop->ExecView(outer.get()); });
    EXPECT_EQ(outer->owner, TProgram::deskTop);
    EXPECT_NE(d.Row(3).find("Außen"), std::string::npos) << d.Dump();
    // The second run starts inside the event loop of the first, so the two ExecView calls are
    // nested: the inner one must return before the outer one can.
    d.Call([&] { innerResult = TProgram::deskTop->ExecView(inner.get()); });
    EXPECT_EQ(TView::theTopView, inner.get());
    EXPECT_FALSE(outer->GetState(sfActive)) << "the outer dialog is passive behind the inner one";

    d.Press(kbEsc);
    EXPECT_EQ(innerResult, cmCancel);
    EXPECT_EQ(outerResult, 0) << "the outer dialog still runs";
    EXPECT_EQ(inner->owner, nullptr);
    EXPECT_EQ(TView::theTopView, outer.get());
    EXPECT_TRUE(outer->GetState(sfActive));

    Post(d, TEvent::Command(evCommand, cmYes));
    EXPECT_EQ(outerResult, cmYes);
    EXPECT_EQ(outer->owner, nullptr);
    EXPECT_EQ(TView::theTopView, nullptr);
    EXPECT_EQ(d.Text(10, 5, 1), "░") << "the desktop is drawn again";
}

TEST(Program, WindowsComingAndGoingDuringAModalRunLeaveItTheFocus) {
    auto dialog = std::make_unique<TDialog>(TRect(5, 2, 45, 15), "D"_cp);
    TTestDriver d = RunApplication();
    TWindow* behind = nullptr;
    d.Call([&] { behind = TProgram::deskTop->Insert(std::make_unique<TWindow>(TRect(0, 0, 30, 8), "Hinten"_cp, 1)); });
    d.Call([&] { TProgram::deskTop->ExecView(dialog.get()); });
    d.Call([&] {
        // While a dialog runs modally, both the arrival of another window and its removal have to
        // leave the focus with the dialog.
        TWindow* progress = TProgram::deskTop->Insert(std::make_unique<TWindow>(TRect(20, 10, 50, 14), ""_cp, 0));
        EXPECT_TRUE(dialog->GetState(sfFocused)) << "a window shown during the run";
        TProgram::deskTop->Destroy(progress);
    });
    EXPECT_TRUE(dialog->GetState(sfFocused));
    EXPECT_FALSE(behind->GetState(sfActive));
    d.Press(kbEsc);
    EXPECT_TRUE(behind->GetState(sfFocused)) << "the window focused before the run";
}

TEST(Program, ClosingADialogThatRunsModallyEndsItsRunAndLeavesItToItsOwner) {
    auto dialog = std::make_unique<TDialog>(TRect(5, 2, 45, 15), "D"_cp);
    TTestDriver d = RunApplication();
    uint16_t result = 0;
    d.Call([&] { result = TProgram::deskTop->ExecView(dialog.get()); });
    d.Call([&] { dialog->Close(); });
    EXPECT_EQ(result, cmCancel);
    EXPECT_EQ(dialog->owner, nullptr);
    // A closed window can be freed later than its Close call, so time passes before the title is
    // read. The dialog is held by the test's unique_ptr, and freeing it here would mean a double
    // delete.
    d.Advance(1000);
    EXPECT_EQ(dialog->GetTitle(10), "D") << "still the test's own dialog";
}

constexpr uint16_t cmAsk = 1000;

// A window that asks a question on cmAsk and notes whether it outlived the question.
class TAsking : public TWindow {
public:
    TAsking(bool& destroyed, bool& aliveAfterRun)
        : TWindow(TRect(0, 0, 30, 8), "Fragt"_cp, 1), destroyed_(destroyed), aliveAfterRun_(aliveAfterRun) {
        flags |= wfClose;
    }
    ~TAsking() override { destroyed_ = true; }
    void HandleEvent(TEvent& event) override {
        TWindow::HandleEvent(event);
        if (event.what != evCommand || event.message.command != cmAsk) return;
        ClearEvent(event);
        TDialog question(TRect(5, 2, 40, 9), "Frage"_cp);
        // Blocks until the question ends; other events, even the closing of this window, are
        // handled in the meantime. The two lines after it use members, so the window has to exist
        // until they have run.
        owner->ExecView(&question);
        aliveAfterRun_ = !destroyed_;
        title = "Gefragt";
    }

private:
    bool& destroyed_;
    bool& aliveAfterRun_;
};

// The window is closed (by a timer, say) while its question is open; its handler resumes
// after the run and must find itself still there.
TEST(Program, AWindowClosedWhileItsOwnDialogRunsLivesUntilItsHandlerIsDone) {
    bool destroyed = false, aliveAfterRun = false;
    TTestDriver d = RunApplication();
    TAsking* window = nullptr;
    d.Call([&] { window = TProgram::deskTop->Insert(std::make_unique<TAsking>(destroyed, aliveAfterRun)); });
    Post(d, TEvent::Command(evCommand, cmAsk));
    // Runs within the question's loop, while the HandleEvent that opened it is still on the stack,
    // so the window may be closed now but freed only after that handler returns.
    d.Call([&] { window->Close(); });
    d.Advance(2000);
    EXPECT_FALSE(destroyed) << "the window's handler is still running the question";
    d.Press(kbEsc);
    EXPECT_TRUE(aliveAfterRun);
    d.Advance(1000);
    EXPECT_TRUE(destroyed) << "freed once the handler returned";
}

TEST(Program, ExecViewTakesTheDialogOutAgainWhenAnExceptionUnwinds) {
    struct TThrowing : TDialog {
        TThrowing() : TDialog(TRect(0, 0, 20, 6), "X"_cp) {}
        void HandleEvent(TEvent& event) override {
            // A key throws inside the dialog's modal loop, so the exception passes through
            // ExecView before the test's catch sees it.
            if (event.what == evKeyDown) throw std::runtime_error("broken");
            TDialog::HandleEvent(event);
        }
    };
    TThrowing dialog;
    TTestDriver d = RunApplication();
    bool caught = false;
    d.Call([&] {
        try {
            TProgram::deskTop->ExecView(&dialog);
        } catch (const std::runtime_error&) {
            caught = true;
        }
    });
    d.Press(kbEnter);
    EXPECT_TRUE(caught);
    // The dialog is a local of the test; an owner's child list or a theTopView still pointing to
    // it would dangle once the test returns.
    EXPECT_EQ(dialog.owner, nullptr);
    EXPECT_EQ(TView::theTopView, nullptr);
    EXPECT_FALSE(dialog.GetState(sfModal));
}

TEST(Program, ExceptionsEscapingTheProgramReachTheTest) {
    TTestDriver d = RunApplication();
    // An exception the program does not catch ends it, and the driver throws it again in the test,
    // so a failure inside Call is not lost.
    EXPECT_THROW(d.Call([] { throw std::runtime_error("lost"); }), std::runtime_error);
    EXPECT_TRUE(d.Finished());
}

// A window recording every command and broadcast that reaches it.
TProbe* InsertProbeWindow(std::vector<std::string>& log) {
    // Touches the desktop, so it is run through Call. The desktop owns the window and the window
    // owns the probe; the returned pointer is only borrowed.
    auto* window = TProgram::deskTop->Insert(std::make_unique<TWindow>(TRect(0, 0, 30, 8), "W"_cp, 1));
    auto* probe = window->Insert(std::make_unique<TProbe>(TRect(1, 1, 29, 7), ' ', &log, "p"));
    probe->eventMask = 0xFFFF;
    return probe;
}

TEST(Program, PostingWhileAnUnreadEventWaitsIsCaught) {
    TTestDriver d = RunApplication();
    std::vector<std::string> log;
    std::string message;
    d.Call([&] {
        InsertProbeWindow(log);
        TProgram::application->PutEvent(TEvent::Command(evCommand, 200));
        try {
            // One posted event can wait at a time. The second PutEvent throws and names the
            // waiting one, and the first is still delivered: 200 is logged once, 201 not at all.
            TProgram::application->PutEvent(TEvent::Command(evCommand, 201));
        } catch (const std::logic_error& e) {
            message = e.what();
        }
    });
    EXPECT_NE(message.find("unread event"), std::string::npos) << message;
    EXPECT_NE(message.find("command 200"), std::string::npos) << message;
    EXPECT_EQ(Count(log, "p:cmd200"), 1);
    EXPECT_EQ(Count(log, "p:cmd201"), 0);
}

// A notice up for at most two seconds: a key ends it early and is kept for what follows, or
// dropped with everything typed after it, as the caller asks.
TEST(Program, ATimedWaitEndsAtItsTimeOrAtAKeyThatIsKeptOrDiscarded) {
    for (bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "keep" : "discard");
        TTestDriver d = RunApplication();
        std::vector<std::string> log;
        d.Call([&] { InsertProbeWindow(log); });
        bool up = false;
        auto notice = [&] {
            up = true;
            TEvent event;
            // Waits inside the Call, so up tells the test whether the notice is still showing; got
            // is false when the time ran out.
            bool got = TProgram::application->WaitForEvent(event, 2000);
            up = false;
            if (got && keep) TProgram::application->PutEvent(event);
            if (got && !keep) TProgram::application->DiscardPendingInput();
        };

        d.Call(notice);
        d.Advance(1999);
        EXPECT_TRUE(up);
        d.Advance(1);
        EXPECT_FALSE(up) << "the time ran out";
        EXPECT_EQ(Count(log, "p:key"), 0);

        d.Call(notice);
        d.Advance(1500);
        d.TypeAhead("xyz");
        EXPECT_FALSE(up);
        // The x ends the wait. Kept, it is put back and x, y and z all arrive, which makes 3;
        // discarded, it is not put back and y and z are dropped, which makes 0. The letter a then
        // adds one to either count.
        EXPECT_EQ(Count(log, "p:key"), keep ? 3 : 0);
        d.Type("a");
        EXPECT_EQ(Count(log, "p:key"), keep ? 4 : 1) << "keys after the notice reach the window";
    }
}

TEST(Program, ATimedWaitTakesThePendingEventFirst) {
    TTestDriver d = RunApplication();
    TEvent got;
    bool received = false;
    d.Call([&] {
        TProgram::application->PutEvent(TEvent::Command(evCommand, 200));
        // A wait of 0 ms would expire at once, yet the posted event is returned, so a pending
        // event wins over the time limit.
        received = TProgram::application->WaitForEvent(got, 0);
    });
    EXPECT_TRUE(received);
    EXPECT_EQ(got.what, evCommand);
    EXPECT_EQ(got.message.command, 200);
}

TEST(Program, IdleRunsOncePerSecondWithoutSpinning) {
    int idles = 0;
    struct TCounting : TApplication {
        explicit TCounting(int& n) : count(n) {}
        void Idle() override {
            ++count;
            TApplication::Idle();
        }
        int& count;
    };
    TTestDriver d([&] {
        TCounting app(idles);
        app.Run();
    });
    int start = idles;
    d.Advance(3000);
    EXPECT_EQ(idles - start, 3);
    // 400 ms after the third pass the next second is not yet up, so nothing runs; the key then
    // causes a pass of its own.
    d.Advance(400);
    EXPECT_EQ(idles - start, 3);
    d.Press(CharKeyCode('x'));
    EXPECT_EQ(idles - start, 4) << "one idle pass after an event";
}

TEST(Program, ChangedCommandSetIsBroadcastOnTheNextIdle) {
    TTestDriver d = RunApplication();
    std::vector<std::string> log;
    d.Call([&] { InsertProbeWindow(log); });
    const std::string changed = "p:bc" + std::to_string(cmCommandSetChanged);
    // Two commands change in one call, but the broadcast waits for the idle pass, so it comes
    // once.
    d.Call([] { TView::DisableCommands({200, 201}); });
    EXPECT_EQ(Count(log, changed), 1);
    EXPECT_FALSE(TView::CommandEnabled(200));
    d.Call([] { TView::DisableCommand(200); });
    EXPECT_EQ(Count(log, changed), 1) << "nothing changed";
    d.Call([] { TView::EnableCommand(200); });
    EXPECT_EQ(Count(log, changed), 2);
    EXPECT_TRUE(TView::CommandEnabled(200));
}

// A status line turning F1 into cmHelp, as the program's own does.
class TF1Line : public TView {
public:
    explicit TF1Line(TRect r) : TView(r) {}
    void HandleEvent(TEvent& event) override {
        // Overwrites the event in place, so the views asked after this one get a command and no
        // longer see the key.
        if (event.what == evKeyDown && event.keyDown.keyCode == kbF1) event = TEvent::Command(evCommand, cmHelp);
    }
};

TEST(Program, StatusLineSeesKeysFirstAlsoInModalDialogs) {
    std::vector<std::string> log;
    auto dialog = std::make_unique<TDialog>(TRect(0, 0, 30, 8), "D"_cp);  // outlives the program's thread
    TTestDriver d([] {
        TProgInit init;
        init.statusLine = [](TRect r) { return std::make_unique<TF1Line>(r); };
        TApplication app(std::move(init));
        app.Run();
    });
    auto* probe = dialog->Insert(std::make_unique<TProbe>(TRect(1, 1, 29, 7), ' ', &log, "p"));
    probe->eventMask = 0xFFFF;
    d.Call([&] { TProgram::deskTop->ExecView(dialog.get()); });
    d.Press(kbF1);
    EXPECT_EQ(Count(log, "p:cmd" + std::to_string(cmHelp)), 1);
    EXPECT_EQ(Count(log, "p:key"), 0);
}

struct ClickCase {
    uint16_t doubleDelay;  // ticks
    int gapMs;
    bool doubleClick;
};

class DoubleClick : public ::testing::TestWithParam<ClickCase> {};

TEST_P(DoubleClick, SecondPressWithinTheDelayIsADoubleClick) {
    const ClickCase& c = GetParam();
    // DoubleDelay is global. It is set before the program starts and put back at the end, and the
    // check is an EXPECT, which lets a failed case get as far as putting it back.
    uint16_t saved = DoubleDelay;
    DoubleDelay = c.doubleDelay;
    TTestDriver d = RunApplication();
    std::vector<std::string> log;
    d.Call([&] { InsertProbeWindow(log); });
    d.Click(10, 4);
    d.Advance(c.gapMs);
    d.Click(10, 4);
    EXPECT_EQ(Count(log, "p:double"), c.doubleClick ? 1 : 0);
    DoubleDelay = saved;
}

TEST(Program, ThirdPressAndPressElsewhereAreNoDoubleClicks) {
    TTestDriver d = RunApplication();
    std::vector<std::string> log;
    d.Call([&] { InsertProbeWindow(log); });
    d.Click(10, 4);
    d.Click(10, 4);
    d.Click(10, 4);
    d.Click(11, 4);
    // The presses arrive as down, double, down, down: a double click uses up both its presses, so
    // the third starts afresh, and the fourth is in another column.
    EXPECT_EQ(Count(log, "p:down"), 3);
    EXPECT_EQ(Count(log, "p:double"), 1);
}

// The cases bracket the limit: 8 ticks lie between 400 and 500 ms, 6 ticks between 300 and 400 ms.
INSTANTIATE_TEST_SUITE_P(Delays, DoubleClick,
                         ::testing::Values(ClickCase{8, 0, true}, ClickCase{8, 400, true}, ClickCase{8, 500, false},
                                           ClickCase{6, 300, true}, ClickCase{6, 400, false}));

TEST(Program, HeldButtonRepeatsAfterTheRepeatDelay) {
    TTestDriver d = RunApplication();
    std::vector<std::string> log;
    d.Call([&] { InsertProbeWindow(log); });
    d.MouseDown(10, 4);
    // The first repeat falls between 400 and 460 ms after the press; the next 540 ms bring the
    // total to at least 9.
    d.Advance(400);
    EXPECT_EQ(Count(log, "p:auto"), 0);
    d.Advance(60);
    EXPECT_EQ(Count(log, "p:auto"), 1);
    d.Advance(540);
    EXPECT_GE(Count(log, "p:auto"), 9) << "about one a tick";
    d.MouseUp(10, 4);
    int held = Count(log, "p:auto");
    d.Advance(2000);
    EXPECT_EQ(Count(log, "p:auto"), held);
}

TEST(Program, CursorFollowsTheFocusedViewAndHidesUnderFrontWindows) {
    TTestDriver d = RunApplication();
    TProbe* probe = nullptr;
    std::vector<std::string> log;
    d.Call([&] {
        probe = InsertProbeWindow(log);
        probe->SetCursor(3, 2);
        probe->ShowCursor();
    });
    EXPECT_TRUE(d.CursorVisible());
    // Column 3 plus the probe's offset of 1 gives 4; row 2 plus the probe's offset of 1 plus the
    // screen row above the desktop gives 4.
    EXPECT_EQ(d.Cursor(), (TPoint{4, 4}));
    EXPECT_FALSE(d.CursorBlock());
    d.Call([&] { probe->BlockCursor(); });
    EXPECT_TRUE(d.CursorBlock());
    d.Call([&] {
        // A window in front that takes no focus and covers the cursor's cell.
        auto cover = std::make_unique<TWindow>(TRect(2, 1, 20, 6), "Davor"_cp, 0);
        // A selectable window would take the focus, and the cursor would vanish for that reason
        // instead of because its cell is covered. The cell is 4,3 on the desktop, inside the
        // cover's columns 2-19 and rows 1-5.
        cover->options &= static_cast<uint16_t>(~ofSelectable);
        TProgram::deskTop->Insert(std::move(cover));
    });
    EXPECT_FALSE(d.CursorVisible());
}

TEST(Program, AltNumberSelectsTheWindowWithThatNumber) {
    TTestDriver d = RunApplication();
    TWindow* one = nullptr;
    d.Call([&] {
        one = TProgram::deskTop->Insert(std::make_unique<TWindow>(TRect(0, 0, 30, 8), "Eins"_cp, 1));
        TProgram::deskTop->Insert(std::make_unique<TWindow>(TRect(5, 2, 35, 10), "Zwei"_cp, 2));
    });
    EXPECT_FALSE(one->GetState(sfActive));
    d.Alt('1');
    EXPECT_TRUE(one->GetState(sfActive));
    EXPECT_EQ(TProgram::deskTop->First(), one);
}

TEST(Program, VirtualClockStartsAtTheFixedDate) {
    TTestDriver d = RunApplication();
    // 61 seconds take the clock from 10:00:00 to 10:01:01; tm_year counts from 1900 and tm_mon
    // from 0.
    d.Advance(61 * 1000);
    std::tm t{};
    d.Call([&] { t = Backend().LocalTime(); });
    EXPECT_EQ(t.tm_year, 126);
    EXPECT_EQ(t.tm_mon, 11);
    EXPECT_EQ(t.tm_mday, 22);
    EXPECT_EQ(t.tm_hour, 10);
    EXPECT_EQ(t.tm_min, 1);
    EXPECT_EQ(t.tm_sec, 1);
    d.Call([] {
        Backend().Bell();
        // Sleep moves the virtual clock itself, without Advance: second 1 becomes 6.
        Backend().Sleep(5000);
    });
    EXPECT_EQ(d.Bells(), 1);
    d.Call([&] { t = Backend().LocalTime(); });
    EXPECT_EQ(t.tm_sec, 6);
}

}  // namespace
}  // namespace tv

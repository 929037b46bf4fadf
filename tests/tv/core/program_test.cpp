#include <gtest/gtest.h>

#include "tv/headless/driver.h"
#include "tv/program.h"

namespace tv {
namespace {

TEST(Program, DesktopShowsBackgroundAndQuitEndsRun) {
    TTestDriver d([] {
        TApplication app;
        app.Run();
    });
    EXPECT_EQ(d.Char(10, 5), 0xB0) << d.Dump();
    EXPECT_EQ(d.Attr(10, 5), 0x71);
    EXPECT_FALSE(d.Finished());
    d.Call([] { TProgram::application->PutEvent(TEvent::Command(evCommand, cmQuit)); });
    EXPECT_TRUE(d.Finished());
}

}  // namespace
}  // namespace tv

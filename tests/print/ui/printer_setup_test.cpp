/*
 * Operates the printer setup dialog by keystrokes and checks what arrives in the global PrinterDef
 * and in DRUCKER.LXM. TSetupRun resets the definition and opens the dialog; a test then sends keys
 * and may read PrinterDef once `ended` is true. Edits reach PrinterDef when the dialog is
 * confirmed and are dropped on Esc, while the file is written only if the box was ticked as well.
 */
#include "print/ui/printer_setup.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "print/printer_def.h"
#include "tests/platform/scratch_dir.h"
#include "tv/headless/driver.h"
#include "tv/keys.h"
#include "tv/program.h"

namespace print {
namespace {

using tv::TTestDriver;

// The dialog on a bare application, the definition at its defaults, no DRUCKER.LXM.
struct TSetupRun {
    TSetupRun() {
        // Has to come before the dialog opens, because the previous case left its own values in
        // the global.
        PrinterDef = TPrinterDef();
        driver.Call([this] {
            PrinterSetup();
            ended = true;
        });
    }
    TScratchSettingsHome home;
    bool ended = false;
    // Last member, so that the application is gone before `ended` and the scratch home are
    // destroyed.
    TTestDriver driver{[] {
        tv::TApplication app;
        app.Run();
    }};
};

void Times(TTestDriver& d, int n, uint16_t key) {
    for (int i = 0; i < n; ++i) d.Press(key);
}

struct TKeys {
    const char* what;
    std::function<void(TTestDriver&)> keys;
    std::function<void(const TPrinterDef&)> check;
    bool confirmed;
};

TEST(PrinterSetupTest, KeysOfTheDialog) {
    using tv::kbDown;
    using tv::kbEnter;
    using tv::kbUp;
    const std::vector<TKeys> cases = {
        {"Enter moves on to the init code, where G and the blank are refused and b is taken",
         [](TTestDriver& d) {
             d.Press(kbEnter);
             d.Type("G b1");
             d.Alt('o');
         },
         [](const TPrinterDef& def) {
             EXPECT_EQ(def.InitCode, "b1");
             EXPECT_EQ(def.PrinterName, "24-Nadeldrucker");
         },
         true},
        {"Up in the printer name stays there",
         [](TTestDriver& d) {
             d.Press(kbUp);
             d.Type("Laser");
             d.Alt('o');
         },
         [](const TPrinterDef& def) { EXPECT_EQ(def.PrinterName, "Laser"); }, true},
        {"Down and Up walk the lines",
         [](TTestDriver& d) {
             Times(d, 3, kbDown);
             d.Press(kbUp);
             d.Type("0D");
             d.Alt('o');
         },
         [](const TPrinterDef& def) { EXPECT_EQ(def.PrinterCodes[0], "0D"); }, true},
        {"lines per page A1 become 66",
         [](TTestDriver& d) {
             Times(d, 15, kbEnter);
             d.Type("A1");
             d.Alt('o');
         },
         [](const TPrinterDef& def) { EXPECT_EQ(def.LinesPerPage, "66"); }, true},
        {"lines per page 72 stay",
         [](TTestDriver& d) {
             Times(d, 15, kbDown);
             d.Type("72");
             d.Alt('o');
         },
         [](const TPrinterDef& def) { EXPECT_EQ(def.LinesPerPage, "72"); }, true},
        {"Enter on the OK button confirms",
         [](TTestDriver& d) {
             d.Type("Neu");
             Times(d, 18, kbEnter);
         },
         [](const TPrinterDef& def) { EXPECT_EQ(def.PrinterName, "Neu"); }, true},
        {"Esc after edits leaves the definition as it was",
         [](TTestDriver& d) {
             d.Type("Neu");
             d.Press(kbEnter);
             d.Type("FF");
             d.Press(tv::kbEsc);
         },
         [](const TPrinterDef& def) {
             EXPECT_EQ(def.PrinterName, "24-Nadeldrucker");
             EXPECT_EQ(def.InitCode, "1C40");
         },
         false},
    };
    for (const TKeys& c : cases) {
        SCOPED_TRACE(c.what);
        // A new run per case gives a fresh scratch home too, so a file found below can only come
        // from this case.
        TSetupRun run;
        c.keys(run.driver);
        ASSERT_TRUE(run.ended) << run.driver.Dump();
        c.check(PrinterDef);
        EXPECT_FALSE(Exists(run.home / "DRUCKER.LXM")) << "saved only when ticked";
    }
}

TEST(PrinterSetupTest, DownOnTheCheckBoxStaysThereAndTheTickSavesTheFile) {
    TSetupRun run;
    TTestDriver& d = run.driver;
    d.Type("Matrix");
    Times(d, 16, tv::kbDown);
    // Sixteen Downs reach the box; this seventeenth is the one under test.
    d.Press(tv::kbDown);
    d.Press(tv::CharKeyCode(' '));  // ticks the box, it would press a button
    EXPECT_FALSE(run.ended);
    d.Alt('o');
    ASSERT_TRUE(run.ended) << d.Dump();
    const std::string file = ReadBytes(run.home / "DRUCKER.LXM");
    // The texts are stored with a length byte in front: 6 before "Matrix" at the start, 2 before
    // "66" in the last three bytes, 221 + 3 = 224. The second literal is split because "\x0266"
    // would be read as a single hex escape.
    ASSERT_EQ(file.size(), 224u);
    EXPECT_EQ(file.substr(0, 7), "\x06Matrix");
    EXPECT_EQ(file.substr(221, 3),
              "\x02"
              "66");
}

}  // namespace
}  // namespace print

// The printer configuration as the user sees it.
#include <gtest/gtest.h>

#include <map>

#include "print/printer_def.h"
#include "print/ui/printer_setup.h"
#include "tests/platform/scratch_dir.h"
#include "tests/support/picture.h"
#include "tv/headless/driver.h"
#include "tv/program.h"

namespace print {
namespace {

// Gives each screen attribute a letter, so that colours can be compared as text like the
// characters. The table may hold more than one picture needs: k, D and S do not occur in the map
// below.
const std::map<uint8_t, char> kDialogColours = {{0x71, ':'}, {0x08, 's'}, {0x7F, 'F'}, {0x7A, 'I'}, {0x70, 'w'},
                                                {0x7E, 'k'}, {0x1F, 'L'}, {0x20, 'b'}, {0x2B, 'D'}, {0x2F, 'B'},
                                                {0x2E, 'h'}, {0x30, 'c'}, {0x3E, 'C'}, {0x3F, 'f'}, {0x13, 'S'},
                                                {0x1A, 'A'}, {0x10, 'd'}, {0x07, ' '}};

TEST(PrinterPicturesTest, PrinterConfiguration) {
    // Declared before the driver and so destroyed after it: the application runs with the scratch
    // settings directory from start to end.
    TScratchSettingsHome home;
    // The dialog shows the global definition, which another test may have changed, so the picture
    // needs the defaults. A changed default changes the picture too.
    PrinterDef = TPrinterDef();
    tv::TTestDriver driver{[] {
        tv::TApplication app;
        app.Run();
    }};
    // The dialog is opened in the running application and is still open when the pictures are
    // taken.
    driver.Call([] { PrinterSetup(); });
    auto* d = &driver;
    // The right and lower bounds are exclusive: 70 - 11 = 59 columns and 21 - 1 = 20 rows, the
    // dialog with its shadow and a rim of desktop.
    const tv::TRect r(11, 1, 70, 21);
    // A code field has room for six digits; a longer code ends in an arrow, as 1B4D1B0F does for
    // 20 CPI.
    EXPECT_PICTURE(d->Picture(r), R"(
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
░╔═[■]════════════ Druckerkonfiguration ════════════════╗░░
░║                                                      ║░░
░║   Druckername:  24-Nadeldrucker                      ║░░
░║                                                      ║░░
░║   Initcode:  1C40              Kursiv an:  1B34      ║░░
░║     10 CPI:  121B50           Kursiv aus:  1B35      ║░░
░║     12 CPI:  121B4D    Unterstreichen an:  1B2D01    ║░░
░║     17 CPI:  1B501B►  Unterstreichen aus:  1B2D00    ║░░
░║     20 CPI:  1B4D1B►        Fettdruck an:  1B45      ║░░
░║      6 LPI:  1B32          Fettdruck aus:  1B46      ║░░
░║      8 LPI:  1B30                                    ║░░
░║   Vorschub:  0C         Zeilen pro Seite:  66        ║░░
░║                                                      ║░░
░║           [ ] Druckerkonfiguration speichern         ║░░
░║                                                      ║░░
░║                   Ok    ▄     Abbruch  ▄             ║░░
░║                 ▀▀▀▀▀▀▀▀▀     ▀▀▀▀▀▀▀▀▀▀             ║░░
░╚══════════════════════════════════════════════════════╝░░
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░)");
    // The same rectangle, cell for cell. The run of B marks the printer name as selected in the
    // first field, whose label is F while the other field labels are w. A marks the arrows of the
    // long codes, and s the shadow, two columns wide and one row high.
    EXPECT_PICTURE(d->ColourMap(r, kDialogColours), R"(
:::::::::::::::::::::::::::::::::::::::::::::::::::::::::::
:FFFIFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF::
:FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss
:FFFFFFFFFFFFFFFFFLBBBBBBBBBBBBBBBLLLLLLLLLLLLLLLLFFFFFFFss
:FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss
:FFFwwwwwwwwwwFLLLLLLLLFwwwwwwwwwwwwwwwwwwwwFLLLLLLLLFFFFss
:FFFwwwwwwwwwwFLLLLLLLLFwwwwwwwwwwwwwwwwwwwwFLLLLLLLLFFFFss
:FFFwwwwwwwwwwFLLLLLLLLFwwwwwwwwwwwwwwwwwwwwFLLLLLLLLFFFFss
:FFFwwwwwwwwwwFLLLLLLLAFwwwwwwwwwwwwwwwwwwwwFLLLLLLLLFFFFss
:FFFwwwwwwwwwwFLLLLLLLAFwwwwwwwwwwwwwwwwwwwwFLLLLLLLLFFFFss
:FFFwwwwwwwwwwFLLLLLLLLFwwwwwwwwwwwwwwwwwwwwFLLLLLLLLFFFFss
:FFFwwwwwwwwwwFLLLLLLLLFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss
:FFFwwwwwwwwwwFLLLLLLLLFwwwwwwwwwwwwwwwwwwwwFLLLLFFFFFFFFss
:FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss
:FFFFFFFFFFFcccccccccccccccccccccccccccCcccccccFFFFFFFFFFss
:FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss
:FFFFFFFFFFFFFFFFFbbbhbbbbbwFFFFbbbbbbbbbbwFFFFFFFFFFFFFFss
:FFFFFFFFFFFFFFFFFwwwwwwwwwwFFFFwwwwwwwwwwwFFFFFFFFFFFFFFss
:FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss
:::ssssssssssssssssssssssssssssssssssssssssssssssssssssssss)");
}

}  // namespace
}  // namespace print

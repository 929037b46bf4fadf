/*
 * Runs a dialog holding one static text and reads the drawn cells back from the screen, to check
 * centring, forced breaks, word wrapping, the splitting of an overlong word and clipping at the
 * view's height.
 */
#include "tv/controls/statictext.h"

#include <gtest/gtest.h>

#include "tests/tv/controls/dialog_run.h"
#include "tv/cp437.h"

namespace tv {
namespace {

TEST(StaticTextTest, CentresBreaksAndWrapsLines) {
    TDialogRun run([] {
        auto d = std::make_unique<TDialog>(TRect(0, 0, 40, 12), ""_cp);
        d->Insert(
            std::make_unique<TStaticText>(TRect(2, 2, 22, 8), Centred("Mitte"_cp) + "\rLinks\r"_cp +
                                                                  Centred("ein zentrierter Absatz der umbricht"_cp) +
                                                                  "\rEinWortLängerAlsZwanzigZeichen\rWeg"_cp));
        return d;
    });
    TTestDriver& d = run.driver;
    // The text's top left cell is screen column 2, row 3; it is 20 wide and 6 high.
    EXPECT_EQ(d.Text(2, 3, 20), "       Mitte        ") << d.Dump();
    EXPECT_EQ(d.Text(2, 4, 20), "Links               ");
    // 15 of 20 cells are used; of the 5 spare ones 2 go left, since halving rounds down.
    EXPECT_EQ(d.Text(2, 5, 20), "  ein zentrierter   ");
    EXPECT_EQ(d.Text(2, 6, 20), "Absatz der umbricht ");
    EXPECT_EQ(d.Text(2, 7, 20), "EinWortLängerAlsZwan");
    EXPECT_EQ(d.Text(2, 8, 20), "zigZeichen          ");
    // "Weg" would be the seventh line of a six-row view, so it is dropped.
    EXPECT_EQ(d.Row(9).find("Weg"), std::string::npos);
    EXPECT_EQ(d.Attr(9, 3), 0x70);
}

}  // namespace
}  // namespace tv

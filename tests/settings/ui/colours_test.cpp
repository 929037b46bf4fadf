// The colour schemes on the screen: the start-up choice, the dialog "Farbpalette", the
// screen's own colours and their reset, and the attributes each palette gives a dialog.
#include <gtest/gtest.h>

#include "program.h"
#include "settings/palette.h"
#include "settings/profile.h"
#include "tv/keys.h"

namespace {

using tv::TVideoKind;

constexpr uint8_t kCassisPattern = 0xCE;  // "╬"
constexpr uint8_t kShade = 0xB0;          // "░"

class ColourScreen : public TSettingsScreenTest {
protected:
    // Chooses a scheme in the dialog by its hot letter and confirms it.
    void Choose(char hotLetter) {
        d_->Press(tv::kbAltI);
        ASSERT_TRUE(ScreenHas("Farbpalette")) << d_->Dump();
        d_->Press(tv::CharKeyCode(static_cast<uint8_t>(hotLetter)));
        d_->Press(tv::kbEnter);
    }
    // The last colour call: the 16 colours shown, or empty after the terminal's own came back.
    std::vector<std::array<uint8_t, 3>> ShownColours() {
        const auto calls = Backend().ColourCalls();
        if (calls.empty() || calls.back().reset) return {};
        return {calls.back().rgb.begin(), calls.back().rgb.end()};
    }
    static std::vector<std::array<uint8_t, 3>> Colours(uint16_t scheme) {
        const auto& table = settings::SchemeColours(scheme);
        std::vector<std::array<uint8_t, 3>> rgb;
        for (const auto& c : table) rgb.push_back({c[0], c[1], c[2]});
        return rgb;
    }
};

TEST_F(ColourScreen, FirstStartOnAnRgbTerminalShowsCassis) {
    Start(TVideoKind::Colour, true);
    EXPECT_EQ(DesktopChar(), kCassisPattern);
    EXPECT_EQ(DesktopAttr(), 0x10);  // the RGB schemes' palette: the desktop in colour 1
    EXPECT_EQ(ShownColours(), Colours(settings::psCassis));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "PROFIL.LXM"));
}

TEST_F(ColourScreen, FirstStartWithoutRgbColours) {
    const struct {
        TVideoKind kind;
        uint8_t desktopAttr;
        const char* scheme;
    } cases[] = {{TVideoKind::Colour, 0x71, "(•) Standard"},
                 {TVideoKind::Monochrome, 0x70, "(•) Monochrom"},
                 {TVideoKind::BlackWhite, 0x70, "(•) S/W"}};
    for (const auto& c : cases) {
        Start(c.kind, false);
        EXPECT_EQ(DesktopChar(), kShade);
        EXPECT_EQ(DesktopAttr(), c.desktopAttr);
        EXPECT_TRUE(Backend().ColourCalls().empty());
        d_->Press(tv::kbAltI);
        EXPECT_TRUE(ScreenHas(c.scheme)) << d_->Dump();
    }
}

TEST_F(ColourScreen, StoredSchemeIsShownAndFallsBackWithoutRgb) {
    WriteProfile(settings::psPastell);
    Start(TVideoKind::Colour, true);
    EXPECT_EQ(DesktopChar(), kShade);
    EXPECT_EQ(DesktopAttr(), 0x10);
    EXPECT_EQ(ShownColours(), Colours(settings::psPastell));

    Start(TVideoKind::Colour, false);
    EXPECT_EQ(DesktopAttr(), 0x71);
    EXPECT_TRUE(Backend().ColourCalls().empty());
    d_->Press(tv::kbAltI);
    EXPECT_NE(d_->Row(6).find("(•) Standard"), std::string::npos) << d_->Dump();
}

TEST_F(ColourScreen, AquaThenStandardBringsTheTerminalsColoursBack) {
    Start(TVideoKind::Colour, true);
    Choose('a');
    EXPECT_EQ(ShownColours(), Colours(settings::psAqua));
    EXPECT_EQ(DesktopChar(), kShade);
    EXPECT_EQ(DesktopAttr(), 0x10);

    Choose('s');
    EXPECT_TRUE(Backend().ColourCalls().back().reset);
    EXPECT_EQ(DesktopChar(), kShade);
    EXPECT_EQ(DesktopAttr(), 0x71);

    Choose('c');
    EXPECT_EQ(DesktopChar(), kCassisPattern);
    EXPECT_EQ(ShownColours(), Colours(settings::psCassis));
}

TEST_F(ColourScreen, BlackAndWhiteMarksTheSelection) {
    Start(TVideoKind::BlackWhite, false);
    const uint8_t fileStatus = d_->Attr(3, 22);

    Start(TVideoKind::Colour, false);
    ASSERT_NE(d_->Attr(3, 22), fileStatus);
    Choose('w');
    EXPECT_EQ(DesktopAttr(), 0x70);
    // Every view is drawn anew, also the file status window the dialog did not cover.
    EXPECT_EQ(d_->Attr(3, 22), fileStatus);
    d_->Press(tv::kbAltI);
    EXPECT_NE(d_->Row(12).find("»(•) S/W"), std::string::npos) << d_->Dump();
    d_->Press(tv::CharKeyCode('m'));
    d_->Press(tv::kbEnter);
    d_->Press(tv::kbAltI);
    EXPECT_EQ(d_->Row(11).find("»"), std::string::npos) << d_->Dump();
    EXPECT_NE(d_->Row(11).find("(•) Monochrom"), std::string::npos) << d_->Dump();
}

TEST_F(ColourScreen, RgbSchemeRefusedWithoutRgbColours) {
    Start(TVideoKind::Colour, false);
    Choose('f');
    ASSERT_TRUE(ScreenHas("Für diese Farbpalette benötigen")) << d_->Dump();
    EXPECT_TRUE(ScreenHas("Sie eine VGA-Grafikkarte."));
    d_->Press(tv::kbEnter);
    EXPECT_EQ(DesktopAttr(), 0x71);
    EXPECT_TRUE(Backend().ColourCalls().empty());
    d_->Press(tv::kbAltI);
    EXPECT_NE(d_->Row(6).find("(•) Standard"), std::string::npos) << d_->Dump();
    d_->Press(tv::kbEsc);
    Choose('c');  // a cancelled dialog changes nothing either
    d_->Press(tv::kbEnter);
    d_->Press(tv::kbAltI);
    d_->Press(tv::CharKeyCode('p'));
    d_->Press(tv::kbEsc);
    EXPECT_EQ(DesktopAttr(), 0x71);
}

// The dialog in each application palette: frame, cluster items and their hot letters, the
// default and the normal button with hot letter and shadow take the palette's bytes.
TEST_F(ColourScreen, DialogAttributesAreThePalettesBytes) {
    struct TCase {
        TVideoKind kind;
        uint8_t frame, itemNormal, itemFocused, itemHot, buttonNormal, buttonDefault, buttonHot, shadow;
    };
    // Entries 33, 47, 48, 49, 41, 42, 45 and 46 of palettes 0, 2 and 3.
    const TCase cases[] = {
        {TVideoKind::Colour, 0x7F, 0x30, 0x3F, 0x3E, 0x20, 0x2B, 0x2E, 0x70},
        {TVideoKind::Monochrome, 0x7F, 0x07, 0x0F, 0x0F, 0x07, 0x0F, 0x0F, 0x78},
        {TVideoKind::BlackWhite, 0x70, 0x07, 0x0F, 0x0F, 0x07, 0x07, 0x0F, 0x70},
    };
    for (const TCase& c : cases) {
        Start(c.kind, false);
        d_->Press(tv::kbAltI);
        d_->Press(tv::CharKeyCode('c'));  // the focus on "Cassis"
        ASSERT_NE(d_->Row(7).find("(•) Cassis"), std::string::npos) << d_->Dump();
        EXPECT_EQ(d_->Attr(25, 4), c.frame);
        EXPECT_EQ(d_->Attr(39, 6), c.itemNormal);   // "t" of "Standard"
        EXPECT_EQ(d_->Attr(38, 6), c.itemHot);      // "S"
        EXPECT_EQ(d_->Attr(39, 7), c.itemFocused);  // "a" of "Cassis"
        EXPECT_EQ(d_->Attr(33, 7), c.itemFocused);
        EXPECT_EQ(d_->Attr(33, 14), c.buttonDefault);  // "Ok"
        EXPECT_EQ(d_->Attr(32, 14), c.buttonHot);      // its "O"
        EXPECT_EQ(d_->Attr(38, 14), c.shadow);
        EXPECT_EQ(d_->Attr(42, 14), c.buttonNormal);  // "Abbruch"
    }
}

TEST_F(ColourScreen, LeavingTheProgramGivesTheTerminalItsColoursBack) {
    Start(TVideoKind::Colour, true);
    Choose('a');
    d_->Press(tv::kbAltX);
    d_->Press(tv::CharKeyCode('j'));
    EXPECT_TRUE(d_->Finished());
    EXPECT_TRUE(Backend().ColourCalls().back().reset);
}

}  // namespace

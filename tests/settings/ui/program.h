#pragma once

// Lexomat on the headless screen for the settings' screen tests: a terminal of a chosen
// kind, the settings and data in a fresh directory, the program on its desktop.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "tv/backend.h"
#include "tv/headless/backend.h"
#include "tv/headless/driver.h"

class TSettingsScreenTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the program on a terminal of that kind and closes the about box and the start menu.
    void Start(tv::TVideoKind kind = tv::TVideoKind::Colour, bool rgbColours = true);
    // A PROFIL.LXM of the defaults with that palette and data path (the directory when empty).
    void WriteProfile(uint16_t paletteNo, const std::string& dataPath = "");

    tv::THeadlessBackend& Backend() const { return static_cast<tv::THeadlessBackend&>(tv::Backend()); }
    bool ScreenHas(const std::string& text) const;
    // The desktop cell below the menu bar in the middle of the screen's left half.
    uint8_t DesktopChar() const { return d_->Char(2, 20); }
    uint8_t DesktopAttr() const { return d_->Attr(2, 20); }

    std::filesystem::path dir_;
    std::unique_ptr<tv::TTestDriver> d_;

private:
    std::filesystem::path oldCwd_;
};

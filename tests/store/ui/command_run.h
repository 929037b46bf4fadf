#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "settings/profile.h"
#include "store/file_set.h"
#include "tests/platform/scratch_dir.h"
#include "tv/headless/driver.h"
#include "tv/program.h"

// A file command on a bare application with the data path in a scratch directory, where
// the open file TEST (3 records of term length 5, "Englisch") lies.
class CommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        store::State = store::TStoreState();
        store::State.DataPath = dir.Path();
        settings::State.SoundOn = false;
        settings::State.Profile.MotherTongue = "Deutsch";
        WriteSet(dir.Path(), "TEST", 3);
        store::State.CurrentFile = {3, "Englisch", 5, "TEST"};
    }
    void TearDown() override { store::State = store::TStoreState(); }

    static void WriteSet(const std::string& in, const std::string& name, int count,
                         const std::string& language = "Englisch", int termLength = 5) {
        WriteBytes(in + name + ".INF",
                   std::to_string(count) + "\r\n" + language + "\r\n" + std::to_string(termLength) + "\r\n");
        WriteBytes(in + name + ".DAT", std::string(static_cast<size_t>(count * termLength * 2), 'x'));
    }

    // Runs the command; ended turns true when it returns.
    void Run(std::function<void()> command) {
        driver.Call([this, command] {
            command();
            ended = true;
        });
    }

    bool ScreenHas(const std::string& utf8) const {
        for (int y = 0; y < 25; ++y)
            if (driver.Row(y).find(utf8) != std::string::npos) return true;
        return false;
    }

    TScratchDir dir;
    bool ended = false;
    tv::TTestDriver driver{[] {
        tv::TApplication app;
        app.Run();
    }};
};

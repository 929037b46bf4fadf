#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "tv/dialog.h"
#include "tv/headless/driver.h"
#include "tv/program.h"

namespace tv {

// An application on the headless back end running one dialog modally on the desktop.
// The dialog is built on the program's thread; result and ended tell how it closed.
struct TDialogRun {
    explicit TDialogRun(std::function<std::unique_ptr<TDialog>()> build) {
        driver.Call([this, build] {
            dialog = build();
            result = TProgram::deskTop->ExecView(dialog.get());
            ended = true;
        });
    }

    std::unique_ptr<TDialog> dialog;  // outlives the program's thread
    uint16_t result = 0;
    bool ended = false;
    TTestDriver driver{[] {
        TApplication app;
        app.Run();
    }};
};

}  // namespace tv

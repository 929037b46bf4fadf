#pragma once

#include <string>
#include <vector>

#include "tv/program.h"

namespace app {

class TClockView;

// The application: builds the screen, dispatches every menu command to its feature after
// the checks the feature needs, and ends the program after the quit question.
class TTrainerApp : public tv::TApplication {
public:
    // args: the command-line parameters after the program name.
    explicit TTrainerApp(const std::vector<std::string>& args);
    // A position list still open (the program ended during a query, multiple choice or with
    // an editor hit list) is erased.
    ~TTrainerApp() override;

    void GetEvent(tv::TEvent& event) override;
    void HandleEvent(tv::TEvent& event) override;
    void Idle() override;

private:
    void SwitchMenuBar(uint16_t command);

    TClockView* clock_ = nullptr;
};

}  // namespace app

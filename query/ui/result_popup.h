#pragma once

#include <memory>
#include <string_view>

#include "tv/controls/statictext.h"
#include "tv/dialog.h"

// The popups that tell the learner how an answer was judged. Outside the quick query they
// close by themselves after their delay; in the quick query the learner judges himself.
namespace query {

// What a result popup shows.
enum class TResultMode { Right = 1, Wrong = 2, Solution = 3, PartlyRight = 4, RightWithSolution = 5 };

// A static text in the colour that sets a term or a solution apart ("/E" chooses another).
//
// Palette (into the dialog's): 1 label selected 8, or label shortcut 9 with "/E".
class THighlightedText : public tv::TStaticText {
public:
    using tv::TStaticText::TStaticText;
    tv::TPalette GetPalette() const override;
};

// On screen::cmNoticeStart it waits its delay (the alarm first after a wrong answer), drops the
// keys typed meanwhile and ends with cmOK. The quick query's buttons end it too and say
// whether the learner knew the answer.
class TResultPopup : public tv::TDialog {
public:
    TResultPopup(const tv::TRect& bounds, bool choiceMode);
    void HandleEvent(tv::TEvent& event) override;

    bool selfRight = false;

private:
    void WaitDelay();

    const bool choiceMode_;
};

// The popup of a mode for the current question, sized and laid out for the quick query
// (with its two buttons) or not.
std::unique_ptr<TResultPopup> MakeResultPopup(TResultMode mode, bool quick);
// The small popup of multiple choice: "RICHTIG" or "FALSCH" beside the choices.
std::unique_ptr<TResultPopup> MakeChoicePopup(bool right);
// Runs a popup that closes by itself; returns once it has.
void RunTimedPopup(std::unique_ptr<TResultPopup> popup);
// Lets ms pass with the screen as it is; what is typed meanwhile is dropped.
void Linger(int ms);

}  // namespace query

#pragma once

#include <string>

#include "query/ui/answer_line.h"
#include "query/ui/question_window.h"
#include "tv/controls/button.h"

// The window of a running standard or quick query.
namespace query {

// The modeless window of the standard and the quick query: the question, the answer line
// (or the "Lösung" button) and the command buttons. Its handlers say what follows as a
// step; Apply carries it out.
class TQueryWindow : public TQuestionWindow {
public:
    enum class TStep { Stay, Redraw, NextQuestion, EndRun };

    TQueryWindow(const tv::TRect& bounds, bool quick, int termLength);
    // The program may end while the run lasts (the quit question): the run's files and its
    // stack go with the window.
    ~TQueryWindow() override;

protected:
    void HandleRunEvent(tv::TEvent& event) override;
    void EndDamagedRun() override;

public:
    // The learner pressed Enter on this answer.
    TStep Answer(const std::string& text);
    void Apply(TStep step);
    // The correction command: the record edit dialog for the question asked before.
    void CorrectPreviousRecord();

    const bool quick;
    TAnswerLine* answerLine = nullptr;
    tv::TButton* solutionButton = nullptr;  // quick query only

private:
    TStep HandleCommand(uint16_t command);
    TStep HandleKey(uint16_t keyCode);
    TStep ChangeOptions();
    void RecallLastAnswer();
    void FocusInput();
};

}  // namespace query

#pragma once

#include <string>

#include "query/ui/query_run.h"
#include "tv/controls/button.h"
#include "tv/controls/inputline.h"
#include "tv/dialog.h"

// The windows of a running standard or quick query, and what the multiple-choice window
// shares with them.
namespace query {

// The line the answer is typed into: Enter hands the text to the query window and empties
// the line; every other key edits as usual.
class TAnswerLine : public tv::TInputLine {
public:
    using tv::TInputLine::TInputLine;
    void HandleEvent(tv::TEvent& event) override;
};

// The bar of the quote, the question number and the terms left in the stack, as they stood
// when the run last finished a question: a result popup still open shows the counts before
// its answer, however often the screen beneath it is drawn.
//
// Palette: none of its own (the progress window's colours 1, 13 and 14).
class TQueryProgressView : public tv::TView {
public:
    explicit TQueryProgressView(const tv::TRect& bounds);
    void Draw() override;
    // Takes the run's counts and shows them.
    void Refresh();

private:
    void TakeCounts();

    uint16_t asked_ = 0;
    uint32_t left_ = 0;
    double quote_ = 0;
};

// A window that shows the current question above its own controls (the standard, quick and
// multiple-choice query).
class TQuestionWindow : public tv::TDialog {
public:
    using tv::TDialog::TDialog;
    void Draw() override;
    // The run's events; a set damaged since it was opened ends the run with the notice.
    void HandleEvent(tv::TEvent& event) final;
    // The frame repaints the whole window when it turns active or passive and when a drag
    // starts or ends: the question is drawn again with it.
    void SetState(uint16_t aState, bool enable) override;

protected:
    virtual void HandleRunEvent(tv::TEvent& event) { tv::TDialog::HandleEvent(event); }
    virtual void EndDamagedRun() = 0;
};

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

// What the query windows share while a run lasts.
struct TRunViews {
    TQueryWindow* window = nullptr;  // the standard or quick query window
    tv::TDialog* progressWindow = nullptr;
    TQueryProgressView* progress = nullptr;
    tv::TDialog* contextWindow = nullptr;  // the permanent context window
    TRecordEditor editRecord = nullptr;
    // The learner answered "Nein" to going on: the end question comes once the answer is
    // handled, after any message still due for it.
    bool endRequested = false;
};

extern TRunViews Views;

bool QuickMode();
bool ChoiceMode();

// The run set-up: the disk check, the stack, the counters, the open files. False when the
// disk is too full (the notice was shown).
bool StartRun();
// The next question with its permanent context window.
void LoadNextQuestion();
// Counts the known term out of the stack; asks whether to go on once every term is known
// ("Nein" sets endRequested). windowWidth places the question.
void RemoveKnownAsking(int windowWidth);
// Posts cmQueryEnd when the learner asked to stop.
void PostRequestedEnd();
// "Möchten Sie wirklich aufhören?" with the warning sound; true for "Ja".
bool ConfirmQueryEnd();
// How a run ends: the learner stopped it, or its set turned out damaged (the damaged-file
// notice instead of the result and the offer to save).
enum class TRunEnd { Stopped, Damaged };
// Closes the run: the windows, the result message, the offer to save the learning state,
// the files and the stack; the main menu bar comes back.
void EndRun(TRunEnd how = TRunEnd::Stopped);

}  // namespace query

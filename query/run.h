#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "query/answer.h"
#include "store/open_set.h"

// A query run over the open vocabulary file: the stack of terms not yet known (the
// position list NAME.$$$, its first N - K entries), the current question, the attempts and
// the score. The windows that show it live in the query's UI library.
namespace query {

// The direction the learner chose: the first half asked, the second, or each question anew.
enum : uint8_t { kAskFirstHalf = 1, kAskSecondHalf = 2, kAskMixed = 3 };

// A card of the learning schedule: a record asked in one direction.
struct TCard {
    uint32_t Record = 0;
    uint8_t Direction = kAskFirstHalf;
    bool operator==(const TCard&) const = default;
};

struct TRunState {
    // No run is active.
    bool RunIdle = true;
    // The learner's choice (kAsk...); 0 until the first; kept for the program's lifetime.
    uint8_t QueryDirection = 0;
    // The current question's direction: 1 = first half asked, 2 = second half.
    uint8_t AskDirection = kAskFirstHalf;
    std::string AnswerLanguage;
    std::string QuestionTerm;
    std::string Solution;
    std::string ContextText;  // the current record's context line, empty when it has none
    uint32_t StackPos = 0;    // 1-based place of the current question in the stack
    int32_t CurrentRecord = 0;
    int32_t PreviousRecord = 0;  // the question asked before; 0 when there is none
    uint16_t KnownCount = 0;     // K: terms answered right in this run
    uint16_t AskedCount = 0;     // questions finished
    double Score = 0;
    double Quote = 50;         // percent
    uint8_t AttemptsUsed = 0;  // failed attempts on the current question
    uint8_t MaxAttempts = 3;
    bool WrongFlag = false;        // a wrong answer; cleared when the next result popup closes
    bool PartlyRightSeen = false;  // an answer to the current question was partly right
    // A run of the learning schedule asks its cards in order instead of drawing from the
    // stack: the current card first; one not answered right goes to the back.
    bool Scheduled = false;
    std::deque<TCard> Cards;
    // The last evaluation: partly right, extra parts, the answer for recall.
    TAnswerMatch Match;
    // The open file's set, open for reading and writing while the run lasts.
    std::unique_ptr<store::TOpenSet> Files;
};

extern TRunState Run;

// N: the terms of the open file.
uint16_t TermCount();
// The questions still to ask: the active stack, or the cards left of a scheduled run.
uint32_t QuestionsLeft();
// The free space of the data path suffices for the stack (refreshed first).
bool StackFits();
// Writes the stack 1..N, clears the counters and opens the set.
void BeginRun();
// Closes the set and erases the stack.
void CloseRun();

// The allowed attempts of the current options.
uint8_t OptionsMaxAttempts();

// Draws a question from the active stack (a scheduled run: takes its next card) and loads
// it (record, context line, direction).
void NextQuestion();
// The direction of the next question: the chosen one, or a random one for "mixed".
uint8_t DrawDirection();
// The language the answer is expected in for a direction.
std::string AnswerLanguageFor(uint8_t direction);
// "Deutsch - Englisch" for the first half asked, "Englisch - Deutsch" for the second: the
// mother tongue and the open file's language in the direction's order.
std::string DirectionName(uint8_t direction);

// Counts a finished question and credits it: 1 for a first-try answer, 1/6 less for each
// failed attempt before a right one, 0 when it was not answered right.
void CreditQuestion(bool answeredRight);
// Moves the current (just known) term behind the active stack. True when every term is
// known: the whole file is the stack again. A scheduled run has no stack to keep.
bool RemoveKnown();
// A scheduled run's current card is done: it leaves the run when it was answered right,
// else it comes again after the others.
void SettleCard(bool answeredRight);

// The time loop of the settings in whole milliseconds, within its 0.0 to 9.9 seconds.
int TimeLoopMs();
// How long a result popup stays (ms) in the current state.
int ResultDelayMs(bool choiceMode);

}  // namespace query

/*
 * Runs the state of a query from its first question to its last. BeginRun fills the position list,
 * NextQuestion loads a question into Run, CreditQuestion scores it, and RemoveKnown or SettleCard
 * decides whether it comes back. The first TermCount - KnownCount list entries are the active
 * stack; a scheduled run works through Cards instead.
 */
#include "query/run.h"

#include <algorithm>

#include "platform/random.h"
#include "platform/strings.h"
#include "query/options.h"
#include "settings/profile.h"
#include "store/file_set.h"
#include "store/open_set.h"
#include "store/records.h"

namespace query {

TRunState Run;

namespace {

constexpr int64_t kStackReserve = 513;
constexpr uint32_t kStackEntrySize = 4;
constexpr size_t kMaxLanguageName = 20;
constexpr int kShortDelayMs = 500;
constexpr double kAttemptPenalty = 1.0 / 6.0;

uint32_t ActiveStackSize() { return TermCount() - Run.KnownCount; }

}  // namespace

uint16_t TermCount() { return store::State.CurrentFile.RecordCount; }

uint32_t QuestionsLeft() { return Run.Scheduled ? static_cast<uint32_t>(Run.Cards.size()) : ActiveStackSize(); }

// With 100 terms the list takes 400 bytes, so 913 must be free.
bool StackFits() {
    store::RefreshDiskFree();
    return int64_t{TermCount()} * kStackEntrySize + kStackReserve <= store::State.DiskFreeBytes;
}

// Starts with position i holding record i. Scheduled and Cards are left alone here; CloseRun
// resets them.
void BeginRun() {
    store::CreatePositionList();
    for (uint32_t i = 1; i <= TermCount(); ++i) store::WritePosition(i, static_cast<int32_t>(i));
    Run.WrongFlag = Run.PartlyRightSeen = false;
    Run.Match = {};
    Run.CurrentRecord = Run.PreviousRecord = 0;
    Run.AttemptsUsed = 0;
    Run.AskedCount = 0;
    Run.Score = 0;
    Run.Quote = 50;
    Run.KnownCount = 0;
    Run.Files = std::make_unique<store::TOpenSet>();
}

void CloseRun() {
    if (Run.Files) Run.Files->Close();
    Run.Files.reset();
    store::DropPositionList();
    Run.Scheduled = false;
    Run.Cards.clear();
}

uint8_t OptionsMaxAttempts() { return static_cast<uint8_t>(Options.AttemptChoice + 1); }

uint8_t DrawDirection() {
    if (Run.QueryDirection == kAskFirstHalf || Run.QueryDirection == kAskSecondHalf) return Run.QueryDirection;
    // Any value other than the two fixed directions, including the initial 0, is drawn at random.
    return static_cast<uint8_t>(platform::Random(2) + 1);
}

std::string AnswerLanguageFor(uint8_t direction) {
    const std::string& language =
        direction == kAskFirstHalf ? store::State.CurrentFile.LanguageName : settings::State.Profile.MotherTongue;
    return language.substr(0, kMaxLanguageName);
}

std::string DirectionName(uint8_t direction) {
    const std::string& mother = settings::State.Profile.MotherTongue;
    const std::string& language = store::State.CurrentFile.LanguageName;
    return direction == kAskFirstHalf ? mother + " - " + language : language + " - " + mother;
}

void NextQuestion() {
    Run.PreviousRecord = Run.CurrentRecord;
    if (Run.Scheduled) {
        // The card stays at the front until SettleCard takes it off, so Cards must not be empty
        // here.
        Run.CurrentRecord = static_cast<int32_t>(Run.Cards.front().Record);
        Run.AskDirection = Run.Cards.front().Direction;
    } else {
        Run.StackPos = platform::Random(ActiveStackSize()) + 1;
        Run.AskDirection = DrawDirection();
        Run.CurrentRecord = store::ReadPosition(Run.StackPos);
    }
    Run.AnswerLanguage = AnswerLanguageFor(Run.AskDirection);
    store::ReadRecord(Run.CurrentRecord);
    Run.ContextText = store::ReadContextLine(Run.CurrentRecord);
    const bool firstAsked = Run.AskDirection == kAskFirstHalf;
    Run.QuestionTerm = firstAsked ? store::State.FirstTerm : store::State.SecondTerm;
    Run.Solution = firstAsked ? store::State.SecondTerm : store::State.FirstTerm;
}

// A first-try answer followed by one right after two failures scores 1 + 4/6, about 1.67, and over
// two questions the quote is about 83.3. Counting first makes the first question divide by 1.
void CreditQuestion(bool answeredRight) {
    ++Run.AskedCount;
    if (answeredRight) Run.Score += std::max(0.0, 1.0 - Run.AttemptsUsed * kAttemptPenalty);
    Run.Quote = 100.0 / Run.AskedCount * Run.Score;
}

bool RemoveKnown() {
    if (Run.Scheduled) return false;
    if (Run.KnownCount >= TermCount()) {
        Run.KnownCount = 0;
        return true;
    }
    // KnownCount must already include the current term. With 10 terms and KnownCount just raised
    // to 3, the active stack is 1 to 7 and place 8 has been freed: a term at place 4 swaps with
    // the one at 8, while a term already at 8 stays.
    const uint32_t behind = ActiveStackSize() + 1;
    if (Run.StackPos < behind) {
        const int32_t moved = store::ReadPosition(Run.StackPos);
        store::WritePosition(Run.StackPos, store::ReadPosition(behind));
        store::WritePosition(behind, moved);
    }
    return false;
}

void SettleCard(bool answeredRight) {
    const TCard card = Run.Cards.front();
    Run.Cards.pop_front();
    if (!answeredRight) Run.Cards.push_back(card);
}

int TimeLoopMs() {
    // The tolerance keeps a tenth of a second from truncating to one millisecond less.
    return static_cast<int>(std::clamp(settings::State.TimeLoop, 0.0, settings::kMaxTimeLoop) * 1000 + 1e-6);
}

int ResultDelayMs(bool choiceMode) {
    if (choiceMode) return kShortDelayMs;
    // The longer delay applies when there is more to read: the solution after a right answer, the
    // last attempt used up, extra parts or a partly right answer.
    const bool lingers = (!Run.WrongFlag && (Options.ShowFlags & qsSolution)) || Run.AttemptsUsed >= Run.MaxAttempts ||
                         !Run.Match.extraParts.empty() || Run.Match.partlyRight;
    return lingers ? TimeLoopMs() : kShortDelayMs;
}

}  // namespace query

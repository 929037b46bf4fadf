/*
 * Builds a multiple-choice question. One position comes from the active stack, the rest from the
 * whole stack; then the four records are read in turn through the shared record state, and their
 * texts end up in Choices and Run.
 */
#include "query/choices.h"

#include <algorithm>

#include "platform/random.h"
#include "query/run.h"
#include "store/file_set.h"
#include "store/records.h"

namespace query {

TChoiceState Choices;

namespace {

// Redraws until the position differs from the first taken entries, so filling four choices needs
// at least four terms.
uint32_t DrawOtherPosition(const std::array<uint32_t, kChoiceCount>& pos, size_t taken) {
    for (;;) {
        const uint32_t p = platform::Random(TermCount()) + 1;
        if (std::find(pos.begin(), pos.begin() + static_cast<long>(taken), p) == pos.begin() + static_cast<long>(taken))
            return p;
    }
}

}  // namespace

void ChooseChoices() {
    Run.AskDirection = DrawDirection();
    Choices.RightSlot = platform::Random(kChoiceCount) + 1;
    std::array<uint32_t, kChoiceCount> pos{};
    pos[0] = platform::Random(TermCount() - Run.KnownCount) + 1;
    for (size_t j = 1; j < kChoiceCount; ++j) pos[j] = DrawOtherPosition(pos, j);
    // Swapping only after all draws keeps the active-stack position at index 0 while the others
    // are compared with it.
    std::swap(pos[0], pos[Choices.RightSlot - 1]);
    Run.StackPos = pos[Choices.RightSlot - 1];
    Run.AnswerLanguage = AnswerLanguageFor(Run.AskDirection);
    const bool firstAsked = Run.AskDirection == kAskFirstHalf;
    for (size_t p = 0; p < kChoiceCount; ++p) {
        store::ReadRecord(store::ReadPosition(pos[p]));
        const std::string& answerSide = firstAsked ? store::State.SecondTerm : store::State.FirstTerm;
        Choices.Texts[p] = answerSide.substr(0, kMaxChoiceText);
        // The question must be copied now, as the next ReadRecord replaces both terms.
        if (p == Choices.RightSlot - 1)
            Run.QuestionTerm = firstAsked ? store::State.FirstTerm : store::State.SecondTerm;
    }
}

}  // namespace query

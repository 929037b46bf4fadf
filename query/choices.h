#pragma once

#include <array>
#include <cstdint>
#include <string>

// Multiple choice: the question with four answers, one of them right.
namespace query {

inline constexpr size_t kChoiceCount = 4;
inline constexpr size_t kMaxChoiceText = 100;

struct TChoiceState {
    std::array<std::string, kChoiceCount> Texts;  // the answer sides of the four choices
    uint32_t RightSlot = 1;                       // 1..4
    bool ShowRight = false;                       // the right choice is highlighted
};

extern TChoiceState Choices;

// Chooses the question from the active stack and three other records of the whole stack
// as the wrong choices, and puts the right one at a random slot.
void ChooseChoices();

}  // namespace query

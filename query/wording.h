#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// How a question is put on the screen: "Was heißt Haus auf Englisch?" on one line, or the
// heading above the term when they do not fit together; technical terms ("Fachausdruck",
// "Fachbegriff") have their own wording.
namespace query {

struct TQuestionPiece {
    int x = 0;
    int y = 0;
    std::string text;
    bool term = false;  // the asked term (its own colour), else the wording

    bool operator==(const TQuestionPiece&) const = default;
};

// The pieces of a question in a window of the given width.
std::vector<TQuestionPiece> LayoutQuestion(int width, std::string_view term, std::string_view answerLanguage,
                                           std::string_view fileLanguage);

// A text broken into two lines of at most limit characters: at the last blank at or before
// position limit (1-based, not before position 4) when the rest fits, else hard after limit.
std::pair<std::string, std::string> BreakInTwo(std::string_view text, size_t limit);

}  // namespace query

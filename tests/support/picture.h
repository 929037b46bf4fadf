#pragma once

// Screen tests compare what a TTestDriver shows with pictures written in the test:
//
//     EXPECT_PICTURE(d.Picture({7, 7, 73, 14}), R"(
//     ╔═[■]═════ Bestätigung ═════╗
//     ...)");
//
// The line break right after R"( is dropped, so the picture starts on its own line. Blanks
// at the end of a line do not count (editors drop them). A mismatch prints both pictures,
// the differing rows marked.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace pictures {

inline std::string Lines(std::string_view picture) {
    if (!picture.empty() && picture.front() == '\n') picture.remove_prefix(1);
    return std::string(picture);
}

inline std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

inline std::vector<std::string> TrimmedLines(const std::string& text) {
    std::vector<std::string> lines = SplitLines(text);
    for (std::string& line : lines) line.erase(line.find_last_not_of(' ') + 1);
    return lines;
}

inline ::testing::AssertionResult SamePicture(const char* actualExpr, const char*, const std::string& actual,
                                              const std::string& expected) {
    const std::vector<std::string> got = TrimmedLines(actual);
    const std::vector<std::string> want = TrimmedLines(expected);
    if (got == want) return ::testing::AssertionSuccess();
    auto block = [](const std::vector<std::string>& lines, const std::vector<std::string>& other) {
        std::string out;
        for (size_t i = 0; i < lines.size(); ++i)
            out += (i < other.size() && other[i] == lines[i] ? "  " : "> ") + lines[i] + "\n";
        return out;
    };
    return ::testing::AssertionFailure() << actualExpr << " differs from the picture\nexpected:\n"
                                         << block(want, got) << "actual:\n"
                                         << block(got, want);
}

}  // namespace pictures

#define EXPECT_PICTURE(actual, picture) EXPECT_PRED_FORMAT2(::pictures::SamePicture, actual, ::pictures::Lines(picture))

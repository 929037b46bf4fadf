/*
 * Checks the text helpers of the file list: how a typed directory is expanded to a full path, and
 * how a set is laid out as one line.
 */
#include "store/file_list.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/paths.h"

namespace store {
namespace {

TEST(FileListPathsTest, ADirectoryBecomesAFullPathWithoutFinalSlash) {
    const char* home = std::getenv("HOME");
    const std::string saved = home != nullptr ? home : "";
    ::setenv("HOME", "/home/lernender", 1);
    std::string cwd = platform::CurrentDirectory();
    cwd.pop_back();
    // The root becomes an empty string, so a path is always built by adding a slash and a name.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/", ""},
        {"/daten/", "/daten"},
        {"/daten/alt/../neu/./", "/daten/neu"},
        {"/daten/..", ""},
        {"~", "/home/lernender"},
        {"~/vokabeln", "/home/lernender/vokabeln"},
        {"unter", cwd + "/unter"},
    };
    for (const auto& [dir, full] : cases) EXPECT_EQ(ExpandDirectory(dir), full) << dir;
    ::setenv("HOME", saved.c_str(), 1);
}

TEST(FileListPathsTest, AFileEntryHasItsColumnsAndGivesItsNameBack) {
    // The count ends at column 17, the language starts after column 20 and the term length ends at
    // column 43.
    const std::string entry = FileEntryText({32760, "Fachausdruck", 99, "WORT_1"});
    EXPECT_EQ(entry, "WORT_1      32760   Fachausdruck         99");
    EXPECT_EQ(entry.size(), 43u);
    EXPECT_FALSE(IsDirectoryEntry(entry));
    EXPECT_TRUE(IsDirectoryEntry(DirectoryEntryText("..")));
}

}  // namespace
}  // namespace store

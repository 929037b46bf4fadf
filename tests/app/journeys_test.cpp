// What a learner meets across the features: the sets on disk stay whole however a feature
// is left.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fixture.h"
#include "tv/keys.h"

namespace app {
namespace {

namespace fs = std::filesystem;

int InfCount(const fs::path& inf) {
    int count = -1;
    std::ifstream(inf) >> count;
    return count;
}

class TJourneyTest : public TAppTest {};

// The program can end while the entry dialog is open (the terminal closes, a signal, a
// crash): NAME.INF must already hold every record NAME.DAT holds.
TEST_F(TJourneyTest, TypedRecordsAreInTheDescriptionWhileTheEntryDialogIsOpen) {
    WriteVocabFile("worte", 2);
    StartOnDesktop({"worte"});
    d_->Alt('e');
    ASSERT_TRUE(ScreenHas("Vokabeln eingeben")) << d_->Dump();
    for (const char* term : {"Maus", "mouse", "", "Igel", "hedge", ""}) {
        d_->Type(term);
        d_->Press(tv::kbEnter);
    }
    ASSERT_TRUE(ScreenHas("Vokabeln eingeben")) << d_->Dump();
    EXPECT_EQ(fs::file_size(dir_ / "worte.dat"), 4u * 10u);
    EXPECT_EQ(InfCount(dir_ / "worte.inf"), 4);

    d_->Press(tv::kbEsc);
    EXPECT_EQ(InfCount(dir_ / "worte.inf"), 4);
}

}  // namespace
}  // namespace app

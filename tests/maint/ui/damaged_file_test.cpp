/*
 * Writes a data file that breaks off inside its second record, runs three maintenance commands on
 * it and expects each to show the damage message, end on Enter and leave TEST.DAT and TEST.INF
 * unchanged.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "maint/ui/maintenance.h"
#include "screen_fixture.h"
#include "tv/keys.h"

namespace maint {
namespace {

class DamagedFileTest : public TMaintScreenTest {};

struct TCommand {
    const char* name;
    void (*run)();
    std::vector<uint16_t> keys;  // up to the reading of the file
};

TEST_F(DamagedFileTest, ARecordFileShorterThanItsDescriptionIsReported) {
    // In Latein the second half has no article question, so '2' alone takes the sort to the file.
    // The record length needs no key because it reads the terms before its dialog.
    const std::vector<TCommand> commands = {
        {"sort", [] { SortFile(true); }, {tv::CharKeyCode('2')}},
        {"record length", ChangeRecordLength, {}},
        {"duplicate removal", RemoveDuplicates, {tv::CharKeyCode('n')}},
    };
    for (const TCommand& c : commands) {
        NewFile(5, {{"b", "1", ""}, {"a", "2", ""}}, "Latein");
        // Two records of width 5 take 2 x 10 = 20 bytes; these are 11.
        WriteBytes(dir / "TEST.DAT", "b    1    a");  // the second record cut short
        Run(c.run);
        for (const uint16_t key : c.keys) d->Press(key);
        EXPECT_TRUE(ScreenHas("Die angegebene Datei ist beschädigt!")) << c.name << "\n" << d->Dump();
        d->Press(tv::kbEnter);
        EXPECT_TRUE(ended) << c.name;
        EXPECT_EQ(ReadBytes(dir / "TEST.DAT"), "b    1    a") << c.name;
        EXPECT_EQ(ReadBytes(dir / "TEST.INF"), "2\r\nLatein\r\n5\r\n") << c.name;
    }
}

}  // namespace
}  // namespace maint

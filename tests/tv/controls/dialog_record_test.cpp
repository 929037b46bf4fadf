/*
 * Tests how ExecuteDialog moves a plain record into a dialog's controls and back. Each test starts
 * an application on the headless driver and runs NameDialog in it with a record, one of the
 * matching size and one a byte too short. The record is written back on Enter, left alone on Esc,
 * and refused by its size before anything is drawn.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>

#include "tv/controls/button.h"
#include "tv/controls/cluster.h"
#include "tv/controls/inputline.h"
#include "tv/headless/driver.h"
#include "tv/keys.h"
#include "tv/program.h"

namespace tv {
namespace {

// A name of up to seven characters and two check boxes: 8 + 2 bytes of data.
std::unique_ptr<TDialog> NameDialog() {
    auto d = std::make_unique<TDialog>(TRect(0, 0, 40, 10), "Name"_cp);
    auto* name = d->Insert(std::make_unique<TInputLine>(TRect(3, 2, 13, 3), 7));
    d->Insert(std::make_unique<TCheckBoxes>(TRect(3, 4, 20, 6), std::vector<TCpText>{"~A~"_cp, "~B~"_cp}));
    d->Insert(std::make_unique<TButton>(TRect(3, 7, 13, 9), "~O~k"_cp, cmOK, bfDefault));
    name->Select();
    return d;
}

struct TNameRecord {
    char name[8];
    uint16_t marks;
};

// One byte of marks and no padding make 9 bytes, where the controls take 10.
struct TShortRecord {
    char name[8];
    uint8_t marks;
};

TTestDriver RunApplication() {
    return TTestDriver([] {
        TApplication app;
        app.Run();
    });
}

TEST(DialogRecord, FillsTheControlsAndTakesTheirDataBackUnlessCancelled) {
    for (uint16_t key : {kbEnter, kbEsc}) {
        SCOPED_TRACE(key == kbEnter ? "Enter" : "Esc");
        TTestDriver d = RunApplication();
        TNameRecord record{"Haus", 2};
        uint16_t result = 0;
        // Call comes back while the dialog is still open, as the typing below needs; result is set
        // only once the key has closed it.
        d.Call([&] { result = TProgram::application->ExecuteDialog(NameDialog(), &record); });
        EXPECT_NE(d.Row(3).find("Haus"), std::string::npos) << d.Dump();
        // The focused line starts with its whole text selected, so "Baum" replaces "Haus" instead
        // of being added to it.
        d.Type("Baum");
        d.Press(key);
        EXPECT_EQ(result, key == kbEnter ? cmOK : cmCancel);
        EXPECT_STREQ(record.name, key == kbEnter ? "Baum" : "Haus");
        EXPECT_EQ(record.marks, 2);
    }
}

TEST(DialogRecord, ARecordOfAnotherSizeFailsBeforeTheDialogShows) {
    TTestDriver d = RunApplication();
    TShortRecord record{"Haus", 1};
    std::string message;
    d.Call([&] {
        try {
            TProgram::application->ExecuteDialog(NameDialog(), &record);
        } catch (const std::logic_error& e) {
            message = e.what();
        }
    });
    EXPECT_EQ(message, "ExecuteDialog: the record has 9 bytes, the dialog's controls take 10");
    EXPECT_EQ(d.Row(3).find("Haus"), std::string::npos) << d.Dump();
}

}  // namespace
}  // namespace tv

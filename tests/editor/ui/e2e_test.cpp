// The built program in a real terminal (tmux): entering records, then working on them in
// the dictionary editor, and the files on disk afterwards.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <tuple>

#include "tests/support/tmux_pane.h"

namespace {

namespace fs = std::filesystem;
using e2e::Quote;
using e2e::ReadFile;
using e2e::TPane;

// The path comes from a macro that has to be defined when this file is compiled; the program is
// looked for in app/lexomat below it.
const fs::path kBuild = LEXOMAT_BINARY_DIR;

// With -l tmux send-keys takes the text as characters. Without it a word that is also a key name
// would be sent as that key.
std::string Literal(const std::string& text) { return "-l " + Quote(text); }

// Binary mode keeps every \r\n as given. The ASSERT leaves only this helper, so the calling test
// goes on after a failed open.
void WriteFile(const fs::path& path, const std::string& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

// One context line as TEST.KON holds it: a length byte, then the text padded with spaces to 180
// bytes. "das Haus" gives the byte 8, 8 letters and 172 spaces. A text over 180 bytes would make
// the line longer than 181.
std::string KonLine(const std::string& text) {
    std::string line(181, ' ');
    line[0] = static_cast<char>(text.size());
    line.replace(1, text.size(), text);
    return line;
}

TEST(EditorEndToEnd, EnterRecordsThenSearchEditAndDeleteInTheEditor) {
    if (!e2e::HaveTmux()) GTEST_SKIP() << "tmux is missing";
    TPane pane("editor");
    WriteFile(pane.Dir() / "TEST.INF", "0\r\nEnglisch\r\n10\r\n");
    WriteFile(pane.Dir() / "TEST.DAT", "");
    pane.Run("LEXOMAT_HOME=. " + Quote((kBuild / "app" / "lexomat").string()) + " TEST", 80, 25, {"LEXOMAT_HOME="});
    ASSERT_TRUE(pane.Shows("Copyright")) << pane.Capture();
    pane.Keys("Enter");
    ASSERT_TRUE(pane.Shows("TEST (Englisch)")) << pane.Capture();
    pane.Keys("Escape");  // the start menu
    // A lone Esc counts only after a short pause: the next key must not join it.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    pane.Keys("M-e");
    ASSERT_TRUE(pane.Shows("Vokabeln eingeben")) << pane.Capture();
    // The first element names std::tuple and fixes the list's type; the braced ones after it
    // convert to that type.
    for (const auto& [first, second, context] :
         {std::tuple{"Haus", "house", "das Haus"}, {"Baum", "tree", "der Baum"}, {"Maus", "mouse", "die Maus"}}) {
        for (const char* text : {first, second, context}) {
            pane.Keys(Literal(text));
            pane.Keys("Enter");
        }
    }
    ASSERT_TRUE(pane.Shows("Datensätze: 3")) << pane.Capture();
    pane.Keys("Escape");
    // The dialog has to be gone before the next menu key, or Alt-W would go to the dialog.
    ASSERT_TRUE(e2e::WaitFor([&] { return pane.Capture().find("Vokabeln eingeben") == std::string::npos; }));

    pane.Keys("M-w");
    ASSERT_TRUE(pane.Shows("Suchbegriff:")) << pane.Capture();
    // "aus" is in Haus and Maus but not in Baum: 2 of 3 records, 66.67%.
    pane.Keys(Literal("aus"));
    pane.Keys("Enter");
    ASSERT_TRUE(pane.Shows("Suche in")) << pane.Capture();
    pane.Keys("Enter");
    ASSERT_TRUE(pane.Shows("2 Datensätze  ·  66.67% der Datei  ·  1 bis 2")) << pane.Capture();

    pane.Keys("e");
    ASSERT_TRUE(pane.Shows("Datensatz editieren")) << pane.Capture();
    pane.Keys("End");
    pane.Keys(Literal("e"));
    pane.Keys("M-o");
    ASSERT_TRUE(pane.Shows(" Hause ")) << pane.Capture();

    // Two keys: Down goes from Hause to Maus, l asks whether to delete it. Afterwards one hit is
    // left among two records, hence 50.00%.
    pane.Keys("Down l");
    ASSERT_TRUE(pane.Shows("wirklich gelöscht")) << pane.Capture();
    pane.Keys("j");
    ASSERT_TRUE(pane.Shows("1 Datensatz  ·  50.00% der Datei  ·  1 bis 1")) << pane.Capture();
    // This file exists while the editor is open after the deletion and must be gone once the
    // editor is closed.
    EXPECT_TRUE(fs::exists(pane.Dir() / "TEST.$$$"));

    pane.Keys("Escape");
    ASSERT_TRUE(pane.Shows("Bearbeiten")) << pane.Capture();
    EXPECT_FALSE(fs::exists(pane.Dir() / "TEST.$$$"));
    pane.Keys("M-x");
    ASSERT_TRUE(pane.Shows("wirklich verlassen?")) << pane.Capture();
    pane.Keys("j");
    EXPECT_EQ(pane.ExitCode(), 0);

    EXPECT_EQ(ReadFile(pane.Dir() / "TEST.INF"), "2\r\nEnglisch\r\n10\r\n");
    EXPECT_EQ(ReadFile(pane.Dir() / "TEST.DAT"), "Hause     house     Baum      tree      ");
    // The length is given because the bytes contain zeros, at which a plain literal would end.
    EXPECT_EQ(ReadFile(pane.Dir() / "TEST.IDX"), std::string("\1\0\2\0", 4));
    // The deleted record's context line is gone, and changing Haus to Hause left "das Haus" as it
    // was.
    EXPECT_EQ(ReadFile(pane.Dir() / "TEST.KON"), KonLine("das Haus") + KonLine("der Baum"));
}

}  // namespace

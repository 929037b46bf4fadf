/*
 * Decides whether the program may start and puts the global state in order before the first menu
 * bar is built. The refusal functions turn measured limits into a text, or into nullopt when there
 * is enough. InitialiseSettings then loads the settings, sets the data path from them and tidies
 * that directory. OpenCommandLineFile relies on this path and on an application that can already
 * draw, so it comes last.
 */
#include "app/startup.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <string_view>

#include "app/syserror.h"
#include "platform/strings.h"
#include "print/printer_def.h"
#include "query/options.h"
#include "screen/shell.h"
#include "settings/profile.h"
#include "settings/ui/colours.h"
#include "store/file_list.h"
#include "store/file_set.h"
#include "store/set_replacement.h"
#include "store/ui/file_commands.h"
#include "store/vocab_files.h"
#include "tv/backend.h"
#include "tv/cp437.h"
#include "tv/eventqueue.h"
#include "tv/program.h"

namespace app {

using tv::operator""_cp;

namespace {

constexpr int kBoxInner = 74;
constexpr size_t kMaxParameters = 3;
constexpr size_t kMaxFileName = 8;

// One line of the refusal box: the text two blanks in, padded to the inner width.
std::string BoxLine(std::string_view text, int indent = 2) {
    std::string line(static_cast<size_t>(indent), ' ');
    line += text;
    // Counts bytes, which equals columns because the text is already code page 437, one byte per
    // character. A text longer than the box would be cut here, so the right border stays in line.
    line.resize(kBoxInner, ' ');
    return std::string("║"_cp) + line + std::string("║\n"_cp);
}

// What is left of a process limit after used bytes. No limit, or a failed query, gives the largest
// number, so that it never wins the minimum in AvailableMemory. Use above the limit gives 0: with
// a limit of 100 and 130 used, the unsigned subtraction would otherwise wrap to a huge value.
uint64_t Headroom(int resource, uint64_t used) {
    rlimit limit{};
    if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return std::numeric_limits<uint64_t>::max();
    return limit.rlim_cur > used ? limit.rlim_cur - used : 0;
}

// Memory the system still has for programs (MemAvailable), in bytes.
uint64_t SystemAvailable() {
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    uint64_t kbytes = 0;
    std::string unit;
    // Reads triples such as "MemAvailable: 812 kB" and stops at the first that does not parse.
    // That example returns 831488 bytes.
    while (meminfo >> key >> kbytes >> unit)
        if (key == "MemAvailable:") return kbytes * 1024;
    // Without the entry, or without the file, this source sets no bound.
    return std::numeric_limits<uint64_t>::max();
}

}  // namespace

// The box comes back as code page 437 bytes with line ends, ready to be written before the screen
// is taken. Exactly kMinFileHandles is enough. The hint only adds a paragraph and does not affect
// the decision.
std::optional<std::string> FileHandleRefusal(uint64_t handles, bool dosEditorHint) {
    if (handles >= kMinFileHandles) return std::nullopt;
    // The first byte is the whole character in code page 437; the same index into UTF-8 text would
    // give a fragment.
    const std::string border(kBoxInner, "═"_cp[0]);
    std::string box = std::string("╔"_cp) + border + std::string("╗\n"_cp);
    box += BoxLine("");
    box += BoxLine("Um »LEXOMAT« starten zu können, verändern Sie bitte die"_cp);
    box += BoxLine("Datei CONFIG.SYS in der Weise, daß die Zeile"_cp);
    box += BoxLine("");
    box += BoxLine("FILES = 20", 11);
    box += BoxLine("");
    box += BoxLine("darin enthalten ist.");
    box += BoxLine("");
    box += BoxLine("Verwenden Sie hierzu einen beliebigen Texteditor.");
    box += BoxLine("");
    if (dosEditorHint) {
        box += BoxLine("Die DOS-Version, mit der Sie arbeiten, stellt Ihnen einen komfortablen");
        box += BoxLine("Editor zur  Verfügung, den Sie durch  Eingabe von 'EDIT C:\\CONFIG.SYS'"_cp);
        box += BoxLine("starten können, um die nötigen Änderungen durchzuführen."_cp);
        box += BoxLine("");
    }
    box += BoxLine("Nach dem Abspeichern der  korrigierten CONFIG.SYS-Datei müssen Sie den"_cp);
    box += BoxLine("Rechner mit der Tastenkombination STRG-ALT-ENTF erneut starten.");
    box += BoxLine("");
    box += std::string("╚"_cp) + border + std::string("╝\n"_cp);
    return box;
}

std::optional<std::string> MemoryRefusal(uint64_t freeBytes) {
    if (freeBytes >= kMinFreeMemory) return std::nullopt;
    return std::string("\nDer Speicherplatz reicht nicht aus, um »LEXOMAT« zu starten.\n\n"_cp);
}

// The soft limit on descriptors as a whole; those already open are not subtracted.
uint64_t AvailableFileHandles() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return std::numeric_limits<uint64_t>::max();
    return limit.rlim_cur;
}

uint64_t AvailableMemory() {
    // The process's size now (pages of the whole address space and of its data).
    uint64_t pagesTotal = 0, pagesResident = 0, pagesShared = 0, pagesText = 0, pagesLib = 0, pagesData = 0;
    // The fields have a fixed order, so the middle ones are read just to reach the sixth. If the
    // read fails the counts stay 0 and the full limits count as free.
    std::ifstream("/proc/self/statm") >> pagesTotal >> pagesResident >> pagesShared >> pagesText >> pagesLib >>
        pagesData;
    const auto page = static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
    // The tightest of the three bounds decides, since an allocation has to satisfy all of them.
    return std::min(
        {SystemAvailable(), Headroom(RLIMIT_AS, pagesTotal * page), Headroom(RLIMIT_DATA, pagesData * page)});
}

// Sets a global that views use for their colours, so it has to run before anything is drawn.
void SetInitialPalette() {
    switch (tv::Backend().VideoKind()) {
        case tv::TVideoKind::BlackWhite: tv::TProgram::appPalette = tv::apBlackWhite; break;
        case tv::TVideoKind::Colour: tv::TProgram::appPalette = tv::apColor; break;
        case tv::TVideoKind::Monochrome: tv::TProgram::appPalette = tv::apMonochrome; break;
    }
}

void InitialiseSettings(const std::vector<std::string>& args) {
    tv::DoubleDelay = 6;
    // Looks at no more than the first three parameters. Upper-casing makes "/e" count as well.
    for (size_t i = 0; i < std::min(args.size(), kMaxParameters); ++i)
        if (platform::UpStr(tv::Utf8ToCp437(args[i])) == "/E") screen::Shell.AltColour = true;
    store::State.DataPath.clear();
    // Installed before the settings files are read, so that a critical error while loading them
    // already reaches the handler.
    tv::SysErrorFunc = SysErrorHandler;
    store::DropOpenFile();
    query::LoadQueryOptions();
    print::LoadPrinterDef();
    settings::LoadProfile();
    // Has to follow LoadProfile, and the two clean-up steps below have to follow this one, because
    // they work on the path it sets.
    store::UseDataPath(settings::State.DataPath);
    // What a run that was ended on the spot left in the data path is put right first.
    store::RecoverInterruptedSets(store::State.DataPath);
    store::RemoveWorkFiles(store::State.DataPath);
    settings::StartColours();
}

// Shortens from the end until the shown form fits: "vokabelheft" becomes "VOKABELH". The length is
// measured on the shown name and not on the UTF-8 bytes, so an umlaut does not count double. An
// empty parameter stays empty.
std::string CommandLineFileName(const std::string& parameter) {
    // The name as on disk (UTF-8), its ASCII letters in upper case, of at most eight characters.
    std::string name = platform::AsciiUpStr(parameter);
    while (store::ShownName(name).size() > kMaxFileName) name.pop_back();
    // Only a plain name: a path would reach outside the data directory.
    if (name.find('/') != std::string::npos) return {};
    return name;
}

void OpenCommandLineFile(const std::vector<std::string>& args) {
    if (args.empty()) return;
    const std::string name = CommandLineFileName(args.front());
    // A switch such as "/E" in first place contains a slash, comes back as an empty name and ends
    // here without a message. So does a name without an .INF file.
    if (name.empty() || !store::FileExists(store::State.DataPath + name + ".INF")) return;
    const store::TOpenResult result = store::OpenVocabFile(name);
    if (result == store::TOpenResult::Opened) return;
    // The same checks and messages as opening from the menu, over the screen as it will start.
    tv::TProgram::application->DrawView();
    store::OpenRefusedNotice(result);
}

}  // namespace app

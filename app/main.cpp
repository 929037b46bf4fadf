// The program entry: the command line, the start-up checks, then the application in the
// terminal. A fatal run-time error ends it after the terminal has been restored.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "app/startup.h"
#include "app/trainer.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "platform/run_error.h"
#include "platform/strings.h"
#include "settings/languages.h"
#include "settings/profile.h"
#include "store/file_set.h"
#include "store/vocab_files.h"
#include "store/wordlist.h"
#include "tv/cp437.h"
#include "tv/terminal/run.h"

using tv::operator""_cp;

namespace {

constexpr std::string_view kUsage =
    "Aufruf: lexomat [NAME] [/E]\n"
    "        lexomat --export NAME [DATEI]\n"
    "        lexomat --import DATEI NAME [--language SPRACHE] [--length N]\n"
    "        lexomat --help | --version\n"
    "\n"
    "Lexomat, der Vokabeltrainer.\n"
    "\n"
    "  NAME       öffnet beim Start die Vokabeldatei NAME (ohne Endung) im Datenpfad\n"
    "  /E         zeigt einen Text der Abfrage in einer anderen Farbe\n"
    "  --export   schreibt die Vokabeldatei NAME als Wortliste (UTF-8, durch Tabulatoren\n"
    "             getrennt) in DATEI oder auf die Standardausgabe\n"
    "  --import   legt die Vokabeldatei NAME im Datenpfad aus der Wortliste DATEI an\n"
    "             (\"-\": Standardeingabe; Tabulator, Semikolon oder Komma als Trennzeichen);\n"
    "             --language nennt die Sprache, --length die Länge der Begriffe (5 bis 99)\n"
    "  --help     zeigt diese Hilfe\n"
    "  --version  zeigt die Version\n"
    "\n"
    "Einstellungen liegen in $LEXOMAT_HOME, sonst in $XDG_CONFIG_HOME/lexomat,\n"
    "sonst in ~/.config/lexomat.\n"_cp;

constexpr const char* kVersion = "Lexomat Version 6.2  Release 2\n";

// Writes code page 437 lines to a stream of the terminal, which shows UTF-8.
void Print(std::FILE* stream, std::string_view cp437) {
    for (size_t start = 0; start < cp437.size();) {
        const size_t end = std::min(cp437.find('\n', start), cp437.size());
        const std::string line = tv::Cp437ToUtf8(cp437.substr(start, end - start));
        std::fwrite(line.data(), 1, line.size(), stream);
        if (end < cp437.size()) std::fputc('\n', stream);
        start = end + 1;
    }
}

// The refusals are written in place of the screen and end the program normally.
bool RefusedToStart() {
    if (auto box = app::FileHandleRefusal(app::AvailableFileHandles(), false)) {
        if (isatty(STDOUT_FILENO)) std::fputs("\x1B[H\x1B[2J", stdout);
        Print(stdout, *box);
        return true;
    }
    if (auto message = app::MemoryRefusal(app::AvailableMemory())) {
        Print(stdout, *message);
        return true;
    }
    return false;
}

// A refused word-list command: one line on standard error (UTF-8).
int Refused(const std::string& utf8, int code = 1) {
    std::fprintf(stderr, "lexomat: %s\n", utf8.c_str());
    return code;
}

std::optional<std::string> ReadWhole(const std::string& path) {
    std::FILE* in = path == "-" ? stdin : std::fopen(path.c_str(), "rb");
    if (in == nullptr) return std::nullopt;
    std::string text;
    char block[65536];
    for (size_t n; (n = std::fread(block, 1, sizeof block, in)) > 0;) text.append(block, n);
    const bool failed = std::ferror(in) != 0;
    if (in != stdin) std::fclose(in);
    if (failed) return std::nullopt;
    return text;
}

// The word-list commands read the settings for the data path and the mother tongue; they
// need no terminal.
int ExportCommand(const std::vector<std::string>& args) {
    if (args.size() < 2 || args.size() > 3) return Refused("Aufruf: lexomat --export NAME [DATEI]", 2);
    settings::LoadProfile();
    store::UseDataPath(settings::State.DataPath);
    const std::string name = platform::UpStr(args[1]);
    // A set that is not in the data path may be in the current directory.
    const std::string here = platform::CurrentDirectory();
    if (!store::SetNameTaken(store::State.DataPath, name) && store::SetNameTaken(here, name))
        store::State.DataPath = here;
    const std::string text = store::ExportWordList(name, settings::State.Profile.MotherTongue);
    if (args.size() == 3 && args[2] != "-") {
        // Named as the user wrote it, not by the temporary file beside it.
        try {
            platform::ReplaceFile(args[2], text);
        } catch (const platform::TRunError& error) {
            return Refused("Die Datei " + args[2] + " lässt sich nicht schreiben: " + std::strerror(error.Error()));
        }
    } else if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
        return Refused("Die Wortliste lässt sich nicht auf die Standardausgabe schreiben.");
    }
    return 0;
}

int ImportCommand(const std::vector<std::string>& args) {
    std::vector<std::string> names;
    store::TImportChoices choices;
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--language" && i + 1 < args.size()) {
            choices.Language = args[++i];
        } else if (args[i] == "--length" && i + 1 < args.size()) {
            const std::string& length = args[++i];
            if (length.empty() || length.size() > 2 || length.find_first_not_of("0123456789") != std::string::npos)
                return Refused("Die Länge »" + length + "« ist keine Zahl von 5 bis 99.");
            choices.TermLength = std::stoi(length);
        } else {
            names.push_back(args[i]);
        }
    }
    if (names.size() != 2) return Refused("Aufruf: lexomat --import DATEI NAME [--language SPRACHE] [--length N]", 2);
    const auto text = ReadWhole(names[0]);
    if (!text) return Refused("Die Datei " + names[0] + " lässt sich nicht lesen.");
    settings::LoadProfile();
    store::UseDataPath(settings::State.DataPath);
    // A data path that cannot be written is named, not the temporary file in it.
    try {
        store::ImportWordList(*text, names[1], choices, settings::NameLang);
    } catch (const platform::TRunError& error) {
        return Refused("Die Vokabeldatei " + platform::UpStr(names[1]) + " lässt sich in " + store::State.DataPath +
                       " nicht anlegen: " + std::strerror(error.Error()));
    }
    return 0;
}

int WordListCommand(const std::vector<std::string>& args) {
    try {
        return args.front() == "--export" ? ExportCommand(args) : ImportCommand(args);
    } catch (const store::TWordListError& error) {
        return Refused(error.what());
    } catch (const platform::TRunError& error) {
        return Refused(error.what());
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args.front() == "--help") {
        Print(stdout, kUsage);
        return 0;
    }
    if (!args.empty() && args.front() == "--version") {
        Print(stdout, kVersion);
        return 0;
    }
    if (!args.empty() && (args.front() == "--export" || args.front() == "--import")) return WordListCommand(args);
    if (RefusedToStart()) return 0;
    platform::SeedRandom();
    try {
        return tv::RunInTerminal([&] {
            app::TTrainerApp application(args);
            application.Run();
            return 0;
        });
    } catch (const platform::TRunError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}

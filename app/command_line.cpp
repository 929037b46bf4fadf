#include "app/command_line.h"

#include <getopt.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <span>

#include "app/schedule_command.h"
#include "app/wordlist_commands.h"
#include "maint/wordlist.h"
#include "platform/run_error.h"
#include "settings/profile.h"
#include "store/file_set.h"
#include "store/set_replacement.h"
#include "tv/cp437.h"

namespace app {

namespace {

using tv::operator""_cp;

constexpr size_t kAny = std::numeric_limits<size_t>::max();
constexpr int kNoSet = -1;

// One way to call the program. The screen is the row without an option.
struct TCommandRow {
    // The long option that names the command ("export"); nullptr for the screen.
    const char* Option;
    // Its usage line after "lexomat " (code page 437); empty: shown with the row before.
    std::string_view Usage;
    // Its lines of --help (code page 437).
    std::string_view Help;
    size_t MinOperands, MaxOperands;
    // The options it takes, as their long names each followed by a blank.
    std::string_view Options;
    // The operand that names a set of the data path: the settings are read for the data
    // path, interrupted replacements there are completed or removed, and the name is
    // checked first. kNoSet: none.
    int SetOperand;
    int (*Run)(const TCommandCall&);
};

int HelpCommand(const TCommandCall&);
int VersionCommand(const TCommandCall&);

constexpr std::array kCommands = {
    TCommandRow{nullptr, "[NAME] [/E]",
                "  NAME       öffnet beim Start die Vokabeldatei NAME (ohne Endung) im Datenpfad\n"
                "  /E         zeigt einen Text der Abfrage in einer anderen Farbe\n"_cp,
                0, kAny, "", kNoSet, nullptr},
    TCommandRow{"export", "--export NAME [DATEI]",
                "  --export   schreibt die Vokabeldatei NAME als Wortliste (UTF-8, durch\n"
                "             Tabulatoren getrennt) in DATEI oder auf die Standardausgabe\n"_cp,
                1, 2, "", 0, ExportCommand},
    TCommandRow{"import",
                "--import DATEI NAME [--language SPRACHE] [--length N]\n"
                "                         [--encoding cp1252] [--header | --no-header]",
                "  --import   legt die Vokabeldatei NAME im Datenpfad aus der Wortliste DATEI\n"
                "             an (\"-\": Standardeingabe; Tabulator, Semikolon oder Komma als\n"
                "             Trennzeichen); --language nennt die Sprache, --length die Länge\n"
                "             der Begriffe (5 bis 99), --encoding cp1252 liest Text aus\n"
                "             Windows; eine erste Zeile wie \"Deutsch;Englisch\" wird\n"
                "             übersprungen, mit --header immer die erste, mit --no-header keine\n"_cp,
                2, 2, "language length encoding header no-header ", 1, ImportCommand},
    TCommandRow{"schedule", "--schedule NAME",
                "  --schedule zeigt die Lernkartei der Vokabeldatei NAME: eine Zeile je gelernte\n"
                "             Karte (UTF-8, durch Tabulatoren getrennt, nach Fälligkeit sortiert)\n"_cp,
                1, 1, "", 0, ScheduleCommand},
    TCommandRow{"help", "--help | --version", "  --help     zeigt diese Hilfe (auch -h)\n"_cp, 0, 0, "", kNoSet,
                HelpCommand},
    TCommandRow{"version", "", "  --version  zeigt die Version\n"_cp, 0, 0, "", kNoSet, VersionCommand},
};

// The options of the commands; a row's Options names those it takes.
struct TOptionRow {
    const char* Name;
    bool TakesValue;
};

constexpr std::array kOptions = {
    TOptionRow{"language", true}, TOptionRow{"length", true},     TOptionRow{"encoding", true},
    TOptionRow{"header", false},  TOptionRow{"no-header", false},
};

constexpr std::string_view kAbout = "Lexomat, der Vokabeltrainer.\n"_cp;
constexpr std::string_view kSettingsNote =
    "Einstellungen liegen in $LEXOMAT_HOME, sonst in $XDG_CONFIG_HOME/lexomat,\n"
    "sonst in ~/.config/lexomat.\n"_cp;
constexpr const char* kVersion = "Lexomat Version 6.2  Release 2\n";

// getopt_long's value of the command row i and of the option row i.
constexpr int kCommandValue = 0x100;
constexpr int kOptionValue = 0x200;

// "Aufruf: lexomat ..." for a command, or every usage line for the screen's row.
std::string UsageLines(const TCommandRow& command) {
    const TCommandRow* shown = &command;
    while (shown->Usage.empty()) --shown;
    std::string lines;
    for (const TCommandRow& row : kCommands) {
        if (row.Usage.empty() || (shown->Option != nullptr && &row != shown)) continue;
        lines += lines.empty() ? "Aufruf: lexomat " : "        lexomat ";
        lines += row.Usage;
        lines += '\n';
    }
    return lines;
}

int HelpCommand(const TCommandCall&) {
    std::string text = UsageLines(kCommands.front()) + "\n" + std::string(kAbout) + "\n";
    for (const TCommandRow& row : kCommands) text += row.Help;
    Print(stdout, text + "\n" + std::string(kSettingsNote));
    return 0;
}

int VersionCommand(const TCommandCall&) {
    Print(stdout, kVersion);
    return 0;
}

bool Takes(const TCommandRow& row, std::string_view option) {
    const std::string_view options = row.Options;
    for (size_t start = 0, end; (end = options.find(' ', start)) != std::string_view::npos; start = end + 1)
        if (options.substr(start, end - start) == option) return true;
    return false;
}

// "--import oder --export": the commands that take the option.
std::string CommandsTaking(std::string_view option) {
    std::string names;
    for (const TCommandRow& row : kCommands)
        if (row.Option != nullptr && Takes(row, option))
            names += (names.empty() ? "--" : " oder --") + std::string(row.Option);
    return names;
}

// A wrong call: the reason and the usage line of the command, exit code 2.
struct TWrongCall {
    std::string Reason;
    const TCommandRow* Row;
};

// The option as typed, without a value given with "=".
std::string TypedOption(const char* arg, int shortOption) {
    if (shortOption != 0) return std::string("-") + static_cast<char>(shortOption);
    const std::string typed = arg;
    return typed.substr(0, typed.find('='));
}

struct TParsed {
    const TCommandRow* Row = &kCommands.front();
    TCommandCall Call;
};

std::vector<option> LongOptions() {
    std::vector<option> options;
    for (size_t i = 0; i < kCommands.size(); ++i)
        if (kCommands[i].Option != nullptr)
            options.push_back({kCommands[i].Option, no_argument, nullptr, kCommandValue + static_cast<int>(i)});
    for (size_t i = 0; i < kOptions.size(); ++i)
        options.push_back({kOptions[i].Name, kOptions[i].TakesValue ? required_argument : no_argument, nullptr,
                           kOptionValue + static_cast<int>(i)});
    options.push_back({nullptr, 0, nullptr, 0});
    return options;
}

// "--header oder --help": the long options an abbreviation (typed without its dashes) fits,
// when it fits more than one.
std::string AmbiguousFits(std::string_view typed, const std::vector<option>& options) {
    std::vector<std::string_view> fits;
    for (const option& o : options)
        if (o.name != nullptr && std::string_view(o.name).starts_with(typed)) fits.emplace_back(o.name);
    if (fits.size() < 2) return {};
    std::string names;
    for (size_t i = 0; i < fits.size(); ++i)
        names += (i == 0 ? "--" : i + 1 == fits.size() ? " oder --" : ", --") + std::string(fits[i]);
    return names;
}

const TCommandRow* RowOf(std::string_view option) {
    for (const TCommandRow& row : kCommands)
        if (row.Option != nullptr && row.Option == option) return &row;
    return nullptr;
}

// The command and its options and operands; a wrong call is thrown as TWrongCall.
TParsed Parse(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    args.push_back(nullptr);
    const std::vector<option> options = LongOptions();
    TParsed parsed;
    std::vector<std::string> order;  // the options in the order given, for the checks below
    opterr = 0;
    optind = 0;  // glibc: start afresh, whatever an earlier call left
    for (int c; (c = getopt_long(argc, args.data(), ":h", options.data(), nullptr)) != -1;) {
        if (c == 'h') c = kCommandValue + static_cast<int>(RowOf("help") - kCommands.data());
        if (c == '?' || c == ':') {
            const std::string typed = TypedOption(args[optind - 1], optopt < 0x100 ? optopt : 0);
            if (c == ':') throw TWrongCall{"Die Option " + typed + " braucht einen Wert.", parsed.Row};
            if (optopt >= kCommandValue) throw TWrongCall{"Die Option " + typed + " nimmt keinen Wert.", parsed.Row};
            if (typed.starts_with("--"))
                if (const std::string fits = AmbiguousFits(typed.substr(2), options); !fits.empty())
                    throw TWrongCall{"Die Option " + typed + " ist mehrdeutig: " + fits + ".", parsed.Row};
            throw TWrongCall{"Unbekannte Option " + typed, parsed.Row};
        }
        if (c >= kOptionValue) {
            const char* name = kOptions[static_cast<size_t>(c - kOptionValue)].Name;
            parsed.Call.Options[name] = optarg != nullptr ? optarg : "";
            order.emplace_back(name);
            continue;
        }
        const TCommandRow* row = &kCommands[static_cast<size_t>(c - kCommandValue)];
        if (parsed.Row->Option != nullptr && parsed.Row != row)
            throw TWrongCall{
                "--" + std::string(parsed.Row->Option) + " und --" + row->Option + " gehen nicht zusammen.",
                &kCommands.front()};
        parsed.Row = row;
    }
    for (int i = optind; i < argc; ++i) parsed.Call.Operands.emplace_back(args[static_cast<size_t>(i)]);
    for (const std::string& name : order)
        if (!Takes(*parsed.Row, name))
            throw TWrongCall{"Die Option --" + name + " gehört zu " + CommandsTaking(name) + ".", parsed.Row};
    const size_t count = parsed.Call.Operands.size();
    const std::string command = parsed.Row->Option != nullptr ? " für --" + std::string(parsed.Row->Option) : "";
    if (count < parsed.Row->MinOperands) throw TWrongCall{"Es fehlt eine Angabe" + command + ".", parsed.Row};
    if (count > parsed.Row->MaxOperands)
        throw TWrongCall{
            "Die Angabe »" + parsed.Call.Operands[parsed.Row->MaxOperands] + "« ist zu viel" + command + ".",
            parsed.Row};
    return parsed;
}

int Refused(const std::string& utf8, int code) {
    std::fprintf(stderr, "lexomat: %s\n", utf8.c_str());
    return code;
}

// The settings give the data path; the set's name is checked before the command runs.
int RunCommand(const TCommandRow& row, TCommandCall& call) {
    try {
        if (row.SetOperand != kNoSet) {
            call.SetName = maint::CheckedSetName(call.Operands[static_cast<size_t>(row.SetOperand)]);
            settings::LoadProfile();
            store::UseDataPath(settings::State.DataPath);
            store::RecoverInterruptedSets(store::State.DataPath);
        }
        const store::TSetLock lock =
            row.SetOperand != kNoSet ? LockedSet(store::State.DataPath, call.SetName) : store::TSetLock();
        return row.Run(call);
    } catch (const TCommandRefusal& refusal) {
        return Refused(refusal.what(), refusal.Code());
    } catch (const maint::TWordListError& error) {
        return Refused(error.what(), 1);
    } catch (const platform::TRunError& error) {
        return Refused(error.what(), 1);
    }
}

}  // namespace

void Print(std::FILE* stream, std::string_view cp437) {
    for (size_t start = 0; start < cp437.size();) {
        const size_t end = std::min(cp437.find('\n', start), cp437.size());
        const std::string line = tv::Cp437ToUtf8(cp437.substr(start, end - start));
        std::fwrite(line.data(), 1, line.size(), stream);
        if (end < cp437.size()) std::fputc('\n', stream);
        start = end + 1;
    }
}

store::TSetLock LockedSet(const std::string& dir, const std::string& name) {
    store::TSetLock lock(dir, name);
    if (!lock.Held()) throw TCommandRefusal(tv::Cp437ToUtf8(store::SetInUseText()));
    return lock;
}

std::optional<std::string> TCommandCall::Value(std::string_view option) const {
    auto it = Options.find(option);
    if (it == Options.end()) return std::nullopt;
    return it->second;
}

TStart RunCommandLine(int argc, char** argv) {
    TParsed parsed;
    try {
        parsed = Parse(argc, argv);
    } catch (const TWrongCall& wrong) {
        Refused(wrong.Reason, 2);
        Print(stderr, UsageLines(*wrong.Row));
        return {2, {}};
    }
    if (parsed.Row->Run == nullptr) return {std::nullopt, std::move(parsed.Call.Operands)};
    return {RunCommand(*parsed.Row, parsed.Call), {}};
}

}  // namespace app

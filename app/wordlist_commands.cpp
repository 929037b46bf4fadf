#include "app/wordlist_commands.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "platform/paths.h"
#include "platform/run_error.h"
#include "settings/languages.h"
#include "settings/profile.h"
#include "store/file_set.h"
#include "store/vocab_files.h"
#include "store/wordlist.h"

namespace app {

namespace {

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

// The term length as typed: a number of one or two digits (the range is the import's check).
int TermLength(const std::string& typed) {
    if (typed.empty() || typed.size() > 2 || typed.find_first_not_of("0123456789") != std::string::npos)
        throw TCommandRefusal("Die Länge »" + typed + "« ist keine Zahl von 5 bis 99.");
    return std::stoi(typed);
}

}  // namespace

store::TSetLock LookForSetHereToo(const std::string& setName) {
    const std::string here = platform::CurrentDirectory();
    if (store::SetNameTaken(store::State.DataPath, setName) || !store::SetNameTaken(here, setName)) return {};
    store::State.DataPath = here;
    return LockedSet(here, setName);
}

int ExportCommand(const TCommandCall& call) {
    const store::TSetLock here = LookForSetHereToo(call.SetName);
    const std::string text = store::ExportWordList(call.SetName, settings::State.Profile.MotherTongue);
    if (call.Operands.size() == 2 && call.Operands[1] != "-") {
        const std::string& path = call.Operands[1];
        // Named as the user wrote it, not by the temporary file beside it.
        try {
            platform::ReplaceFile(path, text);
        } catch (const platform::TRunError& error) {
            throw TCommandRefusal("Die Datei " + path + " lässt sich nicht schreiben: " + std::strerror(error.Error()));
        }
    } else if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
        throw TCommandRefusal("Die Wortliste lässt sich nicht auf die Standardausgabe schreiben.");
    }
    return 0;
}

int ImportCommand(const TCommandCall& call) {
    store::TImportChoices choices;
    choices.Language = call.Value("language").value_or("");
    if (auto length = call.Value("length")) choices.TermLength = TermLength(*length);
    const std::string& path = call.Operands[0];
    const auto text = ReadWhole(path);
    if (!text) throw TCommandRefusal("Die Datei " + path + " lässt sich nicht lesen.");
    // A data path that cannot be written is named, not the temporary file in it.
    try {
        store::ImportWordList(*text, call.SetName, choices, settings::NameLang);
    } catch (const platform::TRunError& error) {
        throw TCommandRefusal("Die Vokabeldatei " + call.SetName + " lässt sich in " + store::State.DataPath +
                              " nicht anlegen: " + std::strerror(error.Error()));
    }
    return 0;
}

}  // namespace app

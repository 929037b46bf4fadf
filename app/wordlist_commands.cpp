#include "app/wordlist_commands.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <utility>

#include "maint/wordlist.h"
#include "platform/paths.h"
#include "platform/run_error.h"
#include "settings/languages.h"
#include "settings/profile.h"
#include "store/file_set.h"
#include "store/set_replacement.h"
#include "store/vocab_files.h"

namespace app {

namespace {

// The whole of the file (standard input for "-"); a failure is refused with its cause.
std::string ReadWhole(const std::string& path) {
    std::FILE* in = path == "-" ? stdin : std::fopen(path.c_str(), "rb");
    auto refuse = [&](int error) {
        throw TCommandRefusal("Die Datei " + path + " lässt sich nicht lesen: " + platform::CauseText(error));
    };
    if (in == nullptr) refuse(errno);
    std::string text;
    // A file's size is known: one block of memory for it.
    struct stat status {};
    if (::fstat(fileno(in), &status) == 0 && S_ISREG(status.st_mode)) text.reserve(static_cast<size_t>(status.st_size));
    char block[65536];
    for (size_t n; (n = std::fread(block, 1, sizeof block, in)) > 0;) text.append(block, n);
    const int error = std::ferror(in) != 0 ? errno : 0;
    if (in != stdin) std::fclose(in);
    if (error != 0) refuse(error);
    return text;
}

// The term length as typed: a number of one or two digits (the range is the import's check).
int TermLength(const std::string& typed) {
    if (typed.empty() || typed.size() > 2 || typed.find_first_not_of("0123456789") != std::string::npos)
        throw TCommandRefusal("Die Länge »" + typed + "« ist keine Zahl von 5 bis 99.");
    return std::stoi(typed);
}

maint::THeaderRow HeaderRow(const TCommandCall& call) {
    if (call.Has("header") && call.Has("no-header"))
        throw TCommandRefusal("--header und --no-header gehen nicht zusammen.", 2);
    return call.Has("header")      ? maint::THeaderRow::Skip
           : call.Has("no-header") ? maint::THeaderRow::Keep
                                   : maint::THeaderRow::Detect;
}

maint::TImportChoices ImportChoices(const TCommandCall& call) {
    maint::TImportChoices choices;
    choices.Language = call.Value("language").value_or("");
    if (auto length = call.Value("length")) choices.TermLength = TermLength(*length);
    if (auto name = call.Value("encoding")) {
        const auto encoding = maint::EncodingNamed(*name);
        if (!encoding) throw TCommandRefusal("Die Kodierung »" + *name + "« ist unbekannt; es gibt utf-8 und cp1252.");
        choices.Encoding = *encoding;
    }
    choices.HeaderRow = HeaderRow(call);
    choices.MotherTongue = settings::State.Profile.MotherTongue;
    return choices;
}

}  // namespace

store::TSetLock LookForSetHereToo(const std::string& setName) {
    const std::string here = platform::CurrentDirectory();
    if (store::SetNameTaken(store::State.DataPath, setName) || !store::SetNameTaken(here, setName)) return {};
    store::State.DataPath = here;
    store::TSetLock lock = LockedSet(here, setName);
    store::RecoverInterruptedSets(here);
    return lock;
}

int ExportCommand(const TCommandCall& call) {
    const store::TSetLock here = LookForSetHereToo(call.SetName);
    const std::string& motherTongue = settings::State.Profile.MotherTongue;
    if (call.Operands.size() < 2 || call.Operands[1] == "-") {
        // Written as it is made: a large set is not held twice.
        const auto refuse = [] {
            throw TCommandRefusal("Die Wortliste lässt sich nicht auf die Standardausgabe schreiben.");
        };
        maint::ExportWordList(call.SetName, motherTongue, [&](std::string_view piece) {
            if (std::fwrite(piece.data(), 1, piece.size(), stdout) != piece.size()) refuse();
        });
        if (std::fflush(stdout) != 0) refuse();
        return 0;
    }
    const std::string text = maint::ExportWordList(call.SetName, motherTongue);
    const std::string& path = call.Operands[1];
    // Named as the user wrote it, not by the temporary file beside it.
    try {
        platform::WriteNamedFile(path, text);
    } catch (const platform::TRunError& error) {
        throw TCommandRefusal("Die Datei " + path +
                              " lässt sich nicht schreiben: " + platform::CauseText(error.Error()));
    }
    return 0;
}

int ImportCommand(const TCommandCall& call) {
    const maint::TImportChoices choices = ImportChoices(call);
    const std::string& path = call.Operands[0];
    std::string text = ReadWhole(path);
    // A data path that cannot be written is named, not the temporary file in it.
    try {
        const maint::TImportResult result =
            maint::ImportWordList(std::move(text), call.SetName, choices, settings::NameLang);
        if (result.HeaderLine != 0 && choices.HeaderRow == maint::THeaderRow::Detect)
            std::fprintf(stderr,
                         "lexomat: Zeile %zu nennt die Spalten und ist übersprungen (--no-header liest sie mit).\n",
                         result.HeaderLine);
    } catch (const platform::TRunError& error) {
        throw TCommandRefusal("Die Vokabeldatei " + call.SetName + " lässt sich in " + store::State.DataPath +
                              " nicht anlegen: " + platform::CauseText(error.Error()));
    }
    return 0;
}

}  // namespace app

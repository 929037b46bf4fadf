#include "app/wordlist_commands.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "maint/wordlist.h"
#include "platform/file.h"
#include "platform/paths.h"
#include "platform/run_error.h"
#include "settings/languages.h"
#include "settings/profile.h"
#include "store/file_set.h"
#include "store/set_replacement.h"
#include "store/vocab_files.h"

namespace app {

namespace {

// The bytes of a word list: a file mapped, standard input or a pipe read into one buffer.
class TWholeFile {
public:
    // The whole of the file (standard input for "-"); a failure is refused with its cause.
    explicit TWholeFile(const std::string& path);
    std::string_view Bytes() const { return bytes_ ? std::string_view(bytes_.get(), size_) : mapped_.Bytes(); }

private:
    void Read(int fd, const std::string& path);

    platform::TMappedBytes mapped_;
    std::unique_ptr<char[]> bytes_;
    size_t size_ = 0;
};

TWholeFile::TWholeFile(const std::string& path) {
    const int fd = path == "-" ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    int error = fd < 0 ? errno : 0;
    if (fd >= 0) {
        try {
            Read(fd, path);
        } catch (const platform::TRunError& failure) {
            error = failure.Error();
        }
        if (fd != STDIN_FILENO) ::close(fd);
    }
    if (error != 0)
        throw TCommandRefusal("Die Datei " + path + " lässt sich nicht lesen: " + platform::CauseText(error));
}

void TWholeFile::Read(int fd, const std::string& path) {
    // A file is mapped (the system reads it in at once), not copied into a buffer of its own.
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0) {
        mapped_ = platform::MapOpenFile(fd, path, static_cast<size_t>(status.st_size));
        return;
    }
    size_t room = 65536;
    bytes_ = std::make_unique_for_overwrite<char[]>(room);
    while (true) {
        if (size_ == room) {
            auto larger = std::make_unique_for_overwrite<char[]>(room * 2);
            std::memcpy(larger.get(), bytes_.get(), size_);
            bytes_ = std::move(larger);
            room *= 2;
        }
        const ssize_t got = ::read(fd, bytes_.get() + size_, room - size_);
        if (got == 0) return;
        if (got < 0) {
            if (errno == EINTR) continue;
            platform::RaiseRunError(platform::TFileOp::Read, path, errno);
        }
        size_ += static_cast<size_t>(got);
    }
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
        // The pieces are large: each goes out in one write, not through the stream's buffer.
        std::setvbuf(stdout, nullptr, _IONBF, 0);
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
    const TWholeFile text(path);
    // A data path that cannot be written is named, not the temporary file in it.
    try {
        const maint::TImportResult result =
            maint::ImportWordList(text.Bytes(), call.SetName, choices, settings::NameLang);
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

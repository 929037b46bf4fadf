/*
 * Turns a failed file operation and its errno value into German text, in two forms. The
 * exception's what() is a single line with operation, path, system message and number, put
 * together while the exception is constructed. CauseText instead gives a whole sentence that names
 * no path.
 */
#include "platform/run_error.h"

#include <cerrno>
#include <cstring>

namespace platform {

namespace {

std::string SystemMessage(int error) {
    // With 0 no system call has failed, and strerror(0) would describe success, so this case has
    // its own words.
    if (error == 0) {
        return "Dateiende erreicht";
    }
    return std::strerror(error);
}

// Read on A.DAT with error 0 gives "Laufzeitfehler beim Lesen von A.DAT: Dateiende erreicht
// (Fehler 0)".
std::string RunErrorLine(TFileOp operation, const std::string& path, int error) {
    std::string line = "Laufzeitfehler beim ";
    line += OperationName(operation);
    line += " von ";
    line += path;
    line += ": ";
    line += SystemMessage(error);
    line += " (Fehler ";
    line += std::to_string(error);
    line += ")";
    return line;
}

}  // namespace

// The base class is constructed before the members, so RunErrorLine still sees the full path; only
// afterwards is it moved into path_.
TRunError::TRunError(TFileOp operation, std::string path, int error)
    : std::runtime_error(RunErrorLine(operation, path, error)),
      operation_(operation),
      path_(std::move(path)),
      error_(error) {}

std::string CauseText(int error) {
    // Numbers with the same meaning for the reader share a sentence; an unlisted one keeps its
    // number in the text, so it can still be looked up.
    switch (error) {
        case 0: return "Eine Datei endete vorzeitig.";
        case ENOSPC:
        case EDQUOT: return "Der Datenträger ist voll.";
        case EFBIG: return "Die Datei wird zu groß.";
        case EIO: return "Der Datenträger meldet einen Ein-/Ausgabefehler.";
        case EROFS: return "Der Datenträger ist schreibgeschützt.";
        case EACCES:
        case EPERM: return "Der Zugriff wurde verweigert.";
        case ENOENT: return "Die Datei oder ihr Verzeichnis existiert nicht.";
        case ENOTDIR: return "Ein Teil des Pfades ist kein Verzeichnis.";
        case EISDIR: return "Der Name gehört einem Verzeichnis.";
        case ENAMETOOLONG: return "Der Name ist zu lang.";
        case ELOOP: return "Der Pfad enthält zu viele symbolische Verknüpfungen.";
        case EMFILE:
        case ENFILE: return "Es sind zu viele Dateien geöffnet.";
        case EBUSY:
        case ETXTBSY: return "Die Datei wird gerade benutzt.";
        case EEXIST: return "Eine Datei dieses Namens existiert bereits.";
        case ENXIO:
        case ENODEV: return "Das Gerät ist nicht bereit.";
        default: return "Fehler " + std::to_string(error) + " des Betriebssystems.";
    }
}

std::string_view OperationName(TFileOp operation) {
    switch (operation) {
        case TFileOp::Open: return "Öffnen";
        case TFileOp::Create: return "Anlegen";
        case TFileOp::Read: return "Lesen";
        case TFileOp::Write: return "Schreiben";
        case TFileOp::Seek: return "Positionieren";
        case TFileOp::Truncate: return "Kürzen";
        case TFileOp::Close: return "Schließen";
        case TFileOp::Rename: return "Umbenennen";
        case TFileOp::Erase: return "Löschen";
        case TFileOp::Sync: return "Sichern";
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new TFileOp has no word here.
    return "Bearbeiten";
}

void RaiseRunError(TFileOp operation, const std::string& path, int error) { throw TRunError(operation, path, error); }

}  // namespace platform

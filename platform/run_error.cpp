#include "platform/run_error.h"

#include <cstring>

namespace platform {

namespace {

std::string SystemMessage(int error) {
    if (error == 0) {
        return "Dateiende erreicht";
    }
    return std::strerror(error);
}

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

TRunError::TRunError(TFileOp operation, std::string path, int error)
    : std::runtime_error(RunErrorLine(operation, path, error)),
      operation_(operation),
      path_(std::move(path)),
      error_(error) {}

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
    return "Bearbeiten";
}

void RaiseRunError(TFileOp operation, const std::string& path, int error) { throw TRunError(operation, path, error); }

}  // namespace platform

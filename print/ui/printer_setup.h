#pragma once

// The printer configuration "Druckerkonfiguration": the printer definition's name, control
// codes and lines per page, saved as DRUCKER.LXM on request.
namespace print {

void PrinterSetup();

}  // namespace print

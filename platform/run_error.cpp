#include "platform/run_error.h"

#include "platform/console.h"
#include "platform/machine.h"
#include "platform/text_screen.h"

namespace qx {

RunError::RunError(ErrorNo number, const std::string& detail)
    : std::runtime_error(RunErrorMessageCp437(static_cast<int>(number))),
      number_(number),
      detail_(detail) {}

std::string RunErrorMessageCp437(int number) {
  switch (number) {
    case 5: return "Unzul\x84ssiger Funktionsaufruf";
    case 7: return "Nicht gen\x81gend Speicher";
    case 53: return "Datei nicht gefunden";
    case 57: return "Ger\x84tefehler bei Ein/Ausgabe";
    case 61: return "Festplatte/Diskette voll";
    case 62: return "Eingabe nach Dateiende";
    case 64: return "Unzul\x84ssiger Dateiname";
    case 70: return "Zugriff verweigert";
    case 76: return "Pfad nicht gefunden";
    default: return "Laufzeitfehler " + std::to_string(number);
  }
}

int ReportRunError(const RunError& error) {
  std::string line = RunErrorMessageCp437(error.code());
  // The screen shows the runtime's message alone; the host path is for
  // standard error only.
  if (Machine::Exists()) {
    try {
      Locate(CursorRow(), 1);
      Print(line, true);
    } catch (...) {
      // The report on standard error below must not be lost.
    }
  }
  if (!error.detail().empty()) line += " (" + error.detail() + ")";
  ErrorLine(line);
  return error.code();
}

int RunProgram(int (*body)(int argc, char** argv), int argc, char** argv) {
  try {
    return body(argc, argv);
  } catch (const RunError& error) {
    return ReportRunError(error);
  }
}

}  // namespace qx

// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/run_error.h"

#include <unistd.h>

#include <exception>
#include <new>

#include "platform/console.h"
#include "platform/input.h"
#include "platform/machine.h"
#include "platform/text_screen.h"

namespace qx {

RunError::RunError(ErrorNo number, const std::string& detail)
    : std::runtime_error(RunErrorMessageCp437(static_cast<int>(number))),
      number_(number),
      detail_(detail) {}

std::string RunErrorMessageCp437(int number) {
  switch (number) {
    case 5:
      return "Unzul\x84ssiger Funktionsaufruf";
    case 7:
      return "Nicht gen\x81gend Speicher";
    case 51:
      return "Interner Fehler";
    case 53:
      return "Datei nicht gefunden";
    case 57:
      return "Ger\x84tefehler bei Ein/Ausgabe";
    case 61:
      return "Festplatte/Diskette voll";
    case 62:
      return "Eingabe nach Dateiende";
    case 64:
      return "Unzul\x84ssiger Dateiname";
    case 70:
      return "Zugriff verweigert";
    case 76:
      return "Pfad nicht gefunden";
    default:
      return "Laufzeitfehler " + std::to_string(number);
  }
}

namespace {

// Keeps a message in the window of this process until the user has seen it.
void HoldInWindow(int code) {
  Machine& machine = Machine::Get();
  if (machine.front_end() == nullptr) return;
  machine.set_close_exit_code(code);
  // Keys typed before the failure must not take the message away unread.
  machine.Pump();
  ClearKeys();
  bool was_down = MouseLeft() || MouseRight();
  for (;;) {
    if (!ReadKeyNoWait().empty()) return;
    const bool down = MouseLeft() || MouseRight();
    if (down && !was_down) return;
    was_down = down;
  }
}

// The screen shows the runtime's message alone; the host detail is for
// standard error only.
int Report(const std::string& screen_line, const std::string& detail,
           int code) {
  const bool shown = Machine::Exists();
  if (shown) {
    try {
      Locate(CursorRow(), 1);
      Print(screen_line, LineEnd::kNewLine);
    } catch (...) {
      // The report on standard error below must not be lost.
    }
  }
  ErrorLine(detail.empty() ? screen_line : screen_line + " (" + detail + ")");
  if (shown) {
    try {
      HoldInWindow(code);
    } catch (...) {
      // A window that fails now cannot show anything more.
    }
  }
  return code;
}

[[noreturn]] void EndOnTermination() {
  // Without a message of its own the runtime would abort with a core dump.
  static const char kLine[] = "Interner Fehler\n";
  if (::write(STDERR_FILENO, kLine, sizeof kLine - 1) < 0) {
  }
  ::_exit(static_cast<int>(ErrorNo::kInternalError));
}

}  // namespace

int ReportRunError(const RunError& error) {
  return Report(RunErrorMessageCp437(error.code()), error.detail(),
                error.code());
}

int RunProgram(int (*body)(int argc, char** argv), int argc, char** argv) {
  std::set_terminate(EndOnTermination);
  try {
    return body(argc, argv);
  } catch (const RunError& error) {
    return ReportRunError(error);
  } catch (const MachineError& error) {
    ErrorLine(error.what());
    return 1;
  } catch (const std::bad_alloc&) {
    return ReportRunError(RunError(ErrorNo::kOutOfMemory));
  } catch (const std::exception& error) {
    return ReportRunError(RunError(ErrorNo::kInternalError, error.what()));
  } catch (...) {
    return ReportRunError(RunError(ErrorNo::kInternalError));
  }
}

}  // namespace qx

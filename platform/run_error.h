// SPDX-License-Identifier: GPL-3.0-or-later
// Run-time errors: the one way a program of this system stops on a failure.
// Thrown by platform/ (and by readers in common/), caught in each main().
#pragma once

#include <stdexcept>
#include <string>

namespace qx {

// The error numbers of the DOS runtime that this system can raise.
enum class ErrorNo : int {
  kIllegalCall = 5,  // "Unzulässiger Funktionsaufruf" (e.g. invalid colour)
  kOutOfMemory =
      7,  // "Nicht genügend Speicher" (e.g. a file too large to read)
  kInternalError = 51,  // "Interner Fehler" (any other failure of the program)
  kFileNotFound = 53,   // "Datei nicht gefunden"
  kDeviceIo = 57,       // "Gerätefehler bei Ein/Ausgabe"
  kDiskFull = 61,       // "Festplatte/Diskette voll"
  kInputPastEnd = 62,   // "Eingabe nach Dateiende"
  kBadFileName = 64,    // "Unzulässiger Dateiname"
  kAccessDenied = 70,   // "Zugriff verweigert"
  kPathNotFound = 76,   // "Pfad nicht gefunden"
};

class RunError : public std::runtime_error {
 public:
  explicit RunError(ErrorNo number, const std::string& detail = {});
  ErrorNo number() const { return number_; }
  int code() const { return static_cast<int>(number_); }
  // Optional host detail (a path), for standard error only.
  const std::string& detail() const { return detail_; }

 private:
  ErrorNo number_;
  std::string detail_;
};

// The German message of an error number, in code page 437.
std::string RunErrorMessageCp437(int number);

// Reports the error as the runtime did: on the screen if a graphics or text
// screen is shown (attached machine), and on standard error in UTF-8. The
// program that shows the window then keeps the message on it until a key, a
// mouse button or the window's close (which ends with the error number);
// companions and headless machines do not wait.
// Returns the exit code (the error number).
int ReportRunError(const RunError& error);

// Wraps a program's main body: runs it, catches RunError, reports it and
// returns the error number; otherwise returns what the body returned. No
// failure ends the program by abort: a machine that cannot be made or
// attached ends it with its message and 1, exhausted memory with error 7,
// any other exception (also one escaping a destructor or an exit handler)
// with error 51.
int RunProgram(int (*body)(int argc, char** argv), int argc, char** argv);

}  // namespace qx

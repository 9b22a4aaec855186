// SPDX-License-Identifier: GPL-3.0-or-later
// qxdrive: runs programs on a fresh headless machine and drives them from a
// session script (see tests/e2e/README.md for the script lines).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "common/command_line.h"
#include "platform/host_install.h"
#include "platform/machine.h"
#include "platform/run_error.h"
#include "tools/qxdrive/script.h"
#include "tools/qxdrive/session.h"

namespace {

// Joins a relative path to the working directory without tidying it: in /work, "out" becomes
// "/work/out" and "." becomes "/work/.". An empty path stays empty, so callers can still tell that
// nothing was given. When getcwd fails, also because the directory does not fit the buffer, the
// path comes back relative.
std::string Absolute(const std::string& path) {
  if (path.empty() || path[0] == '/') return path;
  char buffer[4096];
  if (::getcwd(buffer, sizeof buffer) == nullptr) return path;
  return std::string(buffer) + "/" + path;
}

// Cuts at the last slash, so "/a/b/s.txt" gives "/a/b"; a bare name gives ".".
std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

// The umlauts are code page 437 bytes: \x81 is ü, \x84 ä and \x94 ö. A hex escape swallows every
// hex digit behind it, so the literal is split where the next letter is one: "\x81" directly
// before "fungen" would otherwise be read as \x81f.
constexpr const char* kHelp =
    "Aufruf: qxdrive [--drive-c DIR] [--real-time] [--out DIR]\n"
    "                [--timeout SEKUNDEN] SKRIPT [-- BEFEHL ARGUMENTE...]\n"
    "\n"
    "F\x81hrt QUORAX-Programme ohne Fenster auf einer neuen Maschine aus\n"
    "und steuert sie nach einem Sitzungsskript: Tasten, Warten, Bildschirm-\n"
    "fotos (PNG) und Pr\x81"
    "fungen. SKRIPT - liest das Skript von der Standard-\n"
    "eingabe; mit -- l\x84uft BEFEHL von Anfang an auf der Maschine.\n"
    "\n"
    "  --drive-c DIR        Laufwerk C (sonst $QUORAX_DRIVE_C)\n"
    "  --out DIR            wohin die Bildschirmfotos kommen (sonst hierher)\n"
    "  --real-time          echte statt virtueller Uhr\n"
    "  --timeout SEKUNDEN   h\x94"
    "chstens so lange je Warten (Vorgabe 30)\n"
    "  -h, --help           diese Hilfe\n"
    "  --version            die Version";

// An empty drive_c leaves QUORAX_DRIVE_C as the environment has it, and an empty command means
// that the script alone starts programs.
struct Options {
  std::string drive_c;
  std::string out_dir;
  std::string script_path;
  bool real_time = false;
  double timeout_s = 30;
  std::vector<std::string> command;
};

// The ids tie the rules below to the switch in ParseOptions. A new option needs an entry in both,
// because the switch passes over an id it does not know without a message.
enum OptionId { kDriveC, kOut, kRealTime, kTimeout };
constexpr qx::OptionRule kOptionRules[] = {{"drive-c", true, kDriveC},
                                           {"out", true, kOut},
                                           {"real-time", false, kRealTime},
                                           {"timeout", true, kTimeout}};

// The command line after its options and SCRIPT: nothing, or "--" and the
// command. Returns a German message, or "" when all is well.
std::string TakeOperands(const std::vector<std::string>& operands, Options& o) {
  if (operands.empty()) return "Das SKRIPT fehlt.";
  o.script_path = operands[0];
  if (operands.size() == 1) return "";
  if (operands[1] != "--") return "Unerwartetes Argument: " + operands[1];
  // A "--" with nothing behind it is accepted and leaves the command empty, as if it had not been
  // written.
  o.command.assign(operands.begin() + 2, operands.end());
  return "";
}

// The command line, or the German message of a wrong call. Options stand
// before SCRIPT, so that a command after "--" keeps its own.
std::string ParseOptions(const qx::Arguments& arguments, Options& o) {
  // Options are applied in order, so the last of a repeated option wins.
  for (const qx::ParsedOption& option : arguments.options) {
    switch (option.id) {
      case kDriveC:
        o.drive_c = option.value;
        break;
      case kOut:
        o.out_dir = option.value;
        break;
      case kRealTime:
        o.real_time = true;
        break;
      case kTimeout: {
        // Seconds, more than 0 and at most a day: the deadlines must stay
        // within the clock's range.
        const char* text = option.value.c_str();
        char* end = nullptr;
        o.timeout_s = std::strtod(text, &end);
        // end == text catches a value without a number, *end a tail as in "5s". The range test is
        // written as a negation so that "nan" fails too, since each comparison with it is false;
        // "inf" fails at the upper bound.
        if (end == text || *end != '\0' ||
            !(o.timeout_s > 0 && o.timeout_s <= 86400)) {
          return "Bei --timeout mehr als 0 und h\x94"
                 "chstens 86400 Sekunden angeben: " +
                 option.value;
        }
        break;
      }
      default:
        break;
    }
  }
  return TakeOperands(arguments.operands, o);
}

// Goes from the command line to the environment, then the script, the machine and the session. The
// variables must be set before ParseScript, which replaces ${NAME} while parsing. The machine is
// created only once the whole script has parsed, so an unreadable or malformed script returns 2
// without one.
int Drive(int argc, char** argv) {
  const qx::Arguments arguments = qx::ParseArguments(
      argc, argv, kOptionRules, qx::OptionPlace::kBeforeOperands);
  // A code here is the final exit code; options and operands are not looked at then.
  if (auto code = qx::AnswerArguments(arguments, {"qxdrive", kHelp}))
    return *code;
  Options options;
  if (std::string error = ParseOptions(arguments, options); !error.empty())
    return qx::ReportWrongCall("qxdrive", error);
  const std::string& drive_c = options.drive_c;
  std::string& out_dir = options.out_dir;
  const std::string& script_path = options.script_path;
  const bool real_time = options.real_time;
  const double timeout_s = options.timeout_s;
  const std::vector<std::string>& command = options.command;

  // Variables a script may use as ${NAME}.
  if (!drive_c.empty())
    ::setenv("QUORAX_DRIVE_C", Absolute(drive_c).c_str(), 1);
  // out_dir refers into options, so the session below gets the same absolute path as QXD_OUT.
  // Without --out it stays empty for the session, while QXD_OUT names the working directory.
  if (!out_dir.empty()) out_dir = Absolute(out_dir);
  ::setenv("QXD_OUT", out_dir.empty() ? Absolute(".").c_str() : out_dir.c_str(),
           1);
  ::setenv("QXD_BIN", qx::ProgramDirectory().c_str(), 1);
  ::setenv(
      "QXD_SCRIPT_DIR",
      DirectoryOf(script_path == "-" ? Absolute("x") : Absolute(script_path))
          .c_str(),
      1);

  std::string text;
  if (script_path == "-") {
    text.assign(std::istreambuf_iterator<char>(std::cin), {});
  } else {
    std::ifstream in(script_path, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "qxdrive: cannot read %s\n", script_path.c_str());
      return 2;
    }
    text.assign(std::istreambuf_iterator<char>(in), {});
  }
  const std::string script_name = script_path == "-" ? "<stdin>" : script_path;

  std::vector<qx::ScriptLine> lines;
  try {
    lines = qx::ParseScript(text);
  } catch (const qx::ScriptError& e) {
    std::fprintf(stderr, "%s:%d: %s\n", script_name.c_str(), e.line(),
                 e.what());
    return 2;
  }

  qx::Machine& machine = qx::Machine::CreateNew(
      real_time ? qx::Clock::kReal : qx::Clock::kVirtual);
  // Set before the session can start a program.
  machine.state().driven = 1;
  qx::EndProgramsOnSignals(machine.path());

  int result = 0;
  {
    // The inner block destroys the session before the success message is printed and the result
    // returned.
    qx::Session session({script_name, out_dir, timeout_s});
    // When the command does not start, no script line is run.
    if (!command.empty() && !session.Start(command)) return 1;
    result = session.Run(lines);
  }
  // The number counts parsed commands; blank lines and comments are not in it.
  if (result == 0) {
    std::fprintf(stderr, "qxdrive: %s: %zu lines passed\n", script_name.c_str(),
                 lines.size());
  }
  return result;
}

}  // namespace

// Any other failure ends with a message and a defined code, never by abort.
int main(int argc, char** argv) { return qx::RunProgram(Drive, argc, argv); }

// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "common/command_line.h"
#include "common/config.h"
#include "common/screen_dialogue.h"
#include "common/settings.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/dos_path.h"
#include "platform/host_install.h"
#include "platform/machine.h"
#include "platform/run_error.h"
#include "setup/drive_creation.h"
#include "setup/setup_choices.h"
#include "setup/setup_files.h"
#include "setup/setup_questions.h"
#include "setup/terminal_dialogue.h"

namespace {

// How the values arrive: as options, or as answers to the questions.
enum class Form { kOptions, kQuestions };

constexpr std::string_view kUsage =
    "Aufruf: qrxsetup [--crosspoint-dir DIR] [--address ADRESSE] [--name "
    "NAME]\n"
    "        [--install-dir DIR] [--title-style N] [--light N] [--dark N]\n"
    "        [--own N] [--opponent N] [--create-drive HOSTVERZEICHNIS] "
    "[--ask]\n"
    "Ohne Optionen (oder mit --ask) fragt qrxsetup die Werte am Terminal ab\n"
    "(von QUORAX oder qxpost gestartet auf deren Bildschirm).";

// The rest of the --help text, after the lines a wrong value is shown.
constexpr std::string_view kHelpMore =
    "\n"
    "Schreibt C:\\Quorax.cfg und QRXSETUP.SET im Installationsverzeichnis.\n"
    "--create-drive legt zuerst ein Laufwerk C an: QUORAX\\ mit Verweisen\n"
    "auf die Programme und dem Titelbild, dazu XP\\Autoexec\\.\n"
    "Farben 0 bis 15 (Vorgabe: --light 7 --dark 6 --own 15 --opponent 0),\n"
    "Titelstil 1 (16 Farben) oder 2 (256 Farben, Vorgabe).\n"
    "--ask fragt trotz Optionen; deren Werte sind dann die Vorgaben.\n"
    "\n"
    "  -h, --help  diese Hilfe\n"
    "  --version   die Version";

void PrintUsage(qx::Dialogue& dialogue) {
  for (std::string_view rest = kUsage; !rest.empty();) {
    const size_t end = rest.find('\n');
    dialogue.Warn(std::string(rest.substr(0, end)));
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
}

// Before the first question: the drive and the installation directory the
// answers are written to must be there, or every answer would be lost.
bool FoldersThere(qx::Dialogue& dialogue, const qx::SetupChoices& choices) {
  std::string missing = qx::MissingFolderMessage("C:\\");
  if (missing.empty() &&
      choices.unread.count(qx::SetupValue::kInstallDir) == 0) {
    missing = qx::MissingFolderMessage(choices.install_dir);
  }
  if (missing.empty()) return true;
  dialogue.Warn(missing);
  dialogue.Warn("Ein Laufwerk C mit allem, was QUORAX braucht, legt");
  dialogue.Warn("  qrxsetup --create-drive HOSTVERZEICHNIS");
  dialogue.Warn(
      "an; ein anderes Installationsverzeichnis setzt qrxsetup --install-dir "
      "DIR.");
  return false;
}

// With options nothing is asked: a value an existing file should hold but
// does not has to be given, or nothing is written.
bool UnreadGiven(qx::Dialogue& dialogue, const qx::SetupChoices& choices) {
  for (qx::SetupValue value : choices.unread) {
    const std::string file = qx::InConfigFile(value)
                                 ? qx::kConfigPath
                                 : choices.install_dir + qx::kSettingsFileName;
    dialogue.Warn(std::string(qx::MeaningOf(value)) + " ist in " + file +
                  " nicht lesbar; bitte mit " + qx::OptionOf(value) +
                  " angeben.");
  }
  if (choices.unread.empty()) return true;
  dialogue.Warn("Nichts wurde gespeichert.");
  return false;
}

int Setup(const std::vector<std::string>& options, Form form,
          qx::Dialogue& dialogue) {
  // A first pass finds the drive to create, so that existing values are read
  // from the right drive C before the options override them.
  qx::SetupChoices probe;
  if (std::string error = qx::ApplySetupOptions(options, probe);
      !error.empty()) {
    dialogue.Warn(error);
    PrintUsage(dialogue);
    return 2;
  }
  if (std::string error = qx::CheckSetupChoices(probe); !error.empty()) {
    dialogue.Warn(error);
    return 2;
  }
  if (probe.create_drive) {
    const std::string program_dir = qx::ProgramDirectory();
    const std::vector<std::string> missing = qx::MissingDriveFiles(program_dir);
    if (!missing.empty()) {
      dialogue.Warn("Das Laufwerk wird nicht angelegt, denn es fehlt:");
      for (const std::string& file : missing) dialogue.Warn("  " + file);
      dialogue.Warn(
          "Zuerst alle Programme und das Titelbild bauen (ninja -C build).");
      return 2;
    }
    qx::CreateDrive(*probe.create_drive, program_dir);
  }

  // Option values arrive in the locale's character set; the files hold code
  // page 437.
  std::vector<std::string> values;
  values.reserve(options.size());
  for (const std::string& option : options)
    values.push_back(qx::FromHostText(option));
  qx::SetupChoices given;
  qx::ApplySetupOptions(values, given);
  qx::SetupChoices choices;
  qx::ReadExistingChoices(choices, given.install_dir);
  qx::ApplySetupOptions(values, choices);

  if (form == Form::kQuestions) {
    if (!FoldersThere(dialogue, choices)) return 2;
    dialogue.Say("QUORAX-Einrichtung");
    dialogue.Say("");
    if (probe.create_drive) {
      dialogue.Say("Laufwerk C ist angelegt: " +
                   qx::Utf8ToCp437(qx::DriveRoot('C').value_or("")));
      dialogue.Say("");
    }
    if (!choices.unread.empty()) {
      dialogue.Warn(
          "Die bisherige Einrichtung ist nicht vollst\x84ndig lesbar; was "
          "fehlt, wird erfragt.");
    }
    if (qx::AskChoices(dialogue, choices) == qx::Answers::kInputEnded) {
      dialogue.Warn(
          "Die Einrichtung ist abgebrochen; nichts wurde gespeichert.");
      return 2;
    }
  } else if (!UnreadGiven(dialogue, choices)) {
    return 2;
  }
  if (std::string error = qx::CheckSetupChoices(choices); !error.empty()) {
    dialogue.Warn(error);
    return 2;
  }
  qx::WriteSetupFiles(choices);
  dialogue.Say("Die Einstellungen sind gespeichert.");
  return 0;
}

int Main(int argc, char** argv) {
  std::vector<std::string> options(argv + 1, argv + argc);
  // --ask: the questions all the same, the options' values as what they
  // offer (a first start makes the drive and asks the rest).
  const auto ask = std::find(options.begin(), options.end(), "--ask");
  const bool asks = ask != options.end();
  if (asks) options.erase(ask);
  const qx::Arguments arguments = qx::ParseArguments(
      options, qx::SetupOptions(), qx::OptionPlace::kAnywhere);
  const std::string help = std::string(kUsage) + std::string(kHelpMore);
  if (auto code = qx::AnswerArguments(arguments, {"qrxsetup", help}))
    return *code;
  if (!arguments.operands.empty()) {
    return qx::ReportWrongCall(
        "qrxsetup", "Unerwartetes Argument: " + arguments.operands[0]);
  }
  qx::TerminalDialogue terminal;
  if (!options.empty() && !asks)
    return Setup(options, Form::kOptions, terminal);
  if (qx::Machine::Announced()) {
    // Started on a machine (QUORAX's "Setup"): ask on its screen, and keep
    // the last lines, a run-time error's among them, shown until a key.
    qx::ScreenDialogue screen;
    int code = 0;
    try {
      code = Setup(options, Form::kQuestions, screen);
    } catch (const qx::RunError& error) {
      code = qx::ReportRunError(error);
    }
    screen.Finish();
    return code;
  }
  if (!qx::ConsoleIsInteractive()) {
    PrintUsage(terminal);
    return 2;
  }
  return Setup(options, Form::kQuestions, terminal);
}

}  // namespace

int main(int argc, char** argv) { return qx::RunProgram(Main, argc, argv); }

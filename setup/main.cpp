#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/host_install.h"
#include "platform/run_error.h"
#include "setup/setup_choices.h"
#include "setup/setup_files.h"

namespace {

// Asks for one text; an empty answer keeps the shown value.
std::string Ask(const std::string& question, const std::string& current) {
  qx::ConsoleText(question + " [" + current + "]: ");
  std::string answer;
  if (!qx::ConsoleReadLine(answer) || answer.find_first_not_of(' ') == std::string::npos) {
    return current;
  }
  return answer;
}

int AskNumber(const std::string& question, int current, int low, int high) {
  for (;;) {
    std::string answer = Ask(question, std::to_string(current));
    std::optional<int> number = qx::ParseWholeNumber(answer);
    if (number && *number >= low && *number <= high) return *number;
    qx::ConsoleLine("Bitte eine Zahl von " + std::to_string(low) + " bis " +
                    std::to_string(high) + " eingeben.");
  }
}

void AskChoices(qx::SetupChoices& choices) {
  qx::ConsoleLine("QUORAX-Einrichtung");
  qx::ConsoleLine("");
  choices.crosspoint_dir =
      qx::DirectoryWithBackslash(Ask("Verzeichnis von CrossPoint", choices.crosspoint_dir));
  choices.own_address = Ask("Eigene E-Mail-Adresse", choices.own_address);
  choices.user_name = Ask("Ihr Name", choices.user_name);
  choices.install_dir =
      qx::DirectoryWithBackslash(Ask("Installationsverzeichnis", choices.install_dir));
  qx::Settings& settings = choices.settings;
  settings.title_style =
      AskNumber("Titelbild (1 = 16 Farben, 2 = 256 Farben)", settings.title_style, 1, 2);
  settings.light_square_colour =
      AskNumber("Farbe der hellen Felder (0-15)", settings.light_square_colour, 0, 15);
  settings.dark_square_colour =
      AskNumber("Farbe der dunklen Felder (0-15)", settings.dark_square_colour, 0, 15);
  settings.own_piece_colour =
      AskNumber("Farbe der eigenen Figuren (0-15)", settings.own_piece_colour, 0, 15);
  settings.opponent_piece_colour =
      AskNumber("Farbe der gegnerischen Figuren (0-15)", settings.opponent_piece_colour, 0, 15);
}

void PrintUsage() {
  qx::ErrorLine("Aufruf: qrxsetup [--crosspoint-dir DIR] [--address ADRESSE] [--name NAME]");
  qx::ErrorLine("        [--install-dir DIR] [--title-style N] [--light N] [--dark N]");
  qx::ErrorLine("        [--own N] [--opponent N] [--create-drive HOSTVERZEICHNIS]");
  qx::ErrorLine("Ohne Optionen fragt qrxsetup die Werte am Terminal ab.");
}

int Main(int argc, char** argv) {
  std::vector<std::string> options(argv + 1, argv + argc);
  if (options.size() == 1 && (options[0] == "--help" || options[0] == "-h")) {
    PrintUsage();
    return 0;
  }
  // A first pass finds the drive to create, so that existing values are read
  // from the right drive C before the options override them.
  qx::SetupChoices probe;
  if (std::string error = qx::ApplySetupOptions(options, probe); !error.empty()) {
    qx::ErrorLine(error);
    PrintUsage();
    return 2;
  }
  if (options.empty() && !qx::ConsoleIsInteractive()) {
    PrintUsage();
    return 2;
  }
  if (std::string error = qx::CheckSetupChoices(probe); !error.empty()) {
    qx::ErrorLine(error);
    return 2;
  }
  if (probe.create_drive) qx::CreateDrive(*probe.create_drive, qx::ProgramDirectory());

  // Option values arrive in the host's UTF-8; the files hold code page 437.
  std::vector<std::string> values;
  for (const std::string& option : options) values.push_back(qx::Utf8ToCp437(option));
  qx::SetupChoices choices;
  qx::ReadExistingChoices(choices);
  qx::ApplySetupOptions(values, choices);
  if (options.empty()) AskChoices(choices);
  if (std::string error = qx::CheckSetupChoices(choices); !error.empty()) {
    qx::ErrorLine(error);
    return 2;
  }
  qx::WriteSetupFiles(choices);
  qx::ConsoleLine("Die Einstellungen sind gespeichert.");
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return qx::RunProgram(Main, argc, argv); }

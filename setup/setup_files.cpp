#include "setup/setup_files.h"

#include "common/config.h"
#include "common/number_text.h"
#include "common/settings.h"
#include "platform/dos_file.h"
#include "platform/dos_path.h"
#include "platform/host_install.h"
#include "platform/run_error.h"

namespace qx {
namespace {

const char* const kPrograms[] = {"quorax", "qxboard", "qxstart", "qrxsetup"};
const char* const kTitleFiles[] = {"quorax.pal", "quorax.pic"};

// Line 1 is read as an item: a comma or blanks at either end survive only in
// quotes.
std::string FirstLine(const std::string& directory) {
  bool needs_quotes = directory.find(',') != std::string::npos ||
                      (!directory.empty() && (directory.front() == ' ' || directory.back() == ' '));
  return needs_quotes ? "\"" + directory + "\"" : directory;
}

}  // namespace

void ReadExistingChoices(SetupChoices& choices) {
  try {
    Config config = ReadConfig(ConfigReader::kQuorax);
    choices.crosspoint_dir = config.crosspoint_dir;
    choices.own_address = config.own_address;
    choices.user_name = config.user_name;
    choices.install_dir = config.install_dir;
  } catch (const RunError&) {
    return;
  }
  try {
    choices.settings = ReadSettings(choices.install_dir);
  } catch (const RunError&) {
  }
}

void WriteSetupFiles(const SetupChoices& choices) {
  // Both files are opened before either is written, so that a missing
  // installation directory leaves the old configuration in place.
  TextOutput config(kConfigPath);
  TextOutput file(choices.install_dir + kSettingsFileName);
  config.WriteLine(FirstLine(choices.crosspoint_dir));
  config.WriteLine(choices.own_address);
  config.WriteLine(choices.user_name);
  config.WriteLine(choices.install_dir);
  config.WriteLine("QUORAX V1.0");

  const Settings& settings = choices.settings;
  for (int value : {settings.title_style, settings.light_square_colour,
                    settings.dark_square_colour, settings.own_piece_colour,
                    settings.opponent_piece_colour}) {
    file.WriteLine(NumberLine(value));
  }
  file.Close();
  config.Close();
}

void CreateDrive(const std::string& host_dir, const std::string& program_dir) {
  std::string drive = AbsoluteHostPath(host_dir);
  std::string install = drive + "/QUORAX";
  MakeHostDirectories(install);
  MakeHostDirectories(drive + "/XP/Autoexec");
  SetDriveRoot('C', drive);

  for (const char* program : kPrograms) {
    std::string binary = program_dir + "/" + program;
    if (HostFileExists(binary)) LinkHostFile(binary, install + "/" + program);
  }
  for (const char* name : kTitleFiles) {
    for (const std::string& dir : {program_dir, program_dir + "/../share/quorax"}) {
      std::string source = dir + "/" + name;
      if (HostFileExists(source)) {
        CopyHostFile(source, install + "/" + name);
        break;
      }
    }
  }
}

}  // namespace qx

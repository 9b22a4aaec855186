#include "setup/drive_creation.h"

#include <optional>

#include "platform/dos_path.h"
#include "platform/host_install.h"

namespace qx {
namespace {

const char* const kPrograms[] = {"quorax", "qxboard", "qxstart", "qrxsetup"};
const char* const kTitleFiles[] = {"quorax.pal", "quorax.pic"};

std::optional<std::string> TitleFile(const std::string& program_dir,
                                     const char* name) {
  for (const std::string& dir :
       {program_dir, program_dir + "/../share/quorax"}) {
    std::string source = dir + "/" + name;
    if (HostFileExists(source)) return source;
  }
  return std::nullopt;
}

}  // namespace

std::vector<std::string> MissingDriveFiles(const std::string& program_dir) {
  std::vector<std::string> missing;
  for (const char* program : kPrograms) {
    std::string binary = program_dir + "/" + program;
    if (!HostFileExists(binary)) missing.push_back(binary);
  }
  for (const char* name : kTitleFiles) {
    if (!TitleFile(program_dir, name)) {
      missing.push_back(std::string(name) + " (in " + program_dir + " oder " +
                        AbsoluteHostPath(program_dir + "/../share/quorax") +
                        ")");
    }
  }
  return missing;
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
    if (std::optional<std::string> source = TitleFile(program_dir, name)) {
      CopyHostFile(*source, install + "/" + name);
    }
  }
}

}  // namespace qx

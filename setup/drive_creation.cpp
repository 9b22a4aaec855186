// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/drive_creation.h"

#include <initializer_list>
#include <optional>

#include "platform/dos_path.h"
#include "platform/host_install.h"

namespace qx {
namespace {

// The user programs are beside the setup program; the companions are there
// too in the build tree, and in their own folder once installed.
const char* const kPrograms[] = {"quorax", "qrxsetup"};
const char* const kCompanions[] = {"qxboard", "qxstart"};
const char* const kTitleFiles[] = {"quorax.pal", "quorax.pic"};

// The first of dirs holding the file `name`.
std::optional<std::string> FirstFound(std::initializer_list<std::string> dirs,
                                      const char* name) {
  // The order of dirs is the order of preference: the first hit ends the search, and later folders
  // are not looked at.
  for (const std::string& dir : dirs) {
    std::string source = dir + "/" + name;
    if (HostFileExists(source)) return source;
  }
  return std::nullopt;
}

// The setup program's own folder comes first, so a companion in the build tree wins over one in
// the installed folder.
std::optional<std::string> Companion(const std::string& program_dir,
                                     const char* name) {
  return FirstFound({program_dir, CompanionDirectory(program_dir)}, name);
}

std::optional<std::string> TitleFile(const std::string& program_dir,
                                     const char* name) {
  return FirstFound({program_dir, DataDirectory(program_dir)}, name);
}

}  // namespace

// Uses the same lookups as CreateDrive, so an empty result means that CreateDrive would find each
// file too, as long as none vanishes in between.
std::vector<std::string> MissingDriveFiles(const std::string& program_dir) {
  std::vector<std::string> missing;
  for (const char* program : kPrograms) {
    std::string binary = program_dir + "/" + program;
    if (!HostFileExists(binary)) missing.push_back(binary);
  }
  for (const char* name : kCompanions) {
    if (!Companion(program_dir, name)) {
      // One entry covers one missing file but names both places searched, since either would do.
      missing.push_back(program_dir + "/" + name + " (oder " +
                        AbsoluteHostPath(CompanionDirectory(program_dir)) +
                        "/" + name + ")");
    }
  }
  for (const char* name : kTitleFiles) {
    if (!TitleFile(program_dir, name)) {
      missing.push_back(std::string(name) + " (in " + program_dir + " oder " +
                        AbsoluteHostPath(DataDirectory(program_dir)) + ")");
    }
  }
  return missing;
}

// The folders are made first, as the links and copies go into them.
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
  for (const char* name : kCompanions) {
    if (std::optional<std::string> binary = Companion(program_dir, name)) {
      LinkHostFile(AbsoluteHostPath(*binary), install + "/" + name);
    }
  }
  for (const char* name : kTitleFiles) {
    if (std::optional<std::string> source = TitleFile(program_dir, name)) {
      // Copied, not linked like the programs, so the drive holds its own title files and does not
      // depend on the source staying in place.
      CopyHostFile(*source, install + "/" + name);
    }
  }
}

}  // namespace qx

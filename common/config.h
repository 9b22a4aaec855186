// SPDX-License-Identifier: GPL-3.0-or-later
// The installation configuration file "C:\Quorax.cfg", as each program reads
// it.
#pragma once

#include <string>

#include "common/text_reader.h"

namespace qx {

inline constexpr const char* kConfigPath = "C:\\Quorax.cfg";

struct Config {
  std::string crosspoint_dir;  // CrossPointDir, with trailing backslash
  std::string own_address;     // OwnAddress
  std::string user_name;       // UserName
  std::string install_dir;     // InstallDir, with trailing backslash
  std::string fifth_line;
};

enum class ConfigReader {
  kQuorax,   // item + line + line + line + line
  kQxboard,  // item + line + line + line
  kQxstart,  // item for all five
};

// Reads the file as the given program does. Missing: 53; too few lines: 62.
Config ReadConfig(ConfigReader reader);
// The same from an open reader of the file's text.
Config ReadConfig(TextReader& file, ConfigReader reader);

}  // namespace qx

// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/config.h"

#include "common/text_reader.h"

namespace qx {

// Reads the installation values in their fixed order; the path form opens the file and hands its
// reader to the other form. The first value is an item for every program, the later ones items or
// whole lines.
Config ReadConfig(ConfigReader reader) {
  TextReader file(kConfigPath);
  return ReadConfig(file, reader);
}

Config ReadConfig(TextReader& file, ConfigReader reader) {
  Config config;
  bool items = reader == ConfigReader::kQxstart;
  auto next = [&] { return items ? file.ReadItem() : file.ReadLine(); };
  config.crosspoint_dir = file.ReadItem();
  config.own_address = next();
  config.user_name = next();
  config.install_dir = next();
  // For kQxboard the field stays empty, and a file of four lines is enough.
  if (reader != ConfigReader::kQxboard) config.fifth_line = next();
  return config;
}

}  // namespace qx

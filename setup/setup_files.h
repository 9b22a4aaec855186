// SPDX-License-Identifier: GPL-3.0-or-later
// The setup program's files: what an existing configuration holds, and
// writing the configuration file and the settings file.
#pragma once

#include <string>

#include "setup/setup_choices.h"

namespace qx {

// Takes the values of an existing "C:\Quorax.cfg" (read as QUORAX reads it)
// and of its settings file into the choices. The settings file is the one in
// the configuration's installation directory, or in `fallback_install_dir`
// when the configuration holds none. A missing file is passed over (nothing
// to keep). Every value a file that is there does not hold, because it is
// short or cannot be read at all, goes into choices.unread; every value it
// does hold is kept.
void ReadExistingChoices(SetupChoices& choices,
                         const std::string& fallback_install_dir);

// Writes "C:\Quorax.cfg" (five lines) and InstallDir + "QRXSETUP.SET" (five
// numbers, one per line). RunError when a file cannot be written.
void WriteSetupFiles(const SetupChoices& choices);

// "" when the DOS directory exists (so the settings file can be written in
// it), else a German message naming the directory and the host path that is
// missing.
std::string MissingFolderMessage(const std::string& dos_dir);

}  // namespace qx

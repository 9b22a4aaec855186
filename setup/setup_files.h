// The setup program's output: the configuration file, the settings file and,
// on request, a complete drive C with the programs and the title picture.
#pragma once

#include <string>

#include "setup/setup_choices.h"

namespace qx {

// Takes the values of an existing "C:\Quorax.cfg" and of its settings file
// into the choices; files that are missing or short are passed over.
void ReadExistingChoices(SetupChoices& choices);

// Writes "C:\Quorax.cfg" (five lines) and InstallDir + "QRXSETUP.SET" (five
// numbers, one per line). RunError when a file cannot be written.
void WriteSetupFiles(const SetupChoices& choices);

// Makes host_dir drive C for this process and lays out QUORAX\ (links to the
// programs in program_dir, the title picture files) and XP\Autoexec\.
void CreateDrive(const std::string& host_dir, const std::string& program_dir);

}  // namespace qx

// SPDX-License-Identifier: GPL-3.0-or-later
// A complete drive C for a first start: QUORAX\ with links to the programs
// and the title picture files, and CrossPoint's XP\Autoexec\.
#pragma once

#include <string>
#include <vector>

namespace qx {

// The files a drive made from program_dir would need but that are not there,
// each named with where it was looked for: quorax and qrxsetup beside the
// setup program, qxboard and qxstart beside them or in the installed
// companion folder (../libexec/quorax), the title picture files beside them
// or in the installed data folder (../share/quorax). Empty when all are
// there.
std::vector<std::string> MissingDriveFiles(const std::string& program_dir);

// Makes host_dir drive C for this process and lays out QUORAX\ and
// XP\Autoexec\. Check MissingDriveFiles first: what is missing is left out.
void CreateDrive(const std::string& host_dir, const std::string& program_dir);

}  // namespace qx

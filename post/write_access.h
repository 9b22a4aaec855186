// SPDX-License-Identifier: GPL-3.0-or-later
// A step that writes into a directory of drive C finds out first whether it
// may: on a read-only drive, fetching, sending and writing a text copy stop
// before anything is fetched, sent or half done, and say which directory
// could not be written.
#pragma once

#include <string>

namespace qx::post {

// Throws PostError "STEP: nicht beschreibbar, Dateisystem schreibgeschützt
// (DIR)" (or "..., Zugriff verweigert (DIR)") when files cannot be created
// in the existing host directory.
void RequireWritable(const std::string& step, const std::string& host_dir);

}  // namespace qx::post

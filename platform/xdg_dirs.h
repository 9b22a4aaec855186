// SPDX-License-Identifier: GPL-3.0-or-later
// The XDG base directories the programs use, read in one place as the
// freedesktop.org base-directory rules have it.
#pragma once

#include <optional>
#include <string>

namespace qx {

enum class XdgDir {
  kConfigHome,  // XDG_CONFIG_HOME, else $HOME/.config
  kDataHome,    // XDG_DATA_HOME, else $HOME/.local/share
  kRuntimeDir,  // XDG_RUNTIME_DIR, without a default
};

// The directory: the variable's value when it is an absolute path (a
// relative or empty one is ignored, as the rules say), else the default
// under $HOME; nullopt without either (HOME unset or empty, or no runtime
// directory).
std::optional<std::string> XdgBaseDir(XdgDir dir);

}  // namespace qx

// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/xdg_dirs.h"

#include <cstdlib>

namespace qx {
namespace {

// Resolves a base directory from the environment at each call, caching nothing: RuleOf pairs the
// directory with a variable and an optional suffix, and XdgBaseDir tries them in that order.
struct Rule {
  const char* variable;
  const char* under_home;  // nullptr: no default
};

Rule RuleOf(XdgDir dir) {
  switch (dir) {
    case XdgDir::kConfigHome:
      return {"XDG_CONFIG_HOME", "/.config"};
    case XdgDir::kDataHome:
      return {"XDG_DATA_HOME", "/.local/share"};
    case XdgDir::kRuntimeDir:
      break;
  }
  return {"XDG_RUNTIME_DIR", nullptr};
}

}  // namespace

std::optional<std::string> XdgBaseDir(XdgDir dir) {
  const Rule rule = RuleOf(dir);
  // The leading '/' is the whole test, so "cfg" falls through to the default and an absolute path
  // is returned without looking whether it exists.
  if (const char* value = std::getenv(rule.variable);
      value != nullptr && value[0] == '/') {
    return std::string(value);
  }
  const char* home = std::getenv("HOME");
  if (rule.under_home == nullptr || home == nullptr || *home == '\0')
    return std::nullopt;
  return std::string(home) + rule.under_home;
}

}  // namespace qx

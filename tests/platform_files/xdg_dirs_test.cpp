// SPDX-License-Identifier: GPL-3.0-or-later
// The XDG base directories: an absolute value wins, a relative or empty one
// is ignored for the default under $HOME; the runtime directory has none.
#include "platform/xdg_dirs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace qx {
namespace {

// Sets (or, for nullptr, unsets) a variable for the test's lifetime.
class ScopedVariable {
 public:
  // The old value is copied before Set runs, because changing the variable may invalidate the
  // pointer from getenv.
  ScopedVariable(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    if (old != nullptr) old_ = old;
    Set(value);
  }
  // A variable that was unset before is unset again, not left as an empty string.
  ~ScopedVariable() { Set(old_ ? old_->c_str() : nullptr); }
  // A copy would restore the variable a second time, possibly over a newer value.
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  void Set(const char* value) {
    if (value == nullptr) {
      ::unsetenv(name_);
    } else {
      ::setenv(name_, value, 1);
    }
  }
  // Not copied: the name must outlive this object, as the string literals used here do.
  const char* name_;
  // Empty optional means the variable was unset, which differs from set to "".
  std::optional<std::string> old_;
};

TEST(XdgDirsTest, AbsoluteValuesOnlyElseTheDefaultUnderHome) {
  struct Case {
    XdgDir dir;
    const char* variable;
    const char* value;  // nullptr: unset
    const char* home;   // nullptr: unset
    std::optional<std::string> want;
  };
  // An absolute value needs no HOME, but the default does: "conf" with HOME unset gives nullopt,
  // and so does an unset XDG_DATA_HOME with an empty HOME. XDG_RUNTIME_DIR gives nullopt even with
  // HOME at "/h".
  const Case cases[] = {
      {XdgDir::kConfigHome, "XDG_CONFIG_HOME", "/x/conf", "/h", "/x/conf"},
      {XdgDir::kConfigHome, "XDG_CONFIG_HOME", "conf", "/h", "/h/.config"},
      {XdgDir::kConfigHome, "XDG_CONFIG_HOME", "./conf", "/h", "/h/.config"},
      {XdgDir::kConfigHome, "XDG_CONFIG_HOME", "~/conf", "/h", "/h/.config"},
      {XdgDir::kConfigHome, "XDG_CONFIG_HOME", "", "/h", "/h/.config"},
      {XdgDir::kConfigHome, "XDG_CONFIG_HOME", nullptr, "/h", "/h/.config"},
      {XdgDir::kConfigHome, "XDG_CONFIG_HOME", "conf", nullptr, std::nullopt},
      {XdgDir::kConfigHome, "XDG_CONFIG_HOME", "/x/conf", nullptr, "/x/conf"},
      {XdgDir::kDataHome, "XDG_DATA_HOME", "/x/data", "/h", "/x/data"},
      {XdgDir::kDataHome, "XDG_DATA_HOME", "data", "/h", "/h/.local/share"},
      {XdgDir::kDataHome, "XDG_DATA_HOME", nullptr, "", std::nullopt},
      {XdgDir::kRuntimeDir, "XDG_RUNTIME_DIR", "/run/user/7", "/h",
       "/run/user/7"},
      {XdgDir::kRuntimeDir, "XDG_RUNTIME_DIR", "run", "/h", std::nullopt},
      {XdgDir::kRuntimeDir, "XDG_RUNTIME_DIR", nullptr, "/h", std::nullopt},
  };
  for (const Case& c : cases) {
    // Both guards live for one iteration and restore in reverse order at its end, so no case sees
    // the settings of the one before.
    const ScopedVariable variable(c.variable, c.value);
    const ScopedVariable home("HOME", c.home);
    EXPECT_EQ(XdgBaseDir(c.dir), c.want)
        << c.variable << "=" << (c.value == nullptr ? "(unset)" : c.value)
        << " HOME=" << (c.home == nullptr ? "(unset)" : c.home);
  }
}

}  // namespace
}  // namespace qx

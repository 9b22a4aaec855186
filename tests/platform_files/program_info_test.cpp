// SPDX-License-Identifier: GPL-3.0-or-later
// Which command lines ask for --help or --version: only exactly one of the
// two words, alone. A mail path, whatever it looks like, is left to the
// program.
#include "platform/program_info.h"

#include <gtest/gtest.h>

#include <vector>

namespace qx {
namespace {

TEST(InfoOptionTest, OnlyTheWholeWordAloneAsks) {
  struct Case {
    std::vector<const char*> args;  // after the program name
    InfoOption want;
  };
  const Case cases[] = {
      {{"--help"}, InfoOption::kHelp},
      {{"--version"}, InfoOption::kVersion},
      {{}, InfoOption::kNone},
      {{"C:\\MAIL\\PARTIE.TXT"}, InfoOption::kNone},
      {{"/home/ich/--help"}, InfoOption::kNone},
      {{"--HELP"}, InfoOption::kNone},
      {{"--help "}, InfoOption::kNone},
      {{" --version"}, InfoOption::kNone},
      {{"-h"}, InfoOption::kNone},
      {{"--versions"}, InfoOption::kNone},
      {{"--help", "--version"}, InfoOption::kNone},
      {{"--version", "C:\\MAIL\\PARTIE.TXT"}, InfoOption::kNone},
      {{"C:\\MAIL\\PARTIE.TXT", "--help"}, InfoOption::kNone},
      {{"/TEMP"}, InfoOption::kNone},
      {{""}, InfoOption::kNone},
  };
  for (const Case& c : cases) {
    std::vector<const char*> argv = {"quorax"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    argv.push_back(nullptr);
    EXPECT_EQ(InfoOptionOf(static_cast<int>(argv.size()) - 1, argv.data()),
              c.want)
        << (c.args.empty() ? "(none)" : c.args[0]) << ", " << c.args.size()
        << " argument(s)";
  }
}

}  // namespace
}  // namespace qx

// SPDX-License-Identifier: GPL-3.0-or-later
// The command line every program reads: GNU options, -h and --help,
// --version, "--" ending the options, a lone "-" as an operand, and the
// German messages of a wrong call.
#include "common/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qx {
namespace {

enum { kConfig, kCrosspoint, kFen };
constexpr OptionRule kSpecs[] = {{"config", true, kConfig},
                                 {"crosspoint-dir", true, kCrosspoint},
                                 {"fen", false, kFen}};

// "id=value" for each option, for a readable comparison.
std::vector<std::string> Shown(const std::vector<ParsedOption>& options) {
  std::vector<std::string> shown;
  for (const ParsedOption& o : options)
    shown.push_back(std::to_string(o.id) + "=" + o.value);
  return shown;
}

TEST(CommandLineTest, ReadsOptionsAndOperandsTheGnuWay) {
  constexpr OptionPlace kFront = OptionPlace::kBeforeOperands;
  constexpr OptionPlace kMixed = OptionPlace::kAnywhere;
  struct Case {
    std::vector<std::string> words;
    OptionPlace place;
    Ask ask;
    std::vector<std::string> options;  // Shown()
    std::vector<std::string> operands;
    std::string error;
  };
  const Case cases[] = {
      {{}, kFront, Ask::kRun, {}, {}, ""},
      {{"-h"}, kFront, Ask::kHelp, {}, {}, ""},
      {{"--help"}, kMixed, Ask::kHelp, {}, {}, ""},
      {{"--he"}, kMixed, Ask::kHelp, {}, {}, ""},
      {{"--version"}, kFront, Ask::kVersion, {}, {}, ""},
      {{"--fen", "--version", "-x"}, kMixed, Ask::kVersion, {}, {}, ""},
      // A cut-short cluster must not leak into the next scan.
      {{"-xh"}, kMixed, Ask::kWrongCall, {}, {}, "Unbekannte Option: -x"},
      {{"-hx"}, kMixed, Ask::kHelp, {}, {}, ""},
      // A lone "-" is standard input; "--" ends the options.
      {{"-"}, kFront, Ask::kRun, {}, {"-"}, ""},
      {{"--fen", "-", "--fen"}, kMixed, Ask::kRun, {"2=", "2="}, {"-"}, ""},
      {{"--", "-h", "--"}, kMixed, Ask::kRun, {}, {"-h", "--"}, ""},
      {{"a", "--", "--fen"}, kMixed, Ask::kRun, {}, {"a", "--fen"}, ""},
      // In front only: a mail path and everything after it are operands.
      {{"C:\\MAIL\\X.TXT", "--help"},
       kFront,
       Ask::kRun,
       {},
       {"C:\\MAIL\\X.TXT", "--help"},
       ""},
      {{"C:\\MAIL\\X.TXT", "--help"}, kMixed, Ask::kHelp, {}, {}, ""},
      {{"a", "--fen", "b"}, kMixed, Ask::kRun, {"2="}, {"a", "b"}, ""},
      {{"--fen", "a", "--fen"}, kFront, Ask::kRun, {"2="}, {"a", "--fen"}, ""},
      // The companions' command tails are operands as they stand.
      {{" 1, 52,3"}, kFront, Ask::kRun, {}, {" 1, 52,3"}, ""},
      {{"/TEMP "}, kFront, Ask::kRun, {}, {"/TEMP "}, ""},
      {{"2,", "57,", "3"}, kFront, Ask::kRun, {}, {"2,", "57,", "3"}, ""},
      // Values: separate or after '=', taken even when they look like one.
      {{"--config", "-", "--config=a=b"},
       kMixed,
       Ask::kRun,
       {"0=-", "0=a=b"},
       {},
       ""},
      {{"--config", "--fen"}, kMixed, Ask::kRun, {"0=--fen"}, {}, ""},
      {{"--cross", "D:\\XP"}, kMixed, Ask::kRun, {"1=D:\\XP"}, {}, ""},
      {{"--config"},
       kMixed,
       Ask::kWrongCall,
       {},
       {},
       "Bei --config fehlt der Wert."},
      {{"--fen=1"},
       kMixed,
       Ask::kWrongCall,
       {},
       {},
       "--fen nimmt keinen Wert."},
      {{"--help=1"},
       kMixed,
       Ask::kWrongCall,
       {},
       {},
       "--help nimmt keinen Wert."},
      {{"--frob=1"},
       kMixed,
       Ask::kWrongCall,
       {},
       {},
       "Unbekannte Option: --frob"},
      {{"--c"}, kMixed, Ask::kWrongCall, {}, {}, "Mehrdeutige Option: --c"},
      {{"-1,5,3"}, kFront, Ask::kWrongCall, {}, {}, "Unbekannte Option: -1"},
      {{"a", "-x"}, kMixed, Ask::kWrongCall, {}, {}, "Unbekannte Option: -x"},
  };
  for (const Case& c : cases) {
    std::string words;
    for (const std::string& w : c.words) words += "[" + w + "]";
    const Arguments got = ParseArguments(c.words, kSpecs, c.place);
    EXPECT_EQ(got.ask, c.ask) << words;
    EXPECT_EQ(got.error, c.error) << words;
    if (c.ask != Ask::kRun) continue;
    EXPECT_EQ(Shown(got.options), c.options) << words;
    EXPECT_EQ(got.operands, c.operands) << words;
  }
}

// main's argv is read from after the program name and left as it was
// (getopt_long reorders what it scans).
TEST(CommandLineTest, LeavesMainsArgumentsAlone) {
  const char* argv[] = {"qxpgn", "a", "--fen", "b", nullptr};
  const Arguments got = ParseArguments(4, argv, kSpecs, OptionPlace::kAnywhere);
  EXPECT_EQ(got.operands, (std::vector<std::string>{"a", "b"}));
  EXPECT_STREQ(argv[1], "a");
  EXPECT_STREQ(argv[2], "--fen");
}

}  // namespace
}  // namespace qx

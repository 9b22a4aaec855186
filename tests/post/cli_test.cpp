// SPDX-License-Identifier: GPL-3.0-or-later
// qxpost's command line: the program's options before the command, the
// command's after it, "-" as standard input and "--" ending the options.
#include "post/commands/cli.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qx::post {
namespace {

TEST(QxpostCommandLineTest, CommandsTheirOptionsAndOperands) {
  struct Case {
    std::vector<std::string> words;
    Command command;
    std::vector<std::string> args;
    std::string config;     // "" for the default path
    bool keep = false;      // open --no-send
    bool one_line = false;  // send --summary
  };
  const Case cases[] = {
      {{}, Command::kScreen, {}, ""},
      {{"-h"}, Command::kHelp, {}, ""},
      {{"fetch", "-h"}, Command::kHelp, {}, ""},
      {{"open", "3", "--help"}, Command::kHelp, {}, ""},
      {{"list", "--version"}, Command::kVersion, {}, ""},
      {{"fetch", "-"}, Command::kFetch, {"-"}, ""},
      {{"fetch", "a.eml", "-", "b"}, Command::kFetch, {"a.eml", "-", "b"}, ""},
      {{"open", "-"}, Command::kOpen, {"-"}, ""},
      {{"open", "--", "-x.eml"}, Command::kOpen, {"-x.eml"}, ""},
      {{"open", "--", "--no-send"}, Command::kOpen, {"--no-send"}, ""},
      {{"open", "7", "--no-send"}, Command::kOpen, {"7"}, "", true},
      {{"send", "--summary"}, Command::kSend, {}, "", false, true},
      {{"--config", "-", "list"}, Command::kList, {}, "-"},
      {{"--config=p.conf", "game", "4"}, Command::kGame, {"4"}, "p.conf"},
      // A command's word after --config is the command, not an option.
      {{"--config", "x", "pgn", "2"}, Command::kPgn, {"2"}, "x"},
  };
  for (const Case& c : cases) {
    std::string words;
    for (const std::string& w : c.words) words += "[" + w + "]";
    const Invocation got = ParseCommandLine(c.words);
    EXPECT_EQ(got.error, "") << words;
    EXPECT_EQ(got.command, c.command) << words;
    EXPECT_EQ(got.args, c.args) << words;
    if (!c.config.empty()) {
      EXPECT_EQ(got.config_path, c.config) << words;
    }
    EXPECT_EQ(got.after_open == AfterOpen::kKeep, c.keep) << words;
    EXPECT_EQ(got.report == SendReport::kOneLine, c.one_line) << words;
  }
}

TEST(QxpostCommandLineTest, WrongCallsSayWhatIsWrong) {
  struct Case {
    std::vector<std::string> words;
    const char* error;
  };
  const Case cases[] = {
      {{"fetch", "-x"}, "Unbekannte Option: -x"},
      {{"list", "--no-send"}, "Unbekannte Option: --no-send"},
      {{"--summary", "send"}, "Unbekannte Option: --summary"},
      {{"--config"}, "Bei --config fehlt der Wert."},
      {{"frob"}, "Unbekannter Befehl: frob"},
      {{"open"}, "Falsche Zahl von Argumenten f\x81r open."},
      {{"open", "-", "-"}, "Falsche Zahl von Argumenten f\x81r open."},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ParseCommandLine(c.words).error, c.error) << c.words[0];
}

}  // namespace
}  // namespace qx::post

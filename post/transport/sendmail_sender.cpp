// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/transport/sendmail_sender.h"

#include <glib.h>

#include "platform/host_process.h"
#include "post/mail/charset.h"
#include "post/post_error.h"
#include "post/transport/transfer_failure.h"

namespace qx::post {

// Splits the command by the shell's quoting rules without running a shell, so variables and
// wildcards stay plain text. A command that cannot be parsed does not throw here: it leaves
// `words_` empty, which the other methods check before using words_[0].
SendmailSender::SendmailSender(const std::string& command) : command_(command) {
  gchar** argv = nullptr;
  GError* error = nullptr;
  if (g_shell_parse_argv(command.c_str(), nullptr, &argv, &error)) {
    for (gchar** word = argv; *word != nullptr; ++word)
      words_.emplace_back(*word);
    g_strfreev(argv);
  } else {
    g_error_free(error);
  }
}

std::string SendmailSender::Name() const {
  return "sendmail " + Utf8ToCp437(words_.empty() ? command_ : words_[0]);
}

bool SendmailSender::Present() const {
  if (words_.empty()) return false;
  // Takes a path as well as a bare name looked up in PATH. The string returned belongs to the
  // caller.
  gchar* found = g_find_program_in_path(words_[0].c_str());
  const bool present = found != nullptr;
  g_free(found);
  return present;
}

void SendmailSender::Send(const std::string& from, const std::string& to,
                          std::string_view message) {
  if (words_.empty()) {
    throw TransferFailure(Name() + " Aufruf",
                          "unlesbare Befehlszeile in [smtp] sendmail",
                          FailureScope::kServer);
  }
  // The command's own options come first: "/usr/sbin/sendmail -C /etc/other" runs with -C
  // /etc/other -i -f FROM -- TO. The "--" keeps a recipient that begins with a dash from being
  // read as an option.
  std::vector<std::string> args(words_.begin() + 1, words_.end());
  // -i: a line of a single dot is text, not the end.
  args.insert(args.end(), {"-i", "-f", from, "--", to});
  const PipedRun run = RunHostProgramPiped(words_[0], args, message);
  if (run.status == 0) return;
  // A negative status means the program never started, which the next message would meet as well,
  // hence kServer. A positive one is taken as a refusal of this message alone.
  if (run.status < 0) {
    throw TransferFailure(Name() + " Start", "l\x84sst sich nicht starten",
                          FailureScope::kServer);
  }
  // Only the first line of the error output fits the one-line message; without a line feed, find
  // gives npos and the whole text is kept.
  std::string said = run.errors.substr(0, run.errors.find('\n'));
  std::string cause = "abgelehnt, Exit-Code " + std::to_string(run.status);
  if (!said.empty()) cause += ": " + Utf8ToCp437(said);
  throw TransferFailure(Name() + " Versand", cause, FailureScope::kMessage);
}

}  // namespace qx::post

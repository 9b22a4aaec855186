// SPDX-License-Identifier: GPL-3.0-or-later
// The commands of qxpost. Each returns the program's exit code and throws
// PostError for a step that failed.
#pragma once

#include <string>
#include <vector>

#include "post/config.h"

namespace qx::post {

// Opens the window for a machine this process created; false without one,
// and then the German reason (code page 437) in its argument.
using OpenWindowFunction = bool (*)(std::string* why_not);

// Fetches every new mail from the given local paths (.eml file, Maildir,
// mbox), or without paths from the local mailbox, into the store.
int FetchCommand(const PostConfig& config,
                 const std::vector<std::string>& paths);

// The games (one line each, numbered, the user to move first), then one
// line per stored mail, a mail that does not fit its game with the reason.
int ListCommand(const PostConfig& config);

// Each turn of game `number` (as "list" numbers them) with its date and
// thinking time.
int GameCommand(const PostConfig& config, const std::string& number);

// The text of stored mail `number` as the screen's viewer shows it; a
// mail the store only lists is fetched from where it is first (and kept).
int ShowCommand(const PostConfig& config, const std::string& number);

// Game `number` (as "list" numbers them) as PGN: the moves of its latest
// mail either way, the short message of every mail as a comment, the date
// of its first mail.
int PgnCommand(const PostConfig& config, const std::string& number);

// The analysis board of game `number` (as "list" numbers them), on the
// machine QUORAX_PC names or in a window `open_window` opens; 1 without
// one.
int AnalyseCommand(const PostConfig& config, const std::string& number,
                   OpenWindowFunction open_window);

// The plan of conditional moves of game NUMBER: shown; with `clear`
// removed; with a `plan_file` (a PGN with variations from the position the
// opponent is to move in) checked and kept.
int PlanCommand(const PostConfig& config, const std::string& number, bool clear,
                const std::string& plan_file);

// Writes the text copy of a stored mail (by id) or of a mail file (kept in
// the store first) into C:\XP\POST\ and runs quorax on it. When quorax
// ended well and `after_open` says so, sends what waits in the outbox and
// says how in one line. Returns quorax's exit code when it is not 0, else 1
// when a reply stays behind, else 0.
int OpenCommand(const PostConfig& config, const std::string& mail,
                AfterOpen after_open);

// How "send" reports.
enum class SendReport {
  kEachFile,  // a line per file, with its Message-ID
  kOneLine,   // the whole run in one line (what the screen shows)
};

// Sends every message file waiting in CrossPoint's Autoexec directory and
// moves each one the server accepted to Autoexec\sent\. Exit code 1 when
// any file that could be sent stays behind.
int SendCommand(const PostConfig& config, SendReport report);

// Connects to the configured servers, logs in and says what works.
int CheckCommand(const PostConfig& config);

// "watch --events", for the screen: waits for new mail in the IMAP folder
// with IDLE until standard output hangs up, one line on it for each event
// (post/idle/watch_lines.h); a lost connection is made again, less often
// after each failure in a row. Exit code kExitNoIdle (cli.h) when the
// server does not offer IDLE.
int WatchCommand(const PostConfig& config);

// "watch", the post office as a service: fetches what came, sends what
// waits, then the same at each new mail (IDLE, else every check_minutes),
// one line on standard error for each thing, until SIGTERM or SIGINT.
int WatchService(const PostConfig& config);

}  // namespace qx::post

// SPDX-License-Identifier: GPL-3.0-or-later
#include "pgn/qxpgn_cli.h"

#include "common/command_line.h"
#include "pgn/mail_game.h"
#include "pgn/pgn_export.h"
#include "platform/console.h"
#include "platform/host_file.h"
#include "platform/run_error.h"

namespace qx::pgn {
namespace {

// More than any mail of a game; a bigger input is no mail.
constexpr size_t kMaxMailBytes = 64u << 20;

// One line per '\n'.
constexpr const char* kHelp =
    "Aufruf: qxpgn [--fen] MAIL|MSD|-\n"
    "\n"
    "Schreibt die Partie einer Spiel-Mail (wie empfangen, .eml, oder ihre\n"
    "Textkopie), einer Antwortdatei (.msd) oder der Standardeingabe (-) als\n"
    "PGN auf die Standardausgabe.\n"
    "\n"
    "  --fen       statt der PGN die Stellung nach dem letzten erlaubten Zug\n"
    "              als FEN\n"
    "  -h, --help  diese Hilfe\n"
    "  --version   die Version\n"
    "\n"
    "Eine Datei, deren Name mit - beginnt, steht nach --.\n"
    "\n"
    "Exit-Codes: 0 geschrieben, 1 keine Partie oder Datei nicht lesbar,\n"
    "2 falscher Aufruf.";

constexpr int kFen = 1;
// kOptions holds one rule, without a value. RunQxpgn relies on this when it reads a non-empty
// option list as --fen, so a second option here needs a check of the option's number there.
constexpr OptionRule kOptions[] = {{"fen", false, kFen}};

}  // namespace

int RunQxpgn(int argc, const char* const* argv, ReceivedTextOf received_text) {
  const Arguments arguments =
      ParseArguments(argc, argv, kOptions, OptionPlace::kAnywhere);
  // Help, version and faulty options end the run here, before the operand count is checked;
  // otherwise "qxpgn --help" would be refused for naming no mail.
  if (auto code = AnswerArguments(arguments, {"qxpgn", kHelp})) return *code;
  if (arguments.operands.size() != 1)
    return ReportWrongCall("qxpgn", "Bitte genau eine Mail angeben.");
  const bool fen = !arguments.options.empty();
  const std::string& path = arguments.operands[0];
  // Used in messages only; the read below goes by path, with "-" turned into /dev/stdin.
  const std::string name = path == "-" ? "Standardeingabe" : path;
  try {
    const std::string bytes =
        ReadHostFile(path == "-" ? "/dev/stdin" : path, kMaxMailBytes);
    // Decoding stands inside the try as well, so a RunError thrown there ends in the same message
    // and exit code 1 as a failed read.
    const std::optional<MailGame> mail = ReadMailGame(received_text(bytes));
    if (!mail) {
      ErrorLine("qxpgn: " + name +
                ": keine Partie gefunden (kein QUORAX-DatFile).");
      return 1;
    }
    if (fen) {
      DataLine(FinalFen(PgnGameOf(*mail)));
      return 0;
    }
    // DataLine writes UTF-8 in every locale, so a PGN sent to a file doesn't depend on the user's
    // settings, while the messages do.
    for (const std::string& line : PgnLines(PgnGameOf(*mail))) {
      DataLine(line);
    }
    return 0;
  } catch (const RunError& error) {
    ErrorLine("qxpgn: " + name + ": " + RunErrorMessageCp437(error.code()));
    return 1;
  }
}

}  // namespace qx::pgn

// SPDX-License-Identifier: GPL-3.0-or-later
#include "pgn/qxpgn_cli.h"

#include "pgn/mail_game.h"
#include "pgn/pgn_export.h"
#include "platform/console.h"
#include "platform/host_file.h"
#include "platform/program_info.h"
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
    "  --help      diese Hilfe (nur allein)\n"
    "  --version   die Version (nur allein)\n"
    "\n"
    "Exit-Codes: 0 geschrieben, 1 keine Partie oder Datei nicht lesbar,\n"
    "2 falscher Aufruf.";

}  // namespace

int RunQxpgn(int argc, const char* const* argv, ReceivedTextOf received_text) {
  if (AnswerInfoOption(argc, argv, "qxpgn", kHelp)) return 0;
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  std::vector<std::string> paths;
  bool fen = false;
  for (const std::string& arg : args) {
    if (arg == "--fen") {
      fen = true;
    } else if (arg.size() > 1 && arg[0] == '-') {
      ErrorLine("qxpgn: Unbekannte Option: " + arg);
      return 2;
    } else {
      paths.push_back(arg);
    }
  }
  if (paths.size() != 1) {
    ErrorLine("qxpgn: Bitte genau eine Mail angeben.");
    ErrorLine("Aufruf: qxpgn [--fen] MAIL|MSD|-  (qxpgn --help zeigt mehr)");
    return 2;
  }
  const std::string& path = paths[0];
  const std::string name = path == "-" ? "Standardeingabe" : path;
  try {
    const std::string bytes =
        ReadHostFile(path == "-" ? "/dev/stdin" : path, kMaxMailBytes);
    const std::optional<MailGame> mail = ReadMailGame(received_text(bytes));
    if (!mail) {
      ErrorLine("qxpgn: " + name +
                ": keine Partie gefunden (kein QUORAX-DatFile).");
      return 1;
    }
    if (fen) {
      ConsoleLine(FinalFen(PgnGameOf(*mail)));
      return 0;
    }
    for (const std::string& line : PgnLines(PgnGameOf(*mail))) {
      ConsoleLine(line);
    }
    return 0;
  } catch (const RunError& error) {
    ErrorLine("qxpgn: " + name + ": " + RunErrorMessageCp437(error.code()));
    return 1;
  }
}

}  // namespace qx::pgn

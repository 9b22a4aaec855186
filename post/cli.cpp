// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/cli.h"

#include "platform/console.h"
#include "platform/dos_path.h"
#include "platform/host_file.h"
#include "platform/program_info.h"
#include "post/commands.h"
#include "post/config.h"
#include "post/credentials.h"
#include "post/post_error.h"
#include "post/screen/post_screen.h"
#include "post/step.h"

namespace qx::post {
namespace {

// What --passwords-on-stdin reads at most: a pipe's buffer.
constexpr size_t kMaxTypedPasswords = 64 * 1024;

// One word of the command line with the number of arguments it takes, both bounds included.
// SIZE_MAX as the upper bound means no limit.
struct CommandName {
  const char* word;
  Command command;
  size_t min_args;
  size_t max_args;
};

// The bounds here are what RunQxpost relies on when it reads args[0]: a command that uses it needs
// a minimum of 1. The screen has no word of its own; it is what an empty command line means.
constexpr CommandName kCommands[] = {
    {"fetch", Command::kFetch, 0, SIZE_MAX}, {"list", Command::kList, 0, 0},
    {"game", Command::kGame, 1, 1},          {"pgn", Command::kPgn, 1, 1},
    {"open", Command::kOpen, 1, 1},          {"send", Command::kSend, 0, 0},
    {"check", Command::kCheck, 0, 0},        {"watch", Command::kWatch, 0, 0},
    {"show", Command::kShow, 1, 1},
};

// One line per '\n'.
constexpr const char* kHelp =
    "Aufruf: qxpost [--config DATEI] [BEFEHL [ARGUMENTE]]\n"
    "\n"
    "Ohne BEFEHL zeigt qxpost die Partien und Mails in seinem Fenster (auf\n"
    "einer Maschine, die QUORAX_PC nennt, auf deren Bildschirm). Ohne\n"
    "Laufwerk C bietet es dort die Einrichtung an: Laufwerk, Einstellungen,\n"
    "Mail-Konto in post.conf, dann die Pr\x81"
    "fung wie check.\n"
    "\n"
    "Die Post f\x81r QUORAX: holt Mails in die Postablage C:\\XP\\POST\\,\n"
    "startet QUORAX auf einer Mail und sendet, was QUORAX im Autoexec-\n"
    "Verzeichnis von CrossPoint hinterl\x84sst.\n"
    "\n"
    "  fetch [PFAD...]      neue Mails holen: aus .eml-Dateien, Maildirs oder\n"
    "                       mbox-Dateien, ohne PFAD vom IMAP-Server ([imap] "
    "url)\n"
    "                       oder aus dem lokalen Postfach ([local] mailbox,\n"
    "                       sonst $MAIL, sonst ~/Maildir); vom IMAP-Server "
    "auch\n"
    "                       die eigenen Antworten aus dem Ordner f\x81r "
    "gesendete\n"
    "                       Mails ([imap] sent_folder, sonst der als \\Sent\n"
    "                       markierte; none: keiner); - liest eine Mail von\n"
    "                       der Standardeingabe, ein Verzeichnis mit "
    "Maildirs\n"
    "                       darunter (wie mbsync es ablegt) jedes davon\n"
    "  list                 die Spiele (Gegner, Zug, wer am Zug ist, seit "
    "wann,\n"
    "                       die Zeit beider Seiten; nach Matt oder Patt das\n"
    "                       Ergebnis, beendete Spiele zuletzt), dann eine "
    "Zeile\n"
    "                       je Mail: Nummer, Datum, Absender, bei Spiel-Mails "
    "der\n"
    "                       Zug und wer am Zug ist, und was nicht ins Spiel "
    "passt\n"
    "  game NUMMER          jeder Zug eines Spiels mit Datum und Bedenkzeit\n"
    "  pgn NUMMER           ein Spiel als PGN, jede Kurznachricht als "
    "Kommentar\n"
    "  show NUMMER          eine Mail der Postablage: Absender, Betreff, "
    "Datum\n"
    "                       und Text (eine nur gelistete Mail wird dazu\n"
    "                       geholt, wo sie liegt, und behalten)\n"
    "  open [--no-send] NUMMER|DATEI\n"
    "                       Textkopie nach C:\\XP\\POST\\NUMMER.txt "
    "schreiben,\n"
    "                       quorax darauf starten (eine Datei kommt zuerst in\n"
    "                       die Postablage; -: von der Standardeingabe) und\n"
    "                       danach senden, was quorax\n"
    "                       hinterl\x84sst (nicht mit --no-send oder [send]\n"
    "                       after_open = no)\n"
    "  send [--summary]     jede .msd-Datei in Autoexec\\ senden ([smtp] url,\n"
    "                       sonst [smtp] sendmail, sonst /usr/sbin/sendmail);\n"
    "                       gesendete kommen nach Autoexec\\sent\\, nicht\n"
    "                       gesendete bleiben liegen (die Meldung sagt "
    "warum);\n"
    "                       mit [imap] url eine Kopie jeder gesendeten in den\n"
    "                       Ordner f\x81r gesendete Mails (scheitert sie: "
    "eine\n"
    "                       Warnung, das n\x84"
    "chste send holt sie nach);\n"
    "                       --summary: alles in einer Zeile\n"
    "  check                Server pr\x81"
    "fen: verbinden, TLS, anmelden, beim\n"
    "                       IMAP-Server der Ordner und die Zahl seiner "
    "Mails,\n"
    "                       auch der Ordner f\x81r gesendete Mails\n"
    "  watch                auf neue Mails im IMAP-Ordner warten (IDLE), eine\n"
    "                       Zeile je Ereignis: wartet, neu, gest\x94rt (der\n"
    "                       Bildschirm holt dann von selbst); Exit-Code 3, "
    "wenn\n"
    "                       der Server kein IDLE anbietet\n"
    "\n"
    "  --config DATEI       statt "
    "${XDG_CONFIG_HOME:-~/.config}/quorax/post.conf\n"
    "  --version            die Version (nur allein)\n"
    "\n"
    "Passw\x94rter: password_command in post.conf, sonst ~/.netrc, sonst\n"
    "fragt qxpost am Terminal.\n"
    "\n"
    "Exit-Codes: 0 erledigt, 1 ein Schritt ist gescheitert (die Meldung nennt\n"
    "Schritt und Ursache; bei send: eine Datei blieb liegen), 2 falscher\n"
    "Aufruf, 3 bei watch: der Server bietet kein IDLE an; open gibt den\n"
    "Exit-Code von quorax weiter, wenn er nicht 0 ist, sonst 1, wenn eine\n"
    "Antwort liegen blieb.";

void PrintHelp() { PrintLines(kHelp); }

}  // namespace

// Reads in three stages: options before the command, the command word, then its arguments. A wrong
// call is not thrown but put into `error`, which the caller must look at before the command. The
// default path is set first, so that an option can replace it.
Invocation ParseCommandLine(const std::vector<std::string>& words) {
  Invocation invocation;
  invocation.config_path = DefaultConfigPath();
  size_t i = 0;
  // rfind with position 0 looks at the first character alone. The loop stops at the first word
  // without a leading '-', and i then stands on the command. An empty word does not count as an
  // option and so ends the loop too.
  for (; i < words.size() && words[i].rfind('-', 0) == 0; ++i) {
    const std::string& option = words[i];
    // Returns at once, with the command as Invocation sets it up; words after it are not looked
    // at.
    if (option == "--help" || option == "-h") return invocation;
    // Takes the next word as the path whatever it looks like. For "--config a.conf list" i goes
    // from 0 to 1 here and to 2 in the loop head, so "list" is the command.
    if (option == "--config" && i + 1 < words.size()) {
      invocation.config_path = words[++i];
    } else if (option.rfind("--config=", 0) == 0) {
      // 9 is the length of "--config=", so "--config=a.conf" gives "a.conf".
      invocation.config_path = option.substr(9);
    } else if (option == "--passwords-on-stdin") {
      invocation.passwords_on_stdin = true;
    } else {
      // "--config" itself gets here just when it is the last word, with no path after it.
      invocation.error = option == "--config" ? "Bei --config fehlt die Datei."
                                              : "Unbekannte Option: " + option;
      return invocation;
    }
  }
  // Options alone still open the screen, with the path and the password setting they gave.
  if (i == words.size()) {
    invocation.command = Command::kScreen;
    return invocation;
  }
  const std::string& word = words[i];
  for (size_t k = i + 1; k < words.size(); ++k) {
    // Each of these options is known to one command. Elsewhere it stays an ordinary argument:
    // "list --no-send" has one argument where none is allowed and fails the count below, while
    // fetch would take it for a path.
    if (word == "open" && words[k] == "--no-send") {
      invocation.after_open = AfterOpen::kKeep;
    } else if (word == "send" && words[k] == "--summary") {
      invocation.report = SendReport::kOneLine;
    } else {
      invocation.args.push_back(words[k]);
    }
  }
  for (const CommandName& name : kCommands) {
    if (word != name.word) continue;
    invocation.command = name.command;
    // Sets the error but does not return yet, because a request for help among the arguments still
    // overrides it.
    if (invocation.args.size() < name.min_args ||
        invocation.args.size() > name.max_args) {
      invocation.error = "Falsche Zahl von Argumenten f\x81r " + word + ".";
    }
    // Help wins over a wrong count: "game 3 --help" has two arguments instead of one, and the
    // error just set is cleared again. This runs for known commands, so an unknown word followed
    // by --help is still an unknown command.
    for (const std::string& arg : invocation.args) {
      if (arg == "--help" || arg == "-h") {
        invocation.command = Command::kHelp;
        invocation.error.clear();
      }
    }
    return invocation;
  }
  invocation.error = "Unbekannter Befehl: " + word;
  return invocation;
}

// Runs one call from the raw arguments to the exit code: wrong calls and help are answered first,
// then passwords and configuration are read, then the command runs. PostError and RunError from
// these later steps end as one line on standard error and kExitFailed.
int RunQxpost(int argc, char** argv, OpenWindowFunction open_window) {
  if (AnswerInfoOption(argc, argv, "qxpost", kHelp)) return kExitOk;
  // Skips the program's name. With argc 0 there is none to skip, and both ends of the range are
  // argv, which gives an empty list.
  const Invocation invocation = ParseCommandLine(
      std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
  if (!invocation.error.empty()) {
    ErrorLine("qxpost: " + invocation.error +
              " (qxpost --help zeigt den Aufruf)");
    return kExitUsage;
  }
  if (invocation.command == Command::kHelp) {
    PrintHelp();
    return kExitOk;
  }
  try {
    if (invocation.passwords_on_stdin) {
      // Standard input is read to its end or limit here, before the configuration and the command.
      // InStep ties a failure to the step named, so the message can say where it happened.
      TakeTypedPasswords(InStep("Passw\x94rter", [] {
        return ReadHostFile("/dev/stdin", kMaxTypedPasswords);
      }));
    }
    const PostConfig config = InStep("Konfiguration", [&] {
      return LoadPostConfig(invocation.config_path);
    });
    // Has to happen before the commands, which work with paths on drive C. An empty setting leaves
    // the drive as it is.
    if (!config.drive.empty()) SetDriveRoot('C', config.drive);
    switch (invocation.command) {
      case Command::kFetch:
        return FetchCommand(config, invocation.args);
      case Command::kList:
        return ListCommand(config);
      case Command::kGame:
        // args[0] exists: the table demands exactly one argument for this command, and a wrong
        // count has returned above. The same holds for show, pgn and open.
        return GameCommand(config, invocation.args[0]);
      case Command::kShow:
        return ShowCommand(config, invocation.args[0]);
      case Command::kPgn:
        return PgnCommand(config, invocation.args[0]);
      case Command::kOpen:
        // --no-send on the command line goes before the setting in the configuration, which counts
        // when the option was not given.
        return OpenCommand(config, invocation.args[0],
                           invocation.after_open.value_or(config.after_open));
      case Command::kSend:
        return SendCommand(config, invocation.report);
      case Command::kCheck:
        return CheckCommand(config);
      case Command::kWatch:
        return WatchCommand(config);
      case Command::kScreen:
        return RunPostScreen(config, open_window);
      // Help has returned before the try block; the case just leads to the return below.
      case Command::kHelp:
        break;
    }
    return kExitOk;
  } catch (const PostError& error) {
    ErrorLine(std::string("qxpost: ") + error.what());
    return kExitFailed;
  } catch (const RunError& error) {
    // RunError carries no ready text for the user here, so RunErrorText makes it. Exceptions of
    // other types pass through this function.
    ErrorLine("qxpost: " + RunErrorText(error));
    return kExitFailed;
  }
}

}  // namespace qx::post

// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/commands/cli.h"

#include "common/command_line.h"
#include "platform/console.h"
#include "platform/dos_path.h"
#include "platform/host_charset.h"
#include "platform/host_file.h"
#include "post/commands/commands.h"
#include "post/config.h"
#include "post/post_error.h"
#include "post/screen/post_screen.h"
#include "post/step.h"
#include "post/transport/credentials.h"

namespace qx::post {
namespace {

// What --passwords-on-stdin reads at most: a pipe's buffer.
constexpr size_t kMaxTypedPasswords = 64 * 1024;

// One set of numbers for the options of the program and of its commands. Each needs its own value,
// because ParseCommandLine tells parsed options apart by this number alone.
enum OptionId {
  kConfig,
  kPasswordsOnStdin,
  kNoSend,
  kSummary,
  kEvents,
  kClear,
  kSet
};
// --passwords-on-stdin is the screen's own, for the runs it starts.
constexpr OptionRule kGlobalOptions[] = {
    {"config", true, kConfig},
    {"passwords-on-stdin", false, kPasswordsOnStdin}};
// A rule holds the word without its dashes, whether a value follows, and the number reported back.
// "no-send" is a plain switch; "config" above and "set" below take a value.
constexpr OptionRule kOpenOptions[] = {{"no-send", false, kNoSend}};
constexpr OptionRule kSendOptions[] = {{"summary", false, kSummary}};
constexpr OptionRule kWatchOptions[] = {{"events", false, kEvents}};
constexpr OptionRule kPlanOptions[] = {{"clear", false, kClear},
                                       {"set", true, kSet}};

// What a command word stands for and what may follow it. Both argument bounds are inclusive and
// count operands, not options. The span does not own its rules; it points at the constant tables
// above, which live as long as the program.
struct CommandName {
  const char* word;
  Command command;
  size_t min_args;
  size_t max_args;
  std::span<const OptionRule> options;  // besides -h, --help, --version
};

// A new command needs its row here and its case in RunQxpost. Where that case reads args[0], the
// minimum must be 1. Commands with an empty option list accept no options of their own.
constexpr CommandName kCommands[] = {
    {"fetch", Command::kFetch, 0, SIZE_MAX, {}},
    {"list", Command::kList, 0, 0, {}},
    {"game", Command::kGame, 1, 1, {}},
    {"pgn", Command::kPgn, 1, 1, {}},
    {"plan", Command::kPlan, 1, 1, kPlanOptions},
    {"analyse", Command::kAnalyse, 1, 1, {}},
    {"open", Command::kOpen, 1, 1, kOpenOptions},
    {"send", Command::kSend, 0, 0, kSendOptions},
    {"check", Command::kCheck, 0, 0, {}},
    {"watch", Command::kWatch, 0, 0, kWatchOptions},
    {"show", Command::kShow, 1, 1, {}},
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
    "  plan NUMMER [--clear|--set DATEI]\n"
    "                       der Plan bedingter Z\x81ge eines Spiels: zeigen,\n"
    "                       l\x94schen oder aus einer PGN-Datei mit Varianten\n"
    "                       setzen (von der Stellung, in der der Gegner am\n"
    "                       Zug ist); fetch beantwortet, was er vorsieht\n"
    "  analyse NUMMER       das Analysebrett eines Spiels im Fenster: Z\x81ge\n"
    "                       beider Seiten probieren, die Partie durchgehen,\n"
    "                       Linien in den Plan nehmen; es sendet nichts\n"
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
    "  watch [--events]     die Post als Dienst: holen, was kam, senden, was\n"
    "                       wartet, dann dasselbe bei jeder neuen Mail (IDLE,\n"
    "                       sonst alle check_minutes); eine Zeile je Schritt\n"
    "                       auf der Standardfehlerausgabe, bis SIGTERM;\n"
    "                       --events: nur warten, eine Zeile je Ereignis\n"
    "                       (wartet, neu, gest\x94rt) auf der "
    "Standardausgabe,\n"
    "                       f\x81r den Bildschirm; Exit-Code 3 ohne IDLE\n"
    "\n"
    "  --config DATEI       statt "
    "${XDG_CONFIG_HOME:-~/.config}/quorax/post.conf\n"
    "  -h, --help           diese Hilfe (auch nach einem BEFEHL)\n"
    "  --version            die Version\n"
    "Optionen eines BEFEHLS stehen nach ihm; -- beendet die Optionen (f\x81r\n"
    "eine Datei, deren Name mit - beginnt).\n"
    "\n"
    "Passw\x94rter: password_command in post.conf, sonst ~/.netrc, sonst\n"
    "fragt qxpost am Terminal.\n"
    "\n"
    "Exit-Codes: 0 erledigt, 1 ein Schritt ist gescheitert (die Meldung nennt\n"
    "Schritt und Ursache; bei send: eine Datei blieb liegen), 2 falscher\n"
    "Aufruf, 3 bei watch: der Server bietet kein IDLE an; open gibt den\n"
    "Exit-Code von quorax weiter, wenn er nicht 0 ist, sonst 1, wenn eine\n"
    "Antwort liegen blieb.";

// False, with the invocation set to the help, the version or the wrong
// call, when `arguments` asks for one of them.
bool ToRun(const Arguments& arguments, Invocation& invocation) {
  // Serves both passes of ParseCommandLine. On false the caller has to return the invocation as it
  // stands, since it already carries the answer.
  switch (arguments.ask) {
    case Ask::kHelp:
      invocation.command = Command::kHelp;
      return false;
    case Ask::kVersion:
      invocation.command = Command::kVersion;
      return false;
    case Ask::kWrongCall:
      // A wrong call is told by the error text alone; the command keeps the value it had, so the
      // error must be looked at first.
      invocation.error = arguments.error;
      return false;
    case Ask::kRun:
      break;
  }
  return true;
}

// Finds the row for an exact match of the word, or nullptr for an unknown one. The pointer leads
// into the constant table and stays valid.
const CommandName* CommandNamed(const std::string& word) {
  // By reference, because the address of the element is returned; a copy would be gone after the
  // loop.
  for (const CommandName& name : kCommands) {
    if (word == name.word) return &name;
  }
  return nullptr;
}

}  // namespace

// Parses in two passes: the first stops its options at the command word, the second reads the rest
// by the rules of that command. So "--config a.conf open --no-send 5" gives the path to the first
// pass and "no-send" with the operand "5" to the second. Help, version or an error ends either
// pass early.
Invocation ParseCommandLine(const std::vector<std::string>& words) {
  Invocation invocation;
  invocation.config_path = DefaultConfigPath();
  // The program's options stand before the command, the command's after it.
  const Arguments global =
      ParseArguments(words, kGlobalOptions, OptionPlace::kBeforeOperands);
  if (!ToRun(global, invocation)) return invocation;
  // A later --config overwrites an earlier one. The default path set above remains when none is
  // given.
  for (const ParsedOption& option : global.options) {
    if (option.id == kConfig) invocation.config_path = option.value;
    if (option.id == kPasswordsOnStdin) invocation.passwords_on_stdin = true;
  }
  // Without a command word the window opens; the options read so far still apply.
  if (global.operands.empty()) {
    invocation.command = Command::kScreen;
    return invocation;
  }
  const std::string& word = global.operands[0];
  // Looked up before the second pass, which needs the command's option rules.
  const CommandName* name = CommandNamed(word);
  if (name == nullptr) {
    invocation.error = "Unbekannter Befehl: " + word;
    return invocation;
  }
  // Set before the command's options are read, so that a request for help or the version there can
  // replace it.
  invocation.command = name->command;
  // Leaves out the command word itself. Options may stand before or after the operands: "open 5
  // --no-send" and "open --no-send 5" mean the same.
  const Arguments local =
      ParseArguments(std::vector<std::string>(global.operands.begin() + 1,
                                              global.operands.end()),
                     name->options, OptionPlace::kAnywhere);
  // Comes before the count of arguments, so "plan --help" shows the help although its number is
  // missing.
  if (!ToRun(local, invocation)) return invocation;
  // One loop serves every command, since the rules given to the second pass decide which of these
  // numbers can occur.
  for (const ParsedOption& option : local.options) {
    if (option.id == kNoSend) invocation.after_open = AfterOpen::kKeep;
    if (option.id == kSummary) invocation.report = SendReport::kOneLine;
    if (option.id == kEvents) invocation.watch_events = true;
    if (option.id == kClear) invocation.plan_clear = true;
    if (option.id == kSet) invocation.plan_file = option.value;
  }
  invocation.args = local.operands;
  // "game" without a number has 0 operands against a minimum of 1 and is refused here. The
  // dispatch in RunQxpost reads args[0] without a test and depends on this.
  if (invocation.args.size() < name->min_args ||
      invocation.args.size() > name->max_args) {
    invocation.error = "Falsche Zahl von Argumenten f\x81r " + word + ".";
  }
  return invocation;
}

// Takes the program from its raw arguments to its exit code. What needs no configuration comes
// first: wrong calls, help and version. The rest runs inside one try block, so that a PostError or
// RunError from reading passwords or settings or from the command itself becomes one line on
// standard error and kExitFailed.
int RunQxpost(int argc, char** argv, OpenWindowFunction open_window) {
  LocaleCharset();  // before any thread: reading it sets the locale
  // argv[0] is the program's name and is skipped; with argc 0 the range is empty instead of
  // starting past its end.
  const Invocation invocation = ParseCommandLine(
      std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
  // Tested before the command, which means nothing when an error is set.
  if (!invocation.error.empty())
    return ReportWrongCall("qxpost", invocation.error);
  // Answered before the configuration is loaded, so a broken post.conf cannot keep the help from
  // being shown.
  if (invocation.command == Command::kHelp) {
    PrintLines(kHelp);
    return kExitOk;
  }
  if (invocation.command == Command::kVersion) {
    PrintVersion("qxpost");
    return kExitOk;
  }
  try {
    // The passwords are taken before anything connects to a server. Reading is capped at 64 KiB,
    // and a failure is reported under the step's name.
    if (invocation.passwords_on_stdin) {
      TakeTypedPasswords(InStep("Passw\x94rter", [] {
        return ReadHostFile("/dev/stdin", kMaxTypedPasswords);
      }));
    }
    const PostConfig config = InStep("Konfiguration", [&] {
      return LoadPostConfig(invocation.config_path);
    });
    // Must precede the dispatch, because the commands resolve paths on drive C. With no drive
    // configured the present root stays.
    if (!config.drive.empty()) SetDriveRoot('C', config.drive);
    switch (invocation.command) {
      case Command::kFetch:
        return FetchCommand(config, invocation.args);
      case Command::kList:
        return ListCommand(config);
      case Command::kGame:
        return GameCommand(config, invocation.args[0]);
      case Command::kShow:
        return ShowCommand(config, invocation.args[0]);
      case Command::kPlan:
        // The option's two results travel with the number; what to do with the plan is decided in
        // the command.
        return PlanCommand(config, invocation.args[0], invocation.plan_clear,
                           invocation.plan_file);
      case Command::kAnalyse:
        // The board and the screen are the two commands that draw, so they alone are handed the
        // function that opens the window.
        return AnalyseCommand(config, invocation.args[0], open_window);
      case Command::kPgn:
        return PgnCommand(config, invocation.args[0]);
      case Command::kOpen:
        // after_open has a value just when --no-send was given; otherwise the configured choice
        // counts.
        return OpenCommand(config, invocation.args[0],
                           invocation.after_open.value_or(config.after_open));
      case Command::kSend:
        return SendCommand(config, invocation.report);
      case Command::kCheck:
        return CheckCommand(config);
      case Command::kWatch:
        // --events picks the plain wait that reports events; without it the command runs as the
        // service that also fetches and sends.
        return invocation.watch_events ? WatchCommand(config)
                                       : WatchService(config);
      case Command::kScreen:
        return RunPostScreen(config, open_window);
      // Both have returned before the try block; their cases just lead to the return below.
      case Command::kHelp:
      case Command::kVersion:
        break;
    }
    return kExitOk;
  } catch (const PostError& error) {
    ErrorLine(std::string("qxpost: ") + error.what());
    return kExitFailed;
  } catch (const RunError& error) {
    // The two error types differ in how their text is had: what() for PostError, RunErrorText for
    // this one. Other exceptions are not caught here.
    ErrorLine("qxpost: " + RunErrorText(error));
    return kExitFailed;
  }
}

}  // namespace qx::post

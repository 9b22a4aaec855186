// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/first_start/first_start.h"

#include <cstdlib>
#include <optional>
#include <vector>

#include "common/config.h"
#include "common/screen_dialogue.h"
#include "platform/cp437.h"
#include "platform/dos_path.h"
#include "platform/host_child.h"
#include "platform/host_file.h"
#include "platform/host_install.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/run_error.h"
#include "post/commands/server_check.h"
#include "post/first_start/account_questions.h"
#include "post/outbox/identity.h"
#include "post/post_error.h"
#include "post/step.h"
#include "post/transport/credentials.h"

namespace qx::post {
namespace {

std::string DriveFolder() { return DriveRoot('C').value_or("?"); }

// The check's lines on the screen: what works in grey, what not in red.
class ScreenReport : public CheckReport {
 public:
  explicit ScreenReport(ScreenDialogue& dialogue) : dialogue_(dialogue) {}
  void Works(const std::string& line) override { dialogue_.Say(line); }
  void Fails(const std::string& line) override { dialogue_.Warn(line); }

 private:
  ScreenDialogue& dialogue_;
};

// The welcome and what is to come; true when the user wants to set up now.
bool WantsSetUp(DriveState state, bool asks_account) {
  ScreenDialogue dialogue;
  dialogue.Say("QXPOST - die Post f\x81r QUORAX: der erste Start");
  dialogue.Say("");
  if (state == DriveState::kMissing) {
    dialogue.Say(
        "F\x81r QUORAX gibt es noch kein Laufwerk C. Es kommt hierher:");
  } else {
    dialogue.Say(
        "Auf Laufwerk C fehlt noch die Einrichtung von QUORAX "
        "(C:\\Quorax.cfg). Laufwerk C ist:");
  }
  dialogue.Say("  " + Utf8ToCp437(DriveFolder()));
  dialogue.Say(
      "Darauf liegen Ihre Einstellungen, die Verweise auf die Programme und "
      "die Post.");
  dialogue.Say("");
  dialogue.Say("Eingerichtet wird in drei Schritten:");
  dialogue.Say(
      "  1. QUORAX: Ihre E-Mail-Adresse, Ihr Name, die Farben (wie qrxsetup)");
  if (asks_account) {
    dialogue.Say(
        "  2. Ihr Mail-Konto: IMAP- und SMTP-Server, Benutzer, woher das "
        "Passwort kommt");
  } else {
    dialogue.Say("  2. (Ihr Mail-Konto steht schon in post.conf)");
  }
  dialogue.Say(
      "  3. die Pr\x81"
      "fung der Server (wie qxpost check)");
  dialogue.Say("");
  dialogue.Say("Enter: jetzt einrichten    Esc: ohne Einrichtung zur Liste");
  for (;;) {
    const std::string key = WaitKey();
    if (key == "\r" || key == "j" || key == "J") return true;
    if (key == "\x1B" || key == "n" || key == "N") return false;
  }
}

// Runs qrxsetup on this machine: it makes the drive where there is none and
// asks its questions on this screen. True when the drive is ready after it.
bool RunSetupProgram(DriveState state, std::string& status) {
  const std::string setup = ProgramDirectory() + "/qrxsetup";
  std::vector<std::string> args;
  if (state == DriveState::kMissing)
    args = {"--create-drive", DriveFolder(), "--ask"};
  const int code = HostFileExists(setup) ? RunOnMachine(setup, args) : -1;
  if (code < 0) {
    status =
        "qrxsetup l\x84sst sich nicht starten (" + Utf8ToCp437(setup) + ").";
    return false;
  }
  if (FindDriveState() == DriveState::kReady) return true;
  status =
      "Die Einrichtung ist nicht fertig. " + NotReadyText(FindDriveState());
  return false;
}

// Writes post.conf for the answers (replacing one written before in this
// run) and reads it back into `config`. False, said on the screen, when
// it cannot be written or read.
bool WriteAccount(ScreenDialogue& dialogue, const AccountAnswers& answers,
                  PostConfig& config) {
  const char* drive = std::getenv("QUORAX_DRIVE_C");
  const std::string text =
      PostConfText(answers, drive != nullptr ? DriveFolder() : "");
  try {
    const std::string dir = config.path.substr(0, config.path.rfind('/'));
    MakeHostDirectories(dir, FileAccess::kOwnerOnly);
    if (HostPathExists(config.path)) RemoveHostFile(config.path);
    WriteNewHostFile(config.path, text);
    const std::string path = config.path;
    config = LoadPostConfig(path);
  } catch (const RunError& error) {
    dialogue.Warn(Utf8ToCp437(config.path) + ": " + RunErrorText(error));
    return false;
  } catch (const PostError& error) {
    dialogue.Warn(error.what());
    return false;
  }
  dialogue.Say("");
  dialogue.Say("Gespeichert in " + Utf8ToCp437(config.path) + ".");
  return true;
}

// The account's questions on a cleared screen, then post.conf.
bool AskAccountAndWrite(AccountAnswers& answers, PostConfig& config) {
  ScreenDialogue dialogue;
  dialogue.Say(
      "Ihr Mail-Konto f\x81r die Post (Esc bricht ab, nichts wird "
      "gespeichert)");
  dialogue.Say("");
  const char* home = std::getenv("HOME");
  std::string netrc;
  try {
    netrc = ReadHostFile(std::string(home != nullptr ? home : "") + "/.netrc",
                         1 << 20);
  } catch (const RunError&) {
    // None: every server is missing there.
  }
  if (!AskAccount(dialogue, answers, netrc)) return false;
  return WriteAccount(dialogue, answers, config);
}

enum class CheckEnd { kWorks, kAgain, kLeave };

// The check on the screen, as "qxpost check" makes it. A password that
// neither password_command nor ~/.netrc gives is asked here. After a part
// that does not work the user may answer the account's questions again
// (where `may_ask_again`).
CheckEnd CheckOnScreen(const PostConfig& config, bool may_ask_again) {
  ScreenDialogue dialogue;
  dialogue.Say(
      "Pr\x81"
      "fung der Server (wie qxpost check):");
  dialogue.Say("");
  SetPasswordPrompt(
      [&dialogue](const std::string& question) -> std::optional<std::string> {
        std::optional<std::string> typed = dialogue.AskSecret(question);
        if (!typed) return std::nullopt;
        return Cp437ToUtf8(*typed);
      });
  // A password typed in a round before may have been the wrong one.
  ForgetTypedPasswords();
  ScreenReport report(dialogue);
  const bool works = CheckServers(config, report);
  SetPasswordPrompt(nullptr);
  dialogue.Say("");
  if (works) {
    dialogue.Say("Alles geht. Weiter zur Liste, dort wird die Post geholt.");
    dialogue.Finish();
    return CheckEnd::kWorks;
  }
  dialogue.Warn("Nicht alles geht: die roten Zeilen sagen, was fehlt.");
  if (!may_ask_again) {
    dialogue.Finish();
    return CheckEnd::kLeave;
  }
  dialogue.Say(
      "J: die Konto-Fragen noch einmal (Ihre Antworten als Vorgabe)   "
      "andere Taste: zur Liste");
  const std::string key = WaitKey();
  return key == "j" || key == "J" ? CheckEnd::kAgain : CheckEnd::kLeave;
}

}  // namespace

DriveState FindDriveState() {
  const std::optional<std::string> root = DriveRoot('C');
  if (!root || !HostDirectoryExists(*root)) return DriveState::kMissing;
  try {
    if (HostFileExists(ResolveDosPath(kConfigPath))) return DriveState::kReady;
  } catch (const RunError&) {
  }
  return DriveState::kNotSetUp;
}

std::string NotReadyText(DriveState state) {
  const std::string folder = Utf8ToCp437(DriveFolder());
  if (state == DriveState::kMissing)
    return "Kein Laufwerk C (" + folder + "): E richtet es ein.";
  return "Laufwerk C ist nicht eingerichtet (" + folder +
         "): E richtet es ein.";
}

FirstStartResult RunFirstStart(PostConfig& config) {
  const DriveState state = FindDriveState();
  const bool asks_account = !config.found;
  FirstStartResult result;
  result.status = NotReadyText(state);
  if (state != DriveState::kReady) {
    if (!WantsSetUp(state, asks_account)) return result;
    if (!RunSetupProgram(state, result.status)) return result;
  }
  AccountAnswers answers;
  answers.user = EffectiveIdentity(config).address;
  if (asks_account && !AskAccountAndWrite(answers, config)) {
    result.status =
        "Kein Mail-Konto eingerichtet: H holt aus dem lokalen Postfach; "
        "das Konto geh\x94rt in " +
        Utf8ToCp437(config.path) + ".";
    return result;
  }
  for (;;) {
    const CheckEnd end = CheckOnScreen(config, asks_account);
    if (end == CheckEnd::kWorks) {
      result.end = FirstStartEnd::kChecked;
      result.status =
          "Eingerichtet; die Pr\x81"
          "fung der Server fand alles in Ordnung.";
      return result;
    }
    result.end = FirstStartEnd::kCheckFailed;
    result.status =
        "Nicht alles geht (qxpost check sagt, was); die "
        "Einstellungen stehen in " +
        Utf8ToCp437(config.path) + ".";
    if (end == CheckEnd::kLeave) return result;
    if (!AskAccountAndWrite(answers, config)) return result;
  }
}

}  // namespace qx::post

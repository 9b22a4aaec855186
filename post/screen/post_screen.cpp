// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/screen/post_screen.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <utility>

#include "platform/console.h"
#include "platform/host_child.h"
#include "platform/host_file.h"
#include "platform/host_install.h"
#include "platform/input.h"
#include "platform/run_error.h"
#include "post/analysis/analysis_board.h"
#include "post/analysis/analysis_game.h"
#include "post/first_start/first_start.h"
#include "post/games/drive_games.h"
#include "post/games/game_text.h"
#include "post/idle/watch_lines.h"
#include "post/outbox/identity.h"
#include "post/screen/address_prompt.h"
#include "post/screen/list_rows.h"
#include "post/screen/list_view.h"
#include "post/screen/mail_actions.h"
#include "post/screen/post_job.h"
#include "post/screen/screen_keys.h"
#include "post/screen/screen_layout.h"
#include "post/screen/screen_window.h"
#include "post/screen/text_viewer.h"
#include "post/step.h"
#include "post/store/store.h"

namespace qx::post {
namespace {

// Seconds between two steps of the progress mark.
constexpr float kSpinnerStep = 0.25f;
constexpr float kSecondsPerDay = 86400;

// Who started a fetch: the user's key, or new mail.
enum class FetchCause { kKey, kNewMail };

// How new mail in the IMAP folder comes to the screen.
enum class MailWatch {
  kOff,         // only with H
  kConnecting,  // "qxpost watch" connects
  kWaiting,     // it waits in IDLE
  kTrouble,     // its connection failed; it tries again
  kChecks,      // a fetch every check_minutes
};

class PostScreen {
 public:
  explicit PostScreen(PostConfig config) : config_(std::move(config)) {}
  int Run();

 private:
  void Load();
  void DrawAll();
  void SetStatus(const std::string& text, Tone tone);
  void Handle(const KeyAction& action);
  void Open();
  void ShowSelectedText();
  void NewGame();
  void Analyse();
  void SetUp();
  bool DriveReady();
  void StartFetch(FetchCause cause);
  void FetchEnded();
  void FetchNewMail();
  void StartWatch();
  void SetWatch(MailWatch watch);
  MailWatch WithoutIdle() const;
  std::string WatchText() const;
  void TickWatch();
  void TickChecks();
  void StartSend(const std::string& what);
  void SendEnded();
  void ShowProgress();
  void RunQuorax(const std::string& copy);
  void TickJobs();
  const ListRow* Selected() const;
  std::vector<bool> Selectable() const;

  PostConfig config_;  // read again after a first start that wrote it
  DriveState drive_ = DriveState::kReady;
  std::vector<StoreEntry> mails_;
  GameBook book_;
  std::set<int> new_ids_;
  std::vector<ListRow> rows_;
  ListView view_;
  std::string own_address_;
  std::string status_;
  Tone tone_ = Tone::kInfo;
  PostJob fetch_;
  int fetch_from_id_ = 0;  // mails above this number are new
  FetchCause fetch_cause_ = FetchCause::kKey;
  bool fetch_again_ = false;  // new mail came while a fetch ran
  PostJob watch_;
  MailWatch watch_state_ = MailWatch::kOff;
  std::string watch_trouble_;  // what the status line says of it, if it does
  float clock_ = 0;            // the machine's clock at the last look
  float since_fetch_ = 0;      // seconds since the last fetch ended
  PostJob send_;
  std::string send_what_;    // what the running send is said to send
  bool send_again_ = false;  // a reply came while a send ran
  // Shared by both jobs: starting one restarts the mark of the other as well.
  unsigned spinner_ = 0;
  float spinner_time_ = 0;
};

// A job's last line without the program's name, which the screen needs not
// repeat; "" when it wrote nothing.
std::string LastLine(const PostJob& job) {
  std::string line = job.lines().empty() ? std::string() : job.lines().back();
  if (line.rfind("qxpost: ", 0) == 0) line.erase(0, 8);
  return line;
}

std::string Plural(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// "1 Spiel-Mail, 2 Einladungen, 1 weitere Mail": what came, in kinds.
std::string NewMailParts(int mails, int game_mails, int invitations) {
  std::string parts;
  auto add = [&parts](const std::string& part) {
    parts += (parts.empty() ? "" : ", ") + part;
  };
  if (game_mails > 0) add(Plural(game_mails, "Spiel-Mail", "Spiel-Mails"));
  if (invitations > 0) add(Plural(invitations, "Einladung", "Einladungen"));
  const int others = mails - game_mails - invitations;
  if (others > 0) {
    add(parts.empty() ? Plural(others, "Mail", "Mails")
                      : Plural(others, "weitere Mail", "weitere Mails"));
  }
  return parts;
}

void PostScreen::Load() {
  try {
    MailStore store =
        InStep("Postablage", [] { return MailStore::OpenToRead(); });
    store.RefreshIndex();
    mails_ = store.entries();
  } catch (const PostError& error) {
    SetStatus(error.what(), Tone::kError);
  }
  try {
    book_ = InStep("Partien", [&] { return LoadGameBook(mails_); });
  } catch (const PostError& error) {
    book_ = GameBook{};
    SetStatus(error.what(), Tone::kError);
  }
  // The cursor stays on its game or mail where that is still listed.
  const ListRow* selected = Selected();
  const std::string was_opponent =
      selected != nullptr && selected->kind == RowKind::kGame
          ? selected->opponent
          : std::string();
  const RowKind was_kind =
      selected != nullptr ? selected->kind : RowKind::kHeading;
  const int was_mail = selected != nullptr ? selected->mail_id : 0;
  ListInput input;
  input.mails = &mails_;
  input.book = &book_;
  input.new_ids = new_ids_;
  rows_ = BuildListRows(input);
  for (size_t i = 0; i < rows_.size() && was_kind != RowKind::kHeading; ++i) {
    const ListRow& row = rows_[i];
    if (row.kind != was_kind) continue;
    if (was_kind == RowKind::kGame ? row.opponent == was_opponent
                                   : row.mail_id == was_mail) {
      view_.cursor = static_cast<int>(i);
      break;
    }
  }
  view_ = FitView(view_, Selectable(), kListRows);
}

std::vector<bool> PostScreen::Selectable() const {
  std::vector<bool> selectable;
  selectable.reserve(rows_.size());
  for (const ListRow& row : rows_)
    selectable.push_back(row.kind != RowKind::kHeading);
  return selectable;
}

// Null when the cursor lies outside the rows. The pointer is good only until Load rebuilds rows_.
const ListRow* PostScreen::Selected() const {
  if (view_.cursor < 0 || view_.cursor >= static_cast<int>(rows_.size()))
    return nullptr;
  return &rows_[static_cast<size_t>(view_.cursor)];
}

void PostScreen::DrawAll() {
  DrawTitle(WatchText(), own_address_);
  DrawStatus(status_, tone_);
  DrawList(rows_, view_);
  DrawKeys(drive_ == DriveState::kReady ? ListKeys() : SetUpKeys());
}

// Without a ready drive C nothing can be fetched, sent or started: the
// status line says what to do instead.
bool PostScreen::DriveReady() {
  if (drive_ == DriveState::kReady) return true;
  Beep();
  SetStatus(NotReadyText(drive_), Tone::kError);
  return false;
}

// The first start's setup, then the list on what it made; a fetch of the
// account it checked.
void PostScreen::SetUp() {
  const FirstStartResult result = RunFirstStart(config_);
  drive_ = FindDriveState();
  own_address_ = Utf8ToCp437(EffectiveIdentity(config_).address);
  StartTextScreen();
  SetMousePosition(100, 100);
  Load();
  status_ = result.status;
  tone_ = result.end == FirstStartEnd::kChecked ? Tone::kInfo : Tone::kError;
  DrawAll();
  if (result.end == FirstStartEnd::kChecked) StartFetch(FetchCause::kKey);
}

// Keeps the text as well as drawing it, so that DrawAll can bring it back after the viewer or
// QUORAX has covered the screen.
void PostScreen::SetStatus(const std::string& text, Tone tone) {
  status_ = text;
  tone_ = tone;
  DrawStatus(status_, tone_);
}

void PostScreen::StartFetch(FetchCause cause) {
  if (!DriveReady()) return;
  if (fetch_.Running()) {
    // The key's answer, when this one ends.
    if (cause == FetchCause::kKey) {
      fetch_cause_ = cause;
      SetStatus("Es wird schon geholt.", Tone::kInfo);
    }
    return;
  }
  fetch_cause_ = cause;
  fetch_from_id_ = 0;
  for (const StoreEntry& mail : mails_)
    fetch_from_id_ = std::max(fetch_from_id_, mail.id);
  if (!fetch_.Start(config_.path, {"fetch"})) {
    SetStatus("Holen: qxpost l\x84sst sich nicht starten.", Tone::kError);
    return;
  }
  spinner_ = 0;
  spinner_time_ = SecondsSinceMidnight();
  ShowProgress();
}

// A fetch on H marks what it brought; one of new mail adds its mails to
// those marked.
void PostScreen::FetchEnded() {
  Load();
  int fetched = 0, game_mails = 0, invitations = 0;
  if (fetch_cause_ == FetchCause::kKey) new_ids_.clear();
  since_fetch_ = 0;
  for (const StoreEntry& mail : mails_) {
    if (mail.id <= fetch_from_id_) continue;
    new_ids_.insert(mail.id);
    ++fetched;
    if (mail.kind == MailKind::kGame) ++game_mails;
    if (mail.kind == MailKind::kInvitation) ++invitations;
  }
  Load();  // again, with the new ones marked
  if (fetch_.status() != 0) {
    const std::string why = fetch_.lines().empty()
                                ? "Holen gescheitert (Exit-Code " +
                                      std::to_string(fetch_.status()) + ")"
                                : LastLine(fetch_);
    SetStatus(why, Tone::kError);
  } else if (fetch_cause_ == FetchCause::kNewMail) {
    if (fetched == 0) {
      DrawStatus(status_, tone_);
    } else {
      SetStatus("Neue Post: " + NewMailParts(fetched, game_mails, invitations) +
                    " (mit * markiert).",
                Tone::kInfo);
    }
  } else if (fetched == 0) {
    SetStatus("Keine neuen Mails.", Tone::kInfo);
  } else {
    SetStatus(Plural(fetched, "neue Mail", "neue Mails") +
                  " geholt (mit * markiert): " +
                  Plural(game_mails, "Spiel-Mail", "Spiel-Mails") + ", " +
                  Plural(invitations, "Einladung", "Einladungen") + ".",
              Tone::kInfo);
  }
  DrawAll();
  if (fetch_again_) {
    fetch_again_ = false;
    StartFetch(FetchCause::kNewMail);
  }
}

void PostScreen::FetchNewMail() {
  if (fetch_.Running()) {
    fetch_again_ = true;
    return;
  }
  StartFetch(FetchCause::kNewMail);
}

MailWatch PostScreen::WithoutIdle() const {
  return config_.imap.check_minutes > 0 ? MailWatch::kChecks : MailWatch::kOff;
}

// With an IMAP server, new mail comes by itself: a "qxpost watch" waits for
// it with IDLE in the background, else a fetch every check_minutes.
void PostScreen::StartWatch() {
  clock_ = SecondsSinceMidnight();
  if (config_.imap.url.empty()) return;
  if (config_.imap.new_mail == NewMailWait::kIdle &&
      watch_.Start(config_.path, {"watch", "--events"})) {
    // The session driver waits until it waits, or has failed.
    SetWatch(MailWatch::kConnecting);
  } else {
    SetWatch(WithoutIdle());
  }
}

void PostScreen::SetWatch(MailWatch watch) {
  watch_state_ = watch;
  if (watch_.Running()) watch_.CountAsBusy(watch == MailWatch::kConnecting);
  DrawTitle(WatchText(), own_address_);
}

std::string PostScreen::WatchText() const {
  switch (watch_state_) {
    case MailWatch::kOff:
      return "";
    case MailWatch::kConnecting:
      return "IDLE: verbindet";
    case MailWatch::kWaiting:
      return "IDLE: wartet auf Post";
    case MailWatch::kTrouble:
      return "IDLE: gest\x94rt";
    case MailWatch::kChecks:
      return "pr\x81"
             "ft alle " +
             std::to_string(config_.imap.check_minutes) + " Min.";
  }
  return "";
}

void PostScreen::TickWatch() {
  if (!watch_.Running()) return;
  const bool ended = watch_.Poll();
  std::string said;  // the last line that was no event
  for (const std::string& line : watch_.TakeLines()) {
    const WatchLine read = ReadWatchLine(line);
    switch (read.event) {
      case WatchEvent::kWaiting:
        if (!watch_trouble_.empty() && status_ == watch_trouble_)
          SetStatus("", Tone::kInfo);
        watch_trouble_.clear();
        SetWatch(MailWatch::kWaiting);
        break;
      case WatchEvent::kNewMail:
        FetchNewMail();
        break;
      case WatchEvent::kTrouble:
        // Said once; the next tries only where the line still says it.
        if (watch_state_ != MailWatch::kTrouble || status_ == watch_trouble_) {
          SetStatus(read.text, Tone::kError);
          watch_trouble_ = status_;
        }
        SetWatch(MailWatch::kTrouble);
        break;
      case WatchEvent::kOther:
        said = read.text;
        break;
    }
  }
  if (!ended) return;
  // Without IDLE at the server (or without the watch) the checks take over.
  if (watch_.status() != kExitNoIdle && watch_.status() != 0) {
    if (said.rfind("qxpost: ", 0) == 0) said.erase(0, 8);
    SetStatus(said.empty() ? "Warten auf Post gescheitert (Exit-Code " +
                                 std::to_string(watch_.status()) + ")"
                           : said,
              Tone::kError);
  }
  SetWatch(WithoutIdle());
}

// A fetch every check_minutes after the last one, by the machine's clock.
void PostScreen::TickChecks() {
  const float now = SecondsSinceMidnight();
  float passed = now - clock_;
  if (passed < 0) passed += kSecondsPerDay;
  clock_ = now;
  if (fetch_.Running()) return;
  since_fetch_ += passed;
  if (watch_state_ != MailWatch::kChecks ||
      since_fetch_ < static_cast<float>(config_.imap.check_minutes) * 60)
    return;
  since_fetch_ = 0;
  FetchNewMail();
}

// Sends what waits in the outbox in the background; `what` names it on the
// status line meanwhile.
void PostScreen::StartSend(const std::string& what) {
  if (!DriveReady()) return;
  if (send_.Running()) {
    send_again_ = true;
    SetStatus("Es wird schon gesendet; danach noch einmal.", Tone::kInfo);
    return;
  }
  if (!send_.Start(config_.path, {"send", "--summary"})) {
    SetStatus("Senden: qxpost l\x84sst sich nicht starten.", Tone::kError);
    return;
  }
  send_what_ = what;
  spinner_ = 0;
  spinner_time_ = SecondsSinceMidnight();
  ShowProgress();
}

void PostScreen::SendEnded() {
  // A fetch still running brings the list up to date when it ends.
  if (!fetch_.Running()) Load();
  const std::string line = LastLine(send_);
  if (send_.status() != 0) {
    SetStatus(line.empty() ? "Senden gescheitert (Exit-Code " +
                                 std::to_string(send_.status()) + ")"
                           : line,
              Tone::kError);
  } else {
    SetStatus(line, Tone::kInfo);
  }
  DrawAll();
  if (send_again_) {
    send_again_ = false;
    StartSend("Sende");
  }
}

// The status line while a job runs: what it does, the rotating mark, and
// the fetch's last line.
void PostScreen::ShowProgress() {
  std::string text;
  if (send_.Running()) text = send_what_ + " " + Spinner(spinner_);
  if (fetch_.Running()) {
    if (!text.empty()) text += "  ";
    text += std::string("Hole Mails ") + Spinner(spinner_);
    if (!fetch_.lines().empty()) text += "  " + fetch_.lines().back();
  }
  // Shown, not kept: a fetch of new mail that brings none leaves the line
  // as it was.
  DrawStatus(text, Tone::kInfo);
}

void PostScreen::TickJobs() {
  TickWatch();
  TickChecks();
  if (!fetch_.Running() && !send_.Running()) return;
  if (send_.Running() && send_.Poll()) {
    SendEnded();
    return;
  }
  if (fetch_.Running() && fetch_.Poll()) {
    FetchEnded();
    return;
  }
  const float now = SecondsSinceMidnight();
  if (now - spinner_time_ >= kSpinnerStep || now < spinner_time_) {
    spinner_time_ = now;
    ++spinner_;
    ShowProgress();
  }
}

// Starts QUORAX on the text copy, waits for its end and finds out whether it left a reply by
// comparing the waiting message files before and after.
void PostScreen::RunQuorax(const std::string& copy) {
  const std::string quorax = ProgramDirectory() + "/quorax";
  std::map<std::string, std::string> before;
  try {
    before = WaitingReplies();
  } catch (const RunError&) {
  }
  // A missing program file gives -1, which the branches below treat like a failed start.
  const int status = HostFileExists(quorax) ? RunOnMachine(quorax, {copy}) : -1;
  // QUORAX used the same machine, so the text mode is set again and the pointer goes back to its
  // rest position; otherwise PollScreenKey would take its offset for an Up or Down key.
  StartTextScreen();
  SetMousePosition(100, 100);
  // A fetch still running brings the list up to date when it ends.
  if (!fetch_.Running()) Load();
  if (status < 0) {
    SetStatus(
        "QUORAX l\x84sst sich nicht starten (" + Utf8ToCp437(quorax) + ").",
        Tone::kError);
  } else if (status != 0) {
    SetStatus("QUORAX endete mit Exit-Code " + std::to_string(status) + ".",
              Tone::kError);
  } else {
    std::vector<std::string> written;
    try {
      for (const auto& [name, content] : WaitingReplies()) {
        auto old = before.find(name);
        // A file counts as written when its name is new or its content changed, so a reply
        // replaced under the same name is noticed, and an untouched older one is not.
        if (old == before.end() || old->second != content)
          written.push_back(name);
      }
    } catch (const RunError& error) {
      SetStatus(RunErrorText(error), Tone::kError);
    }
    if (written.empty()) {
      SetStatus("QUORAX beendet, keine Antwort geschrieben.", Tone::kInfo);
    } else if (config_.after_open == AfterOpen::kKeep) {
      SetStatus("Antwort " + written.front() + " wartet im Postausgang.",
                Tone::kInfo);
    } else {
      // The list must be drawn first: the screen was just cleared, and StartSend writes only the
      // status line.
      DrawAll();
      StartSend("Sende Antwort " + written.front());
      return;
    }
  }
  DrawAll();
}

void PostScreen::Open() {
  const ListRow* row = Selected();
  if (row == nullptr) return;
  if (row->mail_id == 0) {
    SetStatus("Zu dieser Partie gibt es noch keine Mail des Gegners.",
              Tone::kInfo);
    return;
  }
  const StoreEntry* mail = nullptr;
  for (const StoreEntry& entry : mails_) {
    if (entry.id == row->mail_id) mail = &entry;
  }
  if (row->kind == RowKind::kMail && mail != nullptr &&
      mail->kind == MailKind::kPlain) {
    ShowSelectedText();
    return;
  }
  if (!row->problem.empty()) {
    Beep();
    DrawRow(kDetailRow,
            " " + row->problem +
                " - trotzdem \x94"
                "ffnen (j/n)?",
            14, 4);
    const std::string key = WaitKey();
    if (key != "j" && key != "J") {
      DrawAll();
      return;
    }
  }
  std::string copy;
  try {
    copy = InStep("Textkopie", [&] {
      return WriteStoredTextCopy(config_.imap, row->mail_id);
    });
  } catch (const PostError& error) {
    SetStatus(error.what(), Tone::kError);
    return;
  }
  RunQuorax(copy);
}

void PostScreen::ShowSelectedText() {
  const ListRow* row = Selected();
  if (row == nullptr) return;
  if (row->kind == RowKind::kGame) {
    ShowText("Verlauf der Partie",
             GameDetailLines(row->game + 1,
                             book_.games[static_cast<size_t>(row->game)]));
  } else {
    try {
      ShowText("Mail Nr. " + std::to_string(row->mail_id), InStep("Mail", [&] {
                 return StoredMailText(config_.imap, row->mail_id);
               }));
    } catch (const PostError& error) {
      SetStatus(error.what(), Tone::kError);
      return;
    }
  }
  DrawAll();
}

void PostScreen::NewGame() {
  if (!DriveReady()) return;
  const std::optional<std::string> address = AskAddress();
  if (!address) {
    DrawAll();
    return;
  }
  std::string copy;
  try {
    copy = InStep("Textkopie", [&] { return WriteNewGameCopy(*address); });
  } catch (const PostError& error) {
    SetStatus(error.what(), Tone::kError);
    DrawAll();
    return;
  }
  RunQuorax(copy);
}

void PostScreen::Analyse() {
  const ListRow* row = Selected();
  if (row == nullptr || row->kind != RowKind::kGame) {
    SetStatus("Das Analysebrett gibt es f\x81r eine Partie der Liste.",
              Tone::kInfo);
    return;
  }
  std::optional<AnalysisGame> game;
  try {
    game =
        LoadAnalysisGame(config_, book_.games[static_cast<size_t>(row->game)]);
  } catch (const PostError& error) {
    SetStatus(error.what(), Tone::kError);
    return;
  } catch (const RunError& error) {
    SetStatus(RunErrorText(error), Tone::kError);
    return;
  }
  std::string failure;
  try {
    RunAnalysisBoard(*std::move(game));
  } catch (const RunError& error) {
    // No board-state file on a full drive: the board ends, the list stays.
    failure = "Analysebrett: " + RunErrorText(error);
  }
  StartTextScreen();
  SetMousePosition(100, 100);
  if (!fetch_.Running()) Load();
  if (!failure.empty()) SetStatus(failure, Tone::kError);
  DrawAll();
}

void PostScreen::Handle(const KeyAction& action) {
  switch (action.action) {
    case Action::kMove: {
      const ListView moved =
          StepView(view_, action.move, Selectable(), kListRows);
      if (moved != view_) {
        view_ = moved;
        DrawList(rows_, view_);
      }
      break;
    }
    case Action::kOpen:
      Open();
      break;
    case Action::kFetch:
      StartFetch(FetchCause::kKey);
      break;
    case Action::kSend:
      StartSend("Sende");
      break;
    case Action::kShowText:
      ShowSelectedText();
      break;
    case Action::kNewGame:
      NewGame();
      break;
    case Action::kAnalyse:
      Analyse();
      break;
    case Action::kSetUp:
      if (drive_ != DriveState::kReady) {
        SetUp();
        StartWatch();
      }
      break;
    case Action::kQuit:
    case Action::kNone:
      break;
  }
}

int PostScreen::Run() {
  drive_ = FindDriveState();
  if (drive_ != DriveState::kReady) {
    SetUp();
  } else {
    own_address_ = Utf8ToCp437(EffectiveIdentity(config_).address);
    StartTextScreen();
    SetMousePosition(100, 100);
    Load();
    DrawAll();
  }
  StartWatch();
  for (;;) {
    TickJobs();
    const std::string key = PollScreenKey();
    if (key.empty()) continue;
    const KeyAction action = ActionOfKey(key);
    if (action.action == Action::kQuit) break;
    Handle(action);
  }
  // A reply on its way goes out before the screen ends (a fetch may stop
  // anywhere: what it kept is whole).
  send_again_ = false;
  while (send_.Running()) {
    if (send_.Poll()) break;
    SetStatus("Sende noch, dann Ende ...", Tone::kInfo);
    IdleWait(0.01);
  }
  return 0;
}

}  // namespace

int RunPostScreen(const PostConfig& config, OpenWindowFunction open_window) {
  if (!ReadyScreen(open_window)) return 1;
  PostScreen screen(config);
  return screen.Run();
}

}  // namespace qx::post

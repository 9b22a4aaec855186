// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller/startup.h"

#include <utility>

#include "board_screen/board_labels.h"
#include "board_screen/screen_helpers.h"
#include "board_screen/screen_layout.h"
#include "common/config.h"
#include "common/poll_key.h"
#include "common/start_hint.h"
#include "controller/board_display.h"
#include "controller/board_model.h"
#include "controller/game_record.h"
#include "controller/main_menu.h"
#include "controller/move_advice.h"
#include "formats/mail_kind.h"
#include "platform/child.h"
#include "platform/dos_file.h"
#include "platform/text_screen.h"
#include "platform/video.h"

namespace qx {

namespace {

// The wait after the received short message: any key, or the left button as
// Enter followed by 0.15 s; the right button and movements are not looked at.
const PollUse kMessageWaitUse{.pause_s = 0.15f};

// A companion is there when its DOS program file, or the host executable of
// the same name, can be opened for reading and started: one that could not
// be started would leave the board empty without a word.
void CheckCompanion(const std::string& dos_program) {
  CheckStartable(dos_program);
}

// A banner in two colours with its shadow, acknowledged, then erased.
void ShowBanner(const std::string& text, int x, int y) {
  constexpr LargeTextStyle kBannerStyle{.scale = 2};
  DrawLargeText(x + 1, y + 1, text, kBlue, kBannerStyle);
  DrawLargeText(x, y, text, kRed, kBannerStyle);
  AwaitAcknowledge();
  DrawLargeText(x + 1, y + 1, text, kBackgroundColour, kBannerStyle);
  DrawLargeText(x, y, text, kBackgroundColour, kBannerStyle);
}

void ShowAnnouncement(Announcement announcement) {
  if (announcement == Announcement::kMate) {
    ShowBanner("Schach Matt!", 211, 321);
  } else if (announcement == Announcement::kCheck) {
    ShowBanner("Schach !", 251, 321);
  }
}

void ShowShortMessage(GameState& game) {
  const size_t last = game.ShortMessage.find_last_not_of(' ');
  if (last == std::string::npos) return;
  SetTextColour(kRed, kBackgroundColour);
  PrintCentred(game.ShortMessage, kMessageRow);
  game.ShortMessage.clear();
  while (PollKey(kMessageWaitUse).empty()) {
  }
}

void SetUpInvitedGame(Controller& run, TextReader& reader) {
  GameState& game = run.game;
  game.OpponentAddress = reader.ReadItem();
  DrawBoardLabels(game);
  ClearMessageLines();
  game.PlayerSide = kWhiteSide;
  SetUpStartPosition(game);
  run.RunCompanion(StartingPositionCommand());
  ShowOpponentLine(game, game.OpponentAddress);
  game.OpponentKnown = 1;
  game.MoveMade = MoveMade::kNotYet;
  game.SendMode = SendMode::kOpening;
  game.GameSerial += 1;
  game.MenuSelection = 2;
  DrawMenuBar(game);
}

void LoadGame(Controller& run, TextReader& reader) {
  GameState& game = run.game;
  game.MoveLines.clear();
  game.SendMode = SendMode::kContinuing;
  game.OpponentKnown = 1;
  game.GameSerial += 1;
  ReadRecordHeader(reader, game);
  DrawBoardLabels(game);
  ReadMoveList(reader, game);
  BoardStateHandOver board_state = WriteBoardState(game);
  if (!game.OpponentAddress.empty()) {
    ShowOpponentLine(game, OpponentLabel(game.OpponentAddress));
  }
  run.RunCompanion(BoardStateCommand::kDraw, std::move(board_state));
  ShowAnnouncement(game.Announcement);
  ShowShortMessage(game);
  NoteIllegalReceivedMove(game);
  game.MenuSelection = 2;
  DrawMenuBar(game);
}

}  // namespace

std::string MailPathFromTail(std::string_view tail) {
  const size_t first = tail.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  const size_t last = tail.find_last_not_of(' ');
  return std::string(tail.substr(first, last + 1 - first));
}

void DispatchMail(Controller& run) {
  // The mail is read once: the item reader looks for an invitation, the
  // line reader for a data block in the same bytes.
  TextReader mail = TextReader::ReadWhole(run.mail_path);
  if (FindInvitation(mail)) {
    SetUpInvitedGame(run, mail);
    return;
  }
  mail.Rewind();
  if (FindDataBlock(mail)) {
    LoadGame(run, mail);
    return;
  }
  SetTextColour(kBarColour, kBackgroundColour);
  run.game.MenuSelection = 1;
  DrawMenuBar(run.game);
}

bool StartUp(Controller& run, std::string_view tail) {
  SetPointer(100, 100);
  run.mail_path = MailPathFromTail(tail);
  if (run.mail_path.empty()) {
    PrintStartHint();
    return false;
  }
  run.config = ReadConfig(ConfigReader::kQuorax);
  CheckCompanion(run.config.install_dir + kQxstartProgram);
  CheckCompanion(run.config.install_dir + kQxboardProgram);
  SetVideoMode(VideoMode::kEga640x350, Picture::kClear);
  SetTextWindow(1, kTextRows);
  CheckReadable(run.mail_path);
  run.RunCompanion(TitleCommand());
  DrawBoardTitle("QUORAX V1.0");
  DispatchMail(run);
  return true;
}

}  // namespace qx

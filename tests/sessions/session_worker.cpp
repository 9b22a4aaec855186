// SPDX-License-Identifier: GPL-3.0-or-later
// qx_session_worker: one QUORAX session's part in a test of sessions that
// share a drive, repeated for a number of rounds. Drive C is the caller's.
//
//   qx_session_worker replies ROUNDS TAG
//     Each round is a fresh run that sends the opening move of a new game
//     with the message "TAG ROUND" into C:\XP\Autoexec.
//   qx_session_worker boards ROUNDS OWN OTHER
//     On a machine of its own, each round clears the screen, hands a board
//     with an own king on display square OWN to QXBOARD (C:\QX\) and checks
//     that the king appeared there and nothing on square OTHER.
//
// Exit code: 0 when every round went right, else the number of bad rounds
// (at most 100), or the run-time error that stopped it.
#include <algorithm>
#include <cstdio>
#include <string>

#include "common/board_geometry.h"
#include "common/screen_colours.h"
#include "controller/board_display.h"
#include "controller/companions.h"
#include "controller/controller.h"
#include "controller/reply_mail.h"
#include "platform/machine.h"
#include "platform/run_error.h"
#include "platform/video.h"
#include "tests/support/test_machine.h"

namespace {

constexpr int kBackground = qx::kBackgroundColour;

int SendReplies(int rounds, const std::string& tag) {
  for (int round = 1; round <= rounds; ++round) {
    qx::Controller run;
    run.config.crosspoint_dir = "C:\\XP\\";
    run.config.own_address = tag + "@example.org";
    qx::GameState& game = run.game;
    game.OpponentKnown = 1;
    game.OpponentAddress = "gegner@example.org";
    game.SendMode = qx::SendMode::kOpening;
    game.GameSerial = 1;
    game.TurnMove = {53, 37};
    game.MoveMade = qx::MoveMade::kMade;
    game.ShortMessage = tag + " " + std::to_string(round);
    qx::WriteReplyMail(run);
  }
  return 0;
}

// Whether any pixel of the display square differs from the background.
bool Drawn(int square) {
  const qx::Point c = qx::SquareCentre(square);
  for (int y = c.y - 15; y <= c.y + 15; ++y) {
    for (int x = c.x - 29; x <= c.x + 29; ++x) {
      if (qx::GetPixel(x, y) != kBackground) return true;
    }
  }
  return false;
}

int HandOverBoards(int rounds, int own, int other) {
  qx::CreateTestMachine();
  qx::SetVideoMode(qx::VideoMode::kEga640x350, qx::Picture::kClear);
  qx::ChildCompanions children;
  qx::Controller run;
  run.companions = &children;
  run.config.install_dir = "C:\\QX\\";
  run.game.OwnPieces.fill(qx::kEmpty);
  run.game.OpponentPieces.fill(qx::kEmpty);
  run.game.OwnPieces[own] = qx::kKing;
  int bad = 0;
  for (int round = 1; round <= rounds; ++round) {
    qx::FillRect(0, 0, qx::kScreenWidth - 1, qx::kScreenHeight - 1,
                 kBackground);
    run.RunCompanion(qx::BoardStateCommand::kDraw,
                     qx::WriteBoardState(run.game));
    if (!Drawn(own) || Drawn(other)) ++bad;
  }
  return std::min(bad, 100);
}

int Main(int argc, char** argv) {
  const std::string mode = argc > 2 ? argv[1] : "";
  if (mode == "replies" && argc == 4)
    return SendReplies(std::stoi(argv[2]), argv[3]);
  if (mode == "boards" && argc == 5) {
    return HandOverBoards(std::stoi(argv[2]), std::stoi(argv[3]),
                          std::stoi(argv[4]));
  }
  std::fprintf(stderr,
               "usage: qx_session_worker replies ROUNDS TAG | boards ROUNDS "
               "OWN OTHER\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) { return qx::RunProgram(Main, argc, argv); }

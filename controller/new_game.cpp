// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller/new_game.h"

#include <string>

#include "board_screen/screen_helpers.h"
#include "board_screen/screen_layout.h"
#include "controller/board_display.h"
#include "controller/board_model.h"
#include "controller/main_menu.h"
#include "controller/sender_address.h"
#include "platform/keys.h"
#include "platform/text_screen.h"

namespace qx {

namespace {

const char* const kAddressQuestion =
    "Wie lautet die E-Mail Adresse Ihres Schachgegners?";

}  // namespace

void StartNewGame(Controller& run) {
  GameState& game = run.game;
  game.MoveLines.clear();
  game.OpponentKnown = 0;
  game.MoveMade = MoveMade::kNotYet;
  game.SendMode = SendMode::kNone;
  game.PlayerSide = kWhiteSide;
  game.TurnMove = {};
  game.TurnCapture = {};
  game.TurnExtraMove = {};
  game.GameSerial += 1;
  game.ReplyNumber = 0;

  if (game.GameSerial > 1) {
    // The old pieces are erased as the tables still hold them.
    ClearMessageLines();
    run.RunCompanion(BoardStateCommand::kEraseAsNewGame, WriteBoardState(game));
  }
  DrawBoardLabels(game);

  ClearMessageLines();
  SetUpStartPosition(game);
  run.RunCompanion(StartingPositionCommand());
  // Only the form that is shown: a loaded game showed the shortened label, an
  // invitation the whole address, which may reach into the logo box.
  EraseOpponentLine(game);

  if (game.OpponentAddress.empty()) {
    game.OpponentAddress = SenderAddress(run.mail_path);
  }
  SetTextColour(kCaptionColour, kBackgroundColour);
  Locate(kMessageRow, 15);
  Print(kAddressQuestion, LineEnd::kNone);
  std::string key;
  do {
    EditField(kSecondMessageRow, 15, 50, kEntryColour, kBackgroundColour,
              game.OpponentAddress, key);
  } while (key != kEnterKey);

  game.OpponentKnown = game.OpponentAddress.empty() ? 0 : 1;
  ClearMessageLines();
  game.SendMode = SendMode::kOpening;
  if (!game.OpponentAddress.empty()) {
    ShowOpponentLine(game, OpponentLabel(game.OpponentAddress));
  }
  game.MenuSelection = 2;
  DrawMenuBar(game);
}

}  // namespace qx

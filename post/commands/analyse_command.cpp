// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/console.h"
#include "platform/machine.h"
#include "post/analysis/analysis_board.h"
#include "post/analysis/analysis_game.h"
#include "post/commands/commands.h"
#include "post/games/drive_games.h"
#include "post/games/game_number.h"
#include "post/step.h"
#include "post/store/store.h"

namespace qx::post {

int AnalyseCommand(const PostConfig& config, const std::string& number,
                   OpenWindowFunction open_window) {
  const GameBook book = InStep("Antworten", [] {
    return LoadGameBook(MailStore::OpenToRead().entries());
  });
  const GameLine& game = book.games[GameNumber(book, number) - 1];
  AnalysisGame analysis = LoadAnalysisGame(config, game);
  const bool own_screen = !Machine::Announced();
  Machine::Get();
  std::string why_not = "es ist kein Fenster gebaut";
  if (own_screen && (open_window == nullptr || !open_window(&why_not))) {
    ErrorLine("qxpost braucht ein Fenster, aber " + why_not + ".");
    return 1;
  }
  RunAnalysisBoard(std::move(analysis));
  return 0;
}

}  // namespace qx::post

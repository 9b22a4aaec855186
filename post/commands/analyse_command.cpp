// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/analysis/analysis_board.h"
#include "post/analysis/analysis_game.h"
#include "post/commands/commands.h"
#include "post/games/drive_games.h"
#include "post/games/game_number.h"
#include "post/screen/screen_window.h"
#include "post/step.h"
#include "post/store/store.h"

namespace qx::post {

// Opens the analysis board on one stored game. Book and game are loaded before the screen is
// readied, so their failures come before any window. Game numbers count from 1, hence the - 1; a
// screen that is not ready gives 1.
int AnalyseCommand(const PostConfig& config, const std::string& number,
                   OpenWindowFunction open_window) {
  const GameBook book = InStep("Antworten", [] {
    return LoadGameBook(MailStore::OpenToRead().entries());
  });
  const GameLine& game = book.games[GameNumber(book, number) - 1];
  AnalysisGame analysis = LoadAnalysisGame(config, game);
  if (!ReadyScreen(open_window)) return 1;
  RunAnalysisBoard(std::move(analysis));
  return 0;
}

}  // namespace qx::post

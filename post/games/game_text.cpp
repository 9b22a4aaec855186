// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/games/game_text.h"
#include "post/plans/plan_file.h"

#include "post/games/date_text.h"
#include "post/games/duration_text.h"
#include "post/games/game_outcome.h"
#include "post/mail/charset.h"

namespace qx::post {
namespace {

// Builds the text lines for one game out of a finished GameLine. GameDetailLines starts with the
// line from GameListLine and adds one per turn; GameListLine in turn puts together the opponent,
// GameStateText and the times from Used. Text is put together in UTF-8 and converted once, while
// parts that already are in code page 437 are appended after that step.
std::string Opponent(const GameLine& game) {
  if (game.opponent_name.empty()) return game.opponent;
  return game.opponent_name + " <" + game.opponent + ">";
}

std::string Padded(std::string text, size_t width) {
  // Counts bytes, which suits the digits passed here: "3" becomes "  3" at width 3, and "1000"
  // stays whole.
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

// "?" while no turn of that side has a known thinking time.
std::string Used(const GameLine& game, bool by_user) {
  // The sums start at 0, so they alone cannot tell an unknown time from no time used; one turn
  // with a known time, even 0 s, is enough to show the sum.
  for (const GameTurn& turn : game.turns) {
    if (turn.by_user == by_user && turn.thinking_s >= 0) {
      return DurationText(by_user ? game.user_used_s : game.opponent_used_s);
    }
  }
  return "?";
}

}  // namespace

std::string GameStateText(const GameLine& game) {
  if (game.outcome != chess::Outcome::kOpen) return OutcomeText(game.outcome);
  return game.user_to_move ? "Sie sind am Zug" : "Gegner am Zug";
}

std::string GameListLine(int number, const GameLine& game) {
  // The state stays outside the conversion because OutcomeText already gives code page 437, and
  // its ½ would be misread as UTF-8.
  std::string line =
      Utf8ToCp437("Spiel " + std::to_string(number) + "  " + Opponent(game) +
                  "  Zug " + std::to_string(game.turn) + "  ") +
      GameStateText(game) + "  " + DateText(game.last_time_s);
  // A game that is over waits for nobody.
  if (game.outcome == chess::Outcome::kOpen) {
    // With no date for the last mail, waiting_s is still 0 and would read as "0 Min", hence the
    // "?".
    line +=
        "  seit " + (game.last_time_s > 0 ? DurationText(game.waiting_s) : "?");
  }
  line += "  Sie " + Used(game, true) + ", Gegner " + Used(game, false);
  // The turn the post office answered from the game's plan says so.
  const std::string planned = PlannedAnswerNote(game.opponent, game.turn);
  return planned.empty() ? line : line + "  " + planned;
}

std::vector<std::string> GameDetailLines(int number, const GameLine& game) {
  std::vector<std::string> lines = {GameListLine(number, game)};
  int previous = 0;
  for (const GameTurn& turn : game.turns) {
    // Needs the turns in ascending order, as the game book sorts them. From turn 3 to 5 this gives
    // "Zug 4 fehlt", from 3 to 6 "Züge 4 bis 5 fehlen". Turns missing before the first known one
    // are not reported, since previous is still 0.
    if (previous > 0 && turn.turn > previous + 1) {
      lines.push_back(Utf8ToCp437(
          previous + 1 == turn.turn - 1
              ? "       Zug " + std::to_string(previous + 1) + " fehlt"
              : "       Züge " + std::to_string(previous + 1) + " bis " +
                    std::to_string(turn.turn - 1) + " fehlen"));
    }
    previous = turn.turn;
    // An unknown thinking time is -1, which DurationText shows as "?".
    std::string line = "Zug " + Padded(std::to_string(turn.turn), 3) + "  " +
                       (turn.by_user ? "Sie   " : "Gegner") + "  " +
                       DateText(turn.time_s) + "  Bedenkzeit " +
                       DurationText(turn.thinking_s);
    if (turn.mail_id > 0) line += "  Mail " + std::to_string(turn.mail_id);
    lines.push_back(Utf8ToCp437(line));
  }
  return lines;
}

}  // namespace qx::post

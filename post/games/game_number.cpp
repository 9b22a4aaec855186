// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/games/game_number.h"

#include "post/post_error.h"

namespace qx::post {

// Turns the typed text into a game's one-based place in the book, or throws.
int GameNumber(const GameBook& book, const std::string& number) {
  int n = 0;
  if (number.size() < 6 &&
      number.find_first_not_of("0123456789") == std::string::npos) {
    // At most five digits get here, so std::stoi cannot overflow; longer or other text leaves n at
    // 0, which the range check refuses.
    n = number.empty() ? 0 : std::stoi(number);
  }
  if (n < 1 || n > static_cast<int>(book.games.size())) {
    throw PostError("Spiele",
                    "kein Spiel Nr. " + number + " (qxpost list zeigt alle)");
  }
  return n;
}

}  // namespace qx::post

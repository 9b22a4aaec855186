// SPDX-License-Identifier: GPL-3.0-or-later
// The rows of the post office's list: a heading and one line per game, a
// heading and one line per other mail, each 80 columns of code page 437,
// with the line below the list that tells more about the selected row.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "post/games/game_book.h"
#include "post/store/store_entry.h"

namespace qx::post {

enum class RowKind { kHeading, kGame, kMail };

// How a row is coloured.
enum class RowStyle {
  kHeading,
  kPlain,
  kUserToMove,
  kInvitation,
  kGameMail,
  kProblem
};

struct ListRow {
  RowKind kind = RowKind::kHeading;
  RowStyle style = RowStyle::kPlain;
  std::string text;      // exactly 80 characters
  std::string detail;    // at most 80 characters
  int mail_id = 0;       // the mail Enter opens; 0 none
  int game = -1;         // index into the book's games
  std::string opponent;  // of a game: its opponent's address
  bool is_new = false;
  std::string problem;  // why the mail does not fit its game
};

struct ListInput {
  const std::vector<StoreEntry>* mails = nullptr;
  const GameBook* book = nullptr;
  std::set<int> new_ids;  // fetched by this screen's last fetch
};

// Games first, as the book orders them, then every mail that is no turn of
// a listed game, newest first (by date, then by number). A mail the book
// found not to fit its game is listed among the mails with the reason.
std::vector<ListRow> BuildListRows(const ListInput& input);

// Cuts or pads code page 437 text to exactly `width` characters.
std::string Fit(std::string_view text, size_t width);

}  // namespace qx::post

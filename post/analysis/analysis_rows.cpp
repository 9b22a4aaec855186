// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/analysis/analysis_rows.h"

#include <array>

#include "board_screen/board_labels.h"
#include "board_screen/screen_helpers.h"
#include "board_screen/screen_layout.h"
#include "board_screen/selection_bar.h"
#include "chess/game_status.h"
#include "platform/colours.h"
#include "platform/keys.h"
#include "platform/machine_state.h"
#include "platform/text_screen.h"
#include "post/plans/game_plan.h"
#include "post/plans/plan_edit.h"

namespace qx::post {
namespace {

// Turns the board's state into texts and puts them on the screen. RowsOf computes them without
// drawing; the row functions then pad each text with spaces to a fixed width, so that a shorter
// text wipes out a longer one. Texts are in code page 437, one byte a column, which lets string
// sizes serve as screen widths. ChoosePromotion borrows the line's row for its bar and leaves
// restoring it to the caller.
constexpr int kKeyColumn = 50;

std::string ColourName(chess::Colour colour) {
  return colour == chess::Colour::kWhite ? "Wei\xe1" : "Schwarz";
}

std::string StatusText(const chess::Position& position) {
  switch (chess::StatusOf(position)) {
    case chess::Status::kCheck:
      return "Schach!";
    case chess::Status::kMate:
      return "Matt!";
    case chess::Status::kStalemate:
      return "Patt!";
    case chess::Status::kNone:
      break;
  }
  return "";
}

// The line's texts joined; a line longer than the row keeps its end.
std::string LineText(const AnalysisLine& line) {
  const std::vector<std::string> texts = line.LineTexts();
  if (texts.empty()) {
    const std::string last = line.LastGameMoveText();
    return last.empty() ? "Ausgangsstellung" : "Stellung nach " + last;
  }
  // As PGN writes it: a Black move after White's without its number.
  std::string text = texts.front();
  // The first text keeps its number even for Black. "12... Sf6", "13. Lxf7+" and "13... Kxf7"
  // become "12... Sf6 13. Lxf7+ Kxf7"; the 4 skips the three dots and the space.
  for (size_t i = 1; i < texts.size(); ++i) {
    const size_t dots = texts[i].find("... ");
    text += " " +
            (dots == std::string::npos ? texts[i] : texts[i].substr(dots + 4));
  }
  // "Linie: " takes 7 columns and DrawLineRow cuts at kTextColumns - 1, so this much is left for
  // the moves. With 80 columns that is 72: a text of 100 characters becomes "..." and its last 69.
  constexpr size_t kRoom = kTextColumns - 8;
  if (text.size() > kRoom) text = "..." + text.substr(text.size() - kRoom + 3);
  return "Linie: " + text;
}

// What the plan holds where the line leads, one entry a row.
void AddPlanRows(const AnalysisGame& game, const AnalysisLine& line,
                 std::vector<std::string>& side) {
  // The plan starts from the game's final position, so a line begun at an earlier move can't be
  // looked up in it.
  if (!game.plan_possible || !line.AtGameEnd()) return;
  side.emplace_back();
  side.push_back("Plan:");
  if (!game.plan) {
    side.push_back(" keiner");
    return;
  }
  const std::vector<PlanBranch>* branches =
      BranchesAfter(*game.plan, line.line());
  // Null and an empty list are told apart: null gives a question or a dash, an empty list " Ende".
  // The opponent moves first in a line from the game's end, so an odd length means that the user's
  // answer is due.
  if (branches == nullptr) {
    side.push_back(line.line().size() % 2 ? " Antwort?" : " -");
    return;
  }
  if (branches->empty()) side.push_back(" Ende");
  chess::Position position = line.position();
  for (const PlanBranch& branch : *branches) {
    // The answer's text has to be worked out in the position after the expected move. Each branch
    // plays on its own copy, leaving position as it is for the next one.
    chess::Position after = position;
    after.Play(branch.expected);
    side.push_back(" " + ShownSan(position, branch.expected) + " " +
                   ShownSan(after, branch.answer));
  }
}

}  // namespace

BoardRows RowsOf(const AnalysisGame& game, const AnalysisLine& line) {
  BoardRows rows;
  rows.line = LineText(line);
  const chess::Position& position = line.position();
  rows.side.push_back("Am Zug:");
  rows.side.push_back(" " + ColourName(position.SideToMove()));
  // Without check, mate or stalemate this is still a row, holding one blank, so the rows below
  // don't shift.
  rows.side.push_back(" " + StatusText(position));
  rows.side.emplace_back();
  rows.side.push_back("Partie:");
  rows.side.push_back(" " + std::to_string(line.shown()) + "/" +
                      std::to_string(line.game_length()) + " Z\x81ge");
  // Always a row, so that the plan's rows stay where they are.
  rows.side.push_back(line.line().empty()
                          ? std::string()
                          : " +" + std::to_string(line.line().size()) +
                                " Linie");
  // Seven rows come before these, so "Plan:" is entry 8 and lands on screen row 13. Ten entries
  // fit below it down to kSideBottom; further ones are not drawn.
  AddPlanRows(game, line, rows.side);
  return rows;
}

void DrawOpponentLine(const std::string& opponent) {
  DrawLargeText(kOpponentLineAt.x, kOpponentLineAt.y,
                kOpponentPrefix + OpponentLabel(opponent), kOpponentLineColour);
}

void DrawKeyHelp() {
  // Literals are split after \x81 because a hex escape takes in all hex digits that follow, and
  // the letter c is one.
  static const std::array<const char*, 3> kKeys{
      "Enter Zug   R\x81"
      "cktaste zur\x81"
      "ck",
      "Bild\x18\x19 Pos1 Ende   Partie",
      "P Plan  Entf aus Plan  Esc Ende",
  };
  SetTextColour(kDarkGrey, kBackgroundColour);
  for (size_t i = 0; i < kKeys.size(); ++i) {
    Locate(static_cast<int>(i) + 1, kKeyColumn);
    Print(kKeys[i], LineEnd::kNone);
  }
}

void DrawSideColumn(const BoardRows& rows) {
  SetTextColour(kBlue, kBackgroundColour);
  // Runs over the whole column, not just the rows given, to blank what a longer list left behind.
  for (int row = kSideTop; row <= kSideBottom; ++row) {
    const size_t index = static_cast<size_t>(row - kSideTop);
    std::string text = index < rows.side.size() ? rows.side[index] : "";
    // Cuts as well as pads: 11 characters from column 70 end in column 80.
    text.resize(kSideWidth, ' ');
    Locate(row, kSideColumn);
    Print(text, LineEnd::kNone);
  }
}

void DrawLineRow(const std::string& text) {
  std::string row = text;
  row.resize(kTextColumns - 1, ' ');
  SetTextColour(kBarColour, kBackgroundColour);
  Locate(kMessageRow, 1);
  Print(row, LineEnd::kNone);
}

void DrawSayRow(const std::string& text, Tone tone) {
  std::string row = text;
  row.resize(kTextColumns - 1, ' ');
  SetTextColour(tone == Tone::kError ? kWarningColour : kCaptionColour,
                kBackgroundColour);
  Locate(kSecondMessageRow, 1);
  Print(row, LineEnd::kNone);
}

std::optional<chess::Piece> ChoosePromotion() {
  struct Label {
    const char* text;
    int column;
    chess::Piece piece;
  };
  // The columns are zero-based offsets into the bar text printed below: "Umwandlung:" and three
  // blanks put Dame at 14, and its four letters and three blanks put Turm at 21. Change the text
  // and these numbers together.
  static const std::array<Label, 4> kLabels{{
      {"Dame", 14, chess::Piece::kQueen},
      {"Turm", 21, chess::Piece::kRook},
      {"L\x84ufer", 28, chess::Piece::kBishop},
      {"Springer", 37, chess::Piece::kKnight},
  }};
  // The selection counts from 1, hence the - 1 at each use as an index; Dame is selected at the
  // start.
  BarState bar{1, static_cast<int>(kLabels.size())};
  for (;;) {
    // Printed again for each new selection, which removes the previous highlight.
    DrawLineRow("Umwandlung:   Dame   Turm   L\x84ufer   Springer");
    const Label& label = kLabels[static_cast<size_t>(bar.selection - 1)];
    DrawHighlight(label.column, label.text, AfterHighlight::kSameRow);
    // Polls without redrawing until the selection moves; a choice or a cancel leaves the function
    // from inside.
    do {
      bar = StepBar(bar, PollKey(kAnnouncementUse));
      if (bar.event == BarEvent::kChosen)
        return kLabels[static_cast<size_t>(bar.selection - 1)].piece;
      if (bar.event == BarEvent::kCancelled) return std::nullopt;
    } while (bar.event != BarEvent::kMoved);
  }
}

}  // namespace qx::post

// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller/move_entry.h"

#include <array>

#include "board_screen/move_cursor.h"
#include "board_screen/screen_helpers.h"
#include "board_screen/screen_layout.h"
#include "board_screen/selection_bar.h"
#include "common/board_geometry.h"
#include "common/poll_key.h"
#include "controller/board_display.h"
#include "controller/board_model.h"
#include "controller/main_menu.h"
#include "controller/move_advice.h"
#include "controller/move_rules.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/text_screen.h"
#include "platform/video.h"

namespace qx {

namespace {

// \x81 is the u-umlaut of the DOS code page; the l after it is no hex digit, so the literal needs
// no split there.
const char* const kInvalidTarget = "Ung\x81ltige Endposition !";

struct AnnouncementLabel {
  const char* text;
  int column;  // the blank before the label, where the marker goes
};

// Indexed by the announcement number. The columns follow from the texts DrawAnnouncementLine
// prints: the caption fills 18 to 26, so the first label starts at 27 with its blank at 26, the
// second at 42 and the third at 51. Change a text and these columns must change too.
constexpr std::array<AnnouncementLabel, 3> kAnnouncementLabels{{
    {"Keine Ansage", 26},
    {"Schach", 41},
    {"Schach Matt", 50},
}};

bool IsEnter(const std::string& key) { return key == kEnterKey; }
bool IsEscape(const std::string& key) { return key == kEscapeKey; }

// The destination was refused: message, bell, wait, and back to choosing.
void RefuseTarget(int cursor) {
  SetTextColour(kWarningColour, kBackgroundColour);
  Locate(kMessageRow, 28);
  Print(kInvalidTarget, LineEnd::kNone);
  Beep();
  // The cursor frame is taken off while the message waits and put back afterwards, since the
  // cursor has not moved.
  MarkSquare(cursor, kNormalFrame);
  AwaitAcknowledge();
  ClearMessageLines();
  MarkSquare(cursor, kCursorFrame);
}

void DrawAnnouncementLine(int choice) {
  SetTextColour(kCaptionColour, kBackgroundColour);
  Locate(kMessageRow, 18);
  Print("Ansage:  ", LineEnd::kNone);
  SetTextColour(kBarColour, kBackgroundColour);
  Print("Keine Ansage   Schach   Schach Matt ", LineEnd::kNewLine);
  const AnnouncementLabel& label = kAnnouncementLabels[choice];
  DrawHighlight(label.column, label.text, AfterHighlight::kSameRow);
}

}  // namespace

void CarryOutMove(Controller& run, int from, int to) {
  GameState& game = run.game;
  const Record capture = game.TurnCapture;
  // Both erasing commands read the piece codes from the tables, so they must run before
  // ApplyRecord changes them. The taken square comes from TurnCapture because it can differ from
  // `to`: en passant from 28 to 19 takes the pawn on 27.
  run.RunCompanion(PieceCommand(game.OwnPieces[from], from, kSquareColourCode));
  // Every move runs these three; with nothing taken " 0, 0,3" draws nothing.
  run.RunCompanion(PieceCommand(game.OpponentPieces[capture.from], capture.from,
                                kSquareColourCode));
  ApplyRecord(game.OwnPieces, from, to);
  ApplyRecord(game.OpponentPieces, capture.from, capture.to);
  game.TurnMove = {from, to};
  run.RunCompanion(PieceCommand(game.OwnPieces[to], to, kOwnColourCode));
  game.MoveMade = MoveMade::kMade;
  MarkSquare(to, kNormalFrame);

  // Squares 1 to 8 are the top row. The queen comes out of the reserve slot, which is filled first
  // so that ApplyRecord has a piece to move. TurnExtraMove also holds a castling's rook move, but
  // a pawn move never sets that.
  if (game.OwnPieces[to] == kPawn && to >= 1 && to <= 8) {
    game.OpponentPieces[to] = kEmpty;
    run.RunCompanion(PromotedPawnCommand(to));
    game.OwnPieces[kPromotionReserve] = kQueen;
    ApplyRecord(game.OwnPieces, kPromotionReserve, to);
    run.RunCompanion(PieceCommand(game.OwnPieces[to], to, kOwnColourCode));
    game.TurnExtraMove = {kPromotionReserve, to};
  }
}

// `first_choice` must be 0 to 2, as it ends up indexing the labels. A 2 opens the bar on entry 3,
// and Enter there returns 2 again. The line is redrawn only after the selection has moved.
int ChooseAnnouncement(int first_choice) {
  // The bar's entries count from 1, the announcement from 0.
  BarState bar{first_choice + 1, static_cast<int>(kAnnouncementLabels.size())};
  for (;;) {
    DrawAnnouncementLine(bar.selection - 1);
    do {
      bar = StepBar(bar, PollKey(kAnnouncementUse));
      if (bar.event == BarEvent::kChosen) return bar.selection - 1;
    } while (bar.event != BarEvent::kMoved);
  }
}

void EnterShortMessage(std::string& short_message) {
  SetTextColour(kWarningColour, kBackgroundColour);
  Locate(kMessageRow, 10);
  Print("Kurz-PM:   ", LineEnd::kNone);
  std::string key;
  do {
    EditField(kMessageRow, 20, 50, kEntryColour, kBackgroundColour,
              short_message, key);
  } while (!IsEnter(key));
}

void EnterMove(Controller& run) {
  GameState& game = run.game;
  ClearMessageLines();
  // The bottom left square, 8 * 7 + 1. In `from`, 0 means that no piece is chosen yet.
  int cursor = 57;
  int from = 0;
  for (;;) {
    MarkSquare(cursor, kCursorFrame);
    int next = cursor;
    while (next == cursor) {
      std::string key = PollKey(kSquareCursorUse);
      if (key.empty()) continue;
      if (IsEscape(key)) {
        game.MoveMade = MoveMade::kNotYet;
        MarkSquare(cursor, kNormalFrame);
        DrawMenuBar(game);
        return;
      }
      const CursorStep step = StepCursor(cursor, key);
      if (step.outcome == CursorOutcome::kAtEdge) Beep();
      next = step.square;
      if (next != cursor) break;

      if (IsEnter(key) && from == 0) {
        if (game.OwnPieces[cursor] == kEmpty) {
          Beep();
        } else {
          from = cursor;
          MarkSquare(cursor, kChosenFrame);
        }
        continue;  // the same Enter never also tries a destination
      }
      if (IsEnter(key) && from > 0 && game.MoveMade == MoveMade::kNotYet) {
        // Copied before CheckMove, which on an allowed move may already set TurnCapture or move a
        // castling rook; a take-back restores the whole game from this copy.
        const GameState before = game;
        // `from` stays set after a refusal, so the next Enter tries another destination for the
        // same piece.
        if (CheckMove(run, from, cursor) == 0) {
          RefuseTarget(cursor);
          continue;
        }
        CarryOutMove(run, from, cursor);
        const MoveAdvice advice = AdviseOnMove(run, before, from, cursor);
        if (advice.choice == MoveChoice::kTakeBack) {
          // Back to choosing a piece, the board as before the move.
          from = 0;
          // CarryOutMove left this square with the normal frame, and the cursor still stands on
          // it.
          MarkSquare(cursor, kCursorFrame);
          continue;
        }
        // `gives` is empty for an illegal move that was kept or one the rules could not judge; the
        // line then comes without hints.
        game.Announcement = ChooseAdvisedAnnouncement(advice.gives);
        EnterShortMessage(game.ShortMessage);
        DrawMenuBar(game);
        return;
      }
    }
    MarkSquare(cursor, kNormalFrame);
    cursor = next;
  }
}

}  // namespace qx

// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/analysis/analysis_board.h"

#include <string>
#include <utility>
#include <vector>

#include "board_screen/board_labels.h"
#include "board_screen/board_state_hand_over.h"
#include "board_screen/companion_command.h"
#include "board_screen/move_cursor.h"
#include "board_screen/screen_helpers.h"
#include "board_screen/screen_layout.h"
#include "board_screen/square_frame.h"
#include "chess/game_status.h"
#include "chess/square_numbering.h"
#include "common/config.h"
#include "platform/child.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/run_error.h"
#include "platform/text_screen.h"
#include "platform/video.h"
#include "post/analysis/analysis_line.h"
#include "post/analysis/analysis_rows.h"
#include "post/analysis/plan_keeping.h"

namespace qx::post {
namespace {

// Runs a key loop over one game: each key is offered to StepCursor first and treated as a command
// when the cursor stays where it was. Commands change line_, which holds the position, and the
// board is then drawn again from it. cursor_ and chosen_ are display squares, counted from the
// user's side, and go through SquareOf before they reach the chess code. Drawing the position runs
// two child programs, so moving the cursor or choosing a piece repaints single frames instead.
constexpr int kStartSquare = 57;

class AnalysisBoard {
 public:
  explicit AnalysisBoard(AnalysisGame game)
      : game_(std::move(game)),
        line_(game_),
        install_dir_(ReadConfig(ConfigReader::kQuorax).install_dir) {
    // Set before anything is drawn; the first DrawRows, reached through DrawScreen, puts it on the
    // screen.
    if (!game_.plan_error.empty()) {
      said_ = "Kein Plan: " + game_.plan_error + "; P legt einen neuen an.";
      said_tone_ = Tone::kError;
    }
  }
  void Run();

 private:
  void DrawScreen();
  void DrawPosition();
  void DrawRows();
  void Frame(int square);
  void MoveCursor(int next);
  void Choose(int square);
  void Enter();
  void TryMove(int to);
  void Changed(bool changed);
  void KeepLine();
  void RemoveLine();
  void Say(const std::string& text, Tone tone);
  bool OwnsSquare(int display) const;
  chess::Square SquareOf(int display) const {
    return chess::SquareOfDisplay(display, game_.user);
  }

  // Must stay declared before line_: members are initialised in declaration order, and line_ is
  // built from game_ after the argument has been moved into it.
  AnalysisGame game_;
  AnalysisLine line_;
  std::string install_dir_;
  int cursor_ = kStartSquare;
  int chosen_ = 0;  // the display square of the chosen piece, 0 for none
  // Kept, not just printed, because DrawRows writes the message row again with the other rows.
  std::string said_;
  Tone said_tone_ = Tone::kInfo;
  IdlePoller poller_;
};

// The frame the square has when the cursor is not on it.
void AnalysisBoard::Frame(int square) {
  // The cursor's colour wins over the chosen one, so a piece chosen under the cursor shows its own
  // frame once the cursor leaves it.
  int colour = square == chosen_ ? kChosenFrame : kNormalFrame;
  if (square == cursor_) colour = kCursorFrame;
  MarkSquare(square, colour);
}

void AnalysisBoard::DrawScreen() {
  SetVideoMode(VideoMode::kEga640x350, Picture::kClear);
  SetTextWindow(1, kTextRows);
  FillRect(0, 0, 639, 349, kBackgroundColour);
  DrawBoardTitle("ANALYSE");
  DrawOpponentLine(game_.opponent);
  DrawKeyHelp();
  DrawBoardLabelsOf(game_.user == chess::Colour::kWhite ? BoardSide::kWhite
                                                        : BoardSide::kBlack,
                    kDarkGrey);
  DrawPosition();
}

// The board through the companions: QXSTART's empty board, QXBOARD's
// pieces from the board-state file, the frames, and the rows.
void AnalysisBoard::DrawPosition() {
  // The empty board comes first, so that a piece that has moved away or been captured disappears
  // from its old square.
  RunChild(install_dir_ + EmptyBoardCommand().text());
  SquareCodes own{};
  SquareCodes other{};
  const chess::Position& position = line_.position();
  for (chess::Square square = 0; square < 64; ++square) {
    const chess::Piece piece = position.PieceOn(square);
    if (piece == chess::Piece::kNone) continue;
    // Pieces are split by the user's colour and not by the side to move, so the two arrays keep
    // their meaning while the line plays both sides.
    const int display = chess::DisplayOfSquare(square, game_.user);
    (position.ColourOn(square) == game_.user ? own : other)[display] =
        static_cast<int>(piece);
  }
  {
    // The braces bound hand_over's lifetime: it lasts through the RunChild call that draws the
    // pieces and ends before the frames are drawn.
    BoardStateHandOver hand_over = WriteBoardStateFile(own, other);
    RunChild(install_dir_ + CommandText(BoardStateCommand::kDraw));
  }
  if (chosen_ != 0) Frame(chosen_);
  Frame(cursor_);
  DrawRows();
}

void AnalysisBoard::DrawRows() {
  const BoardRows rows = RowsOf(game_, line_);
  DrawSideColumn(rows);
  DrawLineRow(rows.line);
  DrawSayRow(said_, said_tone_);
}

void AnalysisBoard::Say(const std::string& text, Tone tone) {
  said_ = text;
  said_tone_ = tone;
  if (tone == Tone::kError) Beep();
  DrawSayRow(said_, said_tone_);
}

// Asks for the side to move, not the user's side: after a White move in the line, Black's pieces
// are the ones that can be chosen.
bool AnalysisBoard::OwnsSquare(int display) const {
  const chess::Position& position = line_.position();
  const chess::Square square = SquareOf(display);
  if (square == chess::kNoSquare) return false;
  return position.PieceOn(square) != chess::Piece::kNone &&
         position.ColourOn(square) == position.SideToMove();
}

void AnalysisBoard::MoveCursor(int next) {
  const int old = cursor_;
  // Set before either Frame call, since Frame compares with cursor_; otherwise the old square
  // would keep the cursor's frame.
  cursor_ = next;
  Frame(old);
  Frame(cursor_);
}

void AnalysisBoard::Choose(int square) {
  const int old = chosen_;
  // Changed first for the same reason: Frame(old) then gives the former piece its normal frame. A
  // square of 0 clears the choice.
  chosen_ = square;
  if (old != 0) Frame(old);
  if (chosen_ != 0) Frame(chosen_);
}

void AnalysisBoard::Enter() {
  if (chosen_ == 0) {
    if (OwnsSquare(cursor_)) {
      Choose(cursor_);
    } else {
      Beep();
    }
    return;
  }
  // Tested before OwnsSquare, because the chosen square holds a piece of the side to move too and
  // would just be chosen again.
  if (cursor_ == chosen_) {
    Choose(0);
  } else if (OwnsSquare(cursor_)) {
    Choose(cursor_);  // another piece of the side to move
  } else {
    TryMove(cursor_);
  }
}

void AnalysisBoard::TryMove(int to) {
  const std::vector<chess::Move> moves =
      line_.MovesBetween(SquareOf(chosen_), SquareOf(to));
  // chosen_ is left alone, so the user can try another target with the same piece.
  if (moves.empty()) {
    Say(kRefusedTarget, Tone::kError);
    return;
  }
  chess::Move move = moves.front();
  // Several moves between the same two squares are a pawn's promotions. The bar overwrites the
  // line row, so that row is restored before the answer is looked at; after Esc the piece stays
  // chosen and nothing is played.
  if (moves.size() > 1) {
    const std::optional<chess::Piece> piece = ChoosePromotion();
    DrawLineRow(RowsOf(game_, line_).line);
    if (!piece) return;
    for (const chess::Move& candidate : moves) {
      if (candidate.promotion == *piece) move = candidate;
    }
  }
  line_.Play(move);
  // Cleared directly instead of through Choose(0), as DrawPosition repaints the whole board
  // anyway.
  chosen_ = 0;
  said_.clear();
  DrawPosition();
}

// After a key that may change the board: drawn again, or a beep.
void AnalysisBoard::Changed(bool changed) {
  // The caller's argument has already changed line_ by now. When nothing changed, the chosen piece
  // and the message stay.
  if (!changed) {
    Beep();
    return;
  }
  chosen_ = 0;
  said_.clear();
  DrawPosition();
}

void AnalysisBoard::KeepLine() {
  const KeepResult result = KeepLineInPlan(game_, line_);
  Say(result.text, result.tone);
  // The side column lists the plan's moves, so it is drawn again once the plan may have changed;
  // an error needs the message row alone.
  if (result.tone != Tone::kError) DrawRows();
}

void AnalysisBoard::RemoveLine() {
  const KeepResult result = RemoveLineFromKeptPlan(game_, line_);
  Say(result.text, result.tone);
  if (result.tone != Tone::kError) DrawRows();
}

void AnalysisBoard::Run() {
  SetPointer(100, 100);
  DrawScreen();
  for (;;) {
    const std::string key = poller_.Poll(kSquareCursorUse);
    if (key.empty()) continue;
    const CursorStep step = StepCursor(cursor_, key);
    if (step.outcome == CursorOutcome::kAtEdge) Beep();
    if (step.square != cursor_) {
      MoveCursor(step.square);
      continue;
    }
    const int scan = ScanCode(key);
    if (key == kEscapeKey) {
      // With a piece chosen, Esc just drops the choice; a second Esc leaves the board.
      if (chosen_ == 0) return;
      Choose(0);
    } else if (key == kEnterKey) {
      Enter();
    } else if (key == std::string(1, static_cast<char>(kCodeBackspace))) {
      Changed(line_.TakeBack());
    } else if (scan == kScanPageUp) {
      // With a line on the board the first Page Up drops it and stays at the same game move: shown
      // 20 asks for 20, and the next press for 19. At move 0 the request for -1 is clamped,
      // nothing changes and Changed beeps.
      Changed(line_.ShowGame(line_.shown() - (line_.line().empty() ? 1 : 0)));
    } else if (scan == kScanPageDown) {
      // At the game's end the request is clamped back to the end: this drops a line if there is
      // one, and beeps otherwise.
      Changed(line_.ShowGame(line_.shown() + 1));
    } else if (scan == kScanHome) {
      Changed(line_.ShowGame(0));
    } else if (scan == kScanEnd) {
      Changed(line_.ShowGame(line_.game_length()));
    } else if (key == "p" || key == "P") {
      KeepLine();
    } else if (scan == kScanDelete) {
      RemoveLine();
    }
  }
}

}  // namespace

void RunAnalysisBoard(AnalysisGame game) {
  AnalysisBoard board(std::move(game));
  board.Run();
}

}  // namespace qx::post

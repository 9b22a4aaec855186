// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller/replay.h"

#include <string>
#include <string_view>

#include "board_screen/screen_helpers.h"
#include "board_screen/screen_layout.h"
#include "board_screen/selection_bar.h"
#include "common/number_text.h"
#include "common/poll_key.h"
#include "controller/board_display.h"
#include "controller/board_model.h"
#include "controller/game_record.h"
#include "controller/replay_bar.h"
#include "controller/replay_file.h"
#include "platform/input.h"
#include "platform/text_screen.h"

namespace qx {

namespace {

struct ButtonHighlight {
  int column;  // where the left triangle goes
  const char* label;
};

constexpr ButtonHighlight kHighlights[5] = {
    {34, "<<"},
    {40, "<"},
    {44,
     "Zur\x81"
     "ck"},
    {53, ">"},
    {58, ">>"},
};

// Whether a record applied in the replay shows on the screen.
enum class Drawing { kDrawn, kSilent };

bool IsTurnLine(std::string_view item) {
  return !item.empty() && item[0] == '#';
}

class Replay {
 public:
  explicit Replay(Controller& run) : run_(run), game_(run.game) {}

  void Run() {
    const std::vector<std::string> lines = ReplayFileLines(game_);
    file_.Write(lines);
    file_.OpenAtStart();
    for (const std::string& line : lines) {
      if (IsTurnLine(line)) ++total_;
    }
    shown_ = total_;
    std::string item;
    while (file_.Next(item)) {
    }

    DrawBar();
    for (;;) {
      std::string key;
      do {
        key = PollKey(kReplayBarUse);
      } while (key.empty());
      const ReplayStep step = StepReplayBar(selection_, key);
      selection_ = step.selection;
      if (!Carry(step.action)) break;
    }
    file_.Delete();
  }

 private:
  // Carries out one action of the bar; false when the replay ends.
  bool Carry(ReplayAction action) {
    switch (action) {
      case ReplayAction::kIgnore:
        return true;
      case ReplayAction::kLeave:
        return false;
      case ReplayAction::kToStart:
        ToStart();
        break;
      case ReplayAction::kBack:
        StepBack();
        break;
      case ReplayAction::kForward:
        if (!StepForward()) {
          Beep();
          return true;  // the bar stays as it is
        }
        break;
      case ReplayAction::kToEnd:
        if (ToEnd() == Stop::kLeave) return false;
        break;
      case ReplayAction::kRedrawBar:
        break;
    }
    DrawBar();
    return true;
  }

  void DrawBar() {
    SetTextColour(kCaptionColour, kBackgroundColour);
    Locate(kMessageRow, 2);
    Print("        Anzeigen der Partie:", LineEnd::kNone);
    SetTextColour(kBarColour, kBackgroundColour);
    Print(
        "     <<    <   Zur\x81"
        "ck   >    >> ",
        LineEnd::kNewLine);
    selection_ = WrapSelection(selection_, kToEndButton);
    const ButtonHighlight& button = kHighlights[selection_ - 1];
    DrawHighlight(button.column, button.label, AfterHighlight::kNextRow);
    SetTextColour(kCaptionColour, kBackgroundColour);
    Locate(kMessageRow, 65);
    Print("Zug: " + NumberText(shown_) + " ", LineEnd::kNewLine);
  }

  // "<<": the whole board back to the starting position.
  void ToStart() {
    file_.Close();
    ClearMessageLines();
    run_.RunCompanion(BoardStateCommand::kErase, WriteBoardState(game_));
    SetUpStartPosition(game_);
    run_.RunCompanion(BoardStateCommand::kDraw, WriteBoardState(game_));
    file_.OpenAtStart();
    shown_ = 0;
  }

  enum class Stop { kAtEnd, kByKey, kLeave };

  // ">>": every turn up to the end, then the beep. Between turns the bar's
  // keys are read, so that a long list can be stopped: Esc stops and leaves
  // the replay, Left or Right stop at the turn shown and move the highlight.
  // Enter and other keys are passed over (Enter on ">>" asks for what is
  // already under way).
  Stop ToEnd() {
    while (StepForward()) {
      const BarState bar =
          StepBar({selection_, kToEndButton}, PollKey(kReplayBarUse));
      if (bar.event == BarEvent::kMoved) {
        selection_ = bar.selection;
        return Stop::kByKey;
      }
      if (bar.event == BarEvent::kCancelled) return Stop::kLeave;
    }
    Beep();
    return Stop::kAtEnd;
  }

  // ">": false at the end of the move list (nothing changed then). Turn
  // lines with no record after them up to the end count as the end too.
  bool StepForward() {
    std::string item;
    do {
      if (!file_.Next(item)) return false;
    } while (IsTurnLine(item));
    ++shown_;
    ApplyTurn(item);
    return true;
  }

  // Applies and draws the records of one turn, from its first record line
  // up to and including the next turn line (or the end of the file).
  void ApplyTurn(std::string record_line) {
    for (;;) {
      std::string to_line;
      if (!file_.Next(to_line)) return;
      ApplyReplayRecord(record_line, to_line, Drawing::kDrawn);
      if (!file_.Next(record_line) || IsTurnLine(record_line)) return;
    }
  }

  // One record: empties the capture bins and refills the reserves, then
  // applies it as the mail reader does; with kDrawn the moving piece is erased
  // first and drawn on its target afterwards. A record naming a slot outside
  // 0..65 changes nothing, as it did not when the game was read.
  void ApplyReplayRecord(const std::string& from_line,
                         const std::string& to_line, Drawing drawing) {
    const FileRecord record = ParseRecord(from_line, to_line);
    game_.OwnPieces[kCaptureBin] = kEmpty;
    game_.OpponentPieces[kCaptureBin] = kEmpty;
    game_.OwnPieces[kPromotionReserve] = kQueen;
    game_.OpponentPieces[kPromotionReserve] = kQueen;
    const std::optional<PlacedRecord> placed = PlaceFileRecord(
        game_, SideNumber(record.colour), record.from, record.to);
    if (!placed) return;
    const bool own = placed->own;
    const int from = placed->from;
    const int to = placed->to;
    const PieceTable& table = own ? game_.OwnPieces : game_.OpponentPieces;
    const bool draw = drawing == Drawing::kDrawn;
    if (draw) {
      ClearMessageLines();
      if (from != kPromotionReserve) {
        run_.RunCompanion(PieceCommand(table[from], from, kSquareColourCode));
      } else {
        run_.RunCompanion(PieceCommand(kPawn, to, kSquareColourCode));
      }
    }
    ApplyFileRecord(game_, SideNumber(record.colour), record.from, record.to);
    if (draw && to < kPromotionReserve) {
      run_.RunCompanion(PieceCommand(
          table[to], to, own ? kOwnColourCode : kOpponentColourCode));
    }
  }

  // "<": rebuilds the position before the shown turn from the start and
  // redraws only the squares that differ.
  void StepBack() {
    file_.Close();
    if (shown_ == 0) {
      Beep();
      skip_ = 0;
    } else {
      const PieceTable old_own = game_.OwnPieces;
      const PieceTable old_opponent = game_.OpponentPieces;
      SetUpStartPosition(game_);
      skip_ = 0;
      if (shown_ != 1) ReplayUpTo("#" + NumberTrimmed(shown_));
      RedrawDifference(old_own, old_opponent);
      --shown_;
    }
    file_.Close();
    file_.OpenAtStart();
    std::string item;
    for (int i = 0; i < skip_ && file_.Next(item); ++i) {
    }
  }

  // Applies, without drawing, every record before the turn line, counting
  // the items read in skip_ (the turn line included).
  void ReplayUpTo(const std::string& turn_line) {
    file_.OpenAtStart();
    std::string item;
    while (file_.Next(item)) {
      ++skip_;
      if (item == turn_line) return;
      if (IsTurnLine(item)) continue;
      std::string to_line;
      if (!file_.Next(to_line)) return;
      ++skip_;
      ApplyReplayRecord(item, to_line, Drawing::kSilent);
    }
  }

  void RedrawDifference(const PieceTable& old_own,
                        const PieceTable& old_opponent) {
    ClearMessageLines();
    for (int s = 1; s <= 64; ++s) {
      if (game_.OwnPieces[s] != old_own[s]) {
        run_.RunCompanion(StepBackCommand(old_own[s], s, kSquareColourCode));
      }
      if (game_.OpponentPieces[s] != old_opponent[s]) {
        run_.RunCompanion(
            StepBackCommand(old_opponent[s], s, kSquareColourCode));
      }
    }
    for (int s = 1; s <= 64; ++s) {
      if (game_.OwnPieces[s] != old_own[s] && game_.OwnPieces[s] != kEmpty) {
        run_.RunCompanion(
            StepBackCommand(game_.OwnPieces[s], s, kOwnColourCode));
      }
      if (game_.OpponentPieces[s] != old_opponent[s] &&
          game_.OpponentPieces[s] != kEmpty) {
        run_.RunCompanion(
            StepBackCommand(game_.OpponentPieces[s], s, kOpponentColourCode));
      }
    }
  }

  Controller& run_;
  GameState& game_;
  ReplayFile file_;
  int selection_ = kLeaveButton;
  int shown_ = 0;
  int total_ = 0;
  int skip_ = 0;
};

}  // namespace

void ReplayGame(Controller& run) { Replay(run).Run(); }

void ShowAllMoves(Controller& run) {
  GameState& game = run.game;
  ClearMessageLines();
  const PieceTable own = game.OwnPieces;
  const PieceTable opponent = game.OpponentPieces;
  const Record move = game.TurnMove;
  const Record capture = game.TurnCapture;
  const Record extra = game.TurnExtraMove;

  ReplayGame(run);

  game.TurnMove = move;
  game.TurnCapture = capture;
  game.TurnExtraMove = extra;
  ClearMessageLines();
  run.RunCompanion(BoardStateCommand::kErase, WriteBoardState(game));
  game.OwnPieces = own;
  game.OpponentPieces = opponent;
  run.RunCompanion(BoardStateCommand::kDraw, WriteBoardState(game));
}

}  // namespace qx

#include "controller/replay.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "common/number_text.h"
#include "controller/board_display.h"
#include "controller/board_model.h"
#include "controller/game_record.h"
#include "controller/replay_file.h"
#include "controller/screen_helpers.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/text_screen.h"

namespace qx {

namespace {

constexpr int kBarRow = 24;
constexpr int kBackground = 3;

enum Button : int {
  kToStart = 1,
  kBack = 2,
  kLeave = 3,
  kForward = 4,
  kToEnd = 5,
};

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

// QXBOARD's colour codes.
enum Colour : int { kOpponent = 1, kOwn = 2, kErase = 3 };

// Steps back: "QXBOARD.EXE 1, 37, 2" (forward steps use PieceCommand).
std::string BackCommand(int code, int square, Colour colour) {
  return "QXBOARD.EXE" + NumberText(code) + "," + NumberText(square) + ", " +
         std::to_string(colour);
}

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
      const int scan = ScanCode(key);
      if (scan == kScanRight) {
        ++selection_;
      } else if (scan == kScanLeft) {
        --selection_;
      } else if (key == kEscapeKey) {
        break;
      } else if (key == kEnterKey) {
        if (selection_ == kLeave) break;
        if (selection_ == kToStart) {
          ToStart();
        } else if (selection_ == kBack) {
          StepBack();
        } else if (selection_ == kForward) {
          if (!StepForward()) {
            Beep();
            continue;
          }
        } else if (selection_ == kToEnd) {
          if (ToEnd() == Stop::kLeave) break;
        }
      } else {
        continue;
      }
      DrawBar();
    }
    file_.Delete();
  }

 private:
  void DrawBar() {
    SetTextColour(8, kBackground);
    Locate(kBarRow, 2);
    Print("        Anzeigen der Partie:", false);
    SetTextColour(1, kBackground);
    Print(
        "     <<    <   Zur\x81"
        "ck   >    >> ",
        true);
    if (selection_ == 0) selection_ = kToEnd;
    if (selection_ == 6) selection_ = kToStart;
    const ButtonHighlight& button = kHighlights[selection_ - 1];
    SetTextColour(4, kBackground);
    Locate(kBarRow, button.column);
    Print(std::string("\x10") + button.label + "\x11", true);
    SetTextColour(8, kBackground);
    Locate(kBarRow, 65);
    Print("Zug: " + NumberText(shown_) + " ", true);
  }

  // "<<": the whole board back to the starting position.
  void ToStart() {
    file_.Close();
    ClearMessageLines();
    WriteBoardState(game_);
    run_.RunCompanion("QXBOARD.EXE /TEMPCLEAR");
    SetUpStartPosition(game_);
    WriteBoardState(game_);
    run_.RunCompanion("QXBOARD.EXE /TEMP");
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
      const std::string key = PollKey(kReplayBarUse);
      const int scan = ScanCode(key);
      if (scan == kScanRight || scan == kScanLeft) {
        selection_ += scan == kScanRight ? 1 : -1;
        return Stop::kByKey;
      }
      if (key == kEscapeKey) return Stop::kLeave;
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
      ApplyReplayRecord(record_line, to_line, true);
      if (!file_.Next(record_line) || IsTurnLine(record_line)) return;
    }
  }

  // One record: refills the reserve, picks the table by the record's colour
  // and PlayerSide, and with draw erases the moving piece and draws it on its
  // target. A record naming a slot outside 0..65 changes nothing, as it did
  // not when the game was read.
  void ApplyReplayRecord(const std::string& from_line,
                         const std::string& to_line, bool draw) {
    const bool black = from_line.rfind("**", 0) == 0;
    const size_t prefix = std::min<size_t>(black ? 2 : 1, from_line.size());
    const int from_slot =
        RecordSlot(std::string_view(from_line).substr(prefix));
    const int to_slot = RecordSlot(to_line);
    game_.OwnPieces[kCaptureBin] = kEmpty;
    game_.OpponentPieces[kCaptureBin] = kEmpty;
    game_.OwnPieces[kPromotionReserve] = kQueen;
    game_.OpponentPieces[kPromotionReserve] = kQueen;
    const std::optional<PlacedRecord> placed =
        PlaceFileRecord(game_, black ? 2 : 1, from_slot, to_slot);
    if (!placed) return;
    const bool own = placed->own;
    const int from = placed->from;
    const int to = placed->to;
    PieceTable& table = own ? game_.OwnPieces : game_.OpponentPieces;
    if (draw) {
      ClearMessageLines();
      if (from != kPromotionReserve) {
        run_.RunCompanion(PieceCommand(table[from], from, kErase));
      } else {
        run_.RunCompanion(PieceCommand(kPawn, to, kErase));
      }
    }
    ApplyRecord(table, from, to);
    if (draw && to < kPromotionReserve) {
      run_.RunCompanion(PieceCommand(table[to], to, own ? kOwn : kOpponent));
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
      ApplyReplayRecord(item, to_line, false);
    }
  }

  void RedrawDifference(const PieceTable& old_own,
                        const PieceTable& old_opponent) {
    ClearMessageLines();
    for (int s = 1; s <= 64; ++s) {
      if (game_.OwnPieces[s] != old_own[s]) {
        run_.RunCompanion(BackCommand(old_own[s], s, kErase));
      }
      if (game_.OpponentPieces[s] != old_opponent[s]) {
        run_.RunCompanion(BackCommand(old_opponent[s], s, kErase));
      }
    }
    for (int s = 1; s <= 64; ++s) {
      if (game_.OwnPieces[s] != old_own[s] && game_.OwnPieces[s] != kEmpty) {
        run_.RunCompanion(BackCommand(game_.OwnPieces[s], s, kOwn));
      }
      if (game_.OpponentPieces[s] != old_opponent[s] &&
          game_.OpponentPieces[s] != kEmpty) {
        run_.RunCompanion(BackCommand(game_.OpponentPieces[s], s, kOpponent));
      }
    }
  }

  Controller& run_;
  GameState& game_;
  ReplayFile file_;
  int selection_ = kLeave;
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
  WriteBoardState(game);
  run.RunCompanion("QXBOARD.EXE /TEMPCLEAR");
  game.OwnPieces = own;
  game.OpponentPieces = opponent;
  WriteBoardState(game);
  run.RunCompanion("QXBOARD.EXE /TEMP");
}

}  // namespace qx

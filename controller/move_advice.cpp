// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller/move_advice.h"

#include <string>

#include "board_screen/screen_helpers.h"
#include "board_screen/screen_layout.h"
#include "common/poll_key.h"
#include "controller/advice_texts.h"
#include "controller/board_display.h"
#include "controller/chess_game.h"
#include "controller/main_menu.h"
#include "controller/move_entry.h"
#include "formats/turn_list.h"
#include "platform/keys.h"
#include "platform/text_screen.h"

namespace qx {

namespace {

constexpr int kChoiceColour = kBarColour;
constexpr int kHintRow = kSecondMessageRow;

constexpr const char* kMoveChoice =
    "Esc: Zug zur\x81"
    "cknehmen     Enter: Zug trotzdem ausf\x81hren";

// The warning's two answers: Esc or the right button takes the move back,
// Enter or the left button keeps it; the pointer's movements do nothing.
const PollUse kMoveChoiceUse{.right_button_key = kEscapeKey, .pause_s = 0.25f};

void PrintRow(const std::string& text, int row, int colour) {
  SetTextColour(colour, kBackgroundColour);
  PrintCentred(text, row);
}

MoveChoice AskAboutMove(const std::string& warning) {
  PrintRow(warning, kMessageRow, kWarningColour);
  PrintRow(kMoveChoice, kHintRow, kChoiceColour);
  for (;;) {
    const std::string key = PollKey(kMoveChoiceUse);
    if (key == kEscapeKey) return MoveChoice::kTakeBack;
    if (key == kEnterKey) return MoveChoice::kKeep;
  }
}

// Every square whose pieces differ from `before`: what is shown there now
// is erased, then what stood there is drawn again. The renderer erases a
// piece by drawing its image in the square's colour, so the codes erased are
// the ones on the screen.
void RedrawAsBefore(Controller& run, const GameState& before) {
  const GameState& now = run.game;
  auto changed = [&](int square) {
    return now.OwnPieces[square] != before.OwnPieces[square] ||
           now.OpponentPieces[square] != before.OpponentPieces[square];
  };
  for (int square = 1; square <= 64; ++square) {
    if (!changed(square)) continue;
    if (now.OwnPieces[square] != kEmpty)
      run.RunCompanion(
          PieceCommand(now.OwnPieces[square], square, kSquareColourCode));
    if (now.OpponentPieces[square] != kEmpty)
      run.RunCompanion(
          PieceCommand(now.OpponentPieces[square], square, kSquareColourCode));
  }
  for (int square = 1; square <= 64; ++square) {
    if (!changed(square)) continue;
    if (before.OpponentPieces[square] != kEmpty)
      run.RunCompanion(PieceCommand(before.OpponentPieces[square], square,
                                    kOpponentColourCode));
    if (before.OwnPieces[square] != kEmpty)
      run.RunCompanion(
          PieceCommand(before.OwnPieces[square], square, kOwnColourCode));
  }
}

}  // namespace

MoveAdvice AdviseOnMove(Controller& run, const GameState& before, int from,
                        int to) {
  const std::optional<MoveRuling> ruling = RuleOnUserMove(before, from, to);
  if (!ruling) return {};
  if (ruling->verdict == chess::Verdict::kLegal) {
    return {MoveChoice::kKeep, ruling->gives};
  }
  const MoveChoice choice = AskAboutMove(MoveWarning(ruling->verdict));
  ClearMessageLines();
  if (choice == MoveChoice::kTakeBack) {
    RedrawAsBefore(run, before);
    run.game = before;
  }
  return {choice, std::nullopt};
}

Announcement ChooseAdvisedAnnouncement(std::optional<chess::Status> gives) {
  int choice = ChooseAnnouncement();
  if (!gives) return AnnouncementOfNumber(choice);
  int overruled = -1;
  for (;;) {
    const std::string hint = AnnouncementHint(choice, overruled, *gives);
    if (hint.empty()) break;
    PrintRow(hint, kHintRow, kWarningColour);
    overruled = choice;
    choice = ChooseAnnouncement(choice);
  }
  if (overruled >= 0) ClearMessageLines();
  return AnnouncementOfNumber(choice);
}

void NoteIllegalReceivedMove(const GameState& game) {
  // The replay ends at the first illegal turn: a long record is replayed in
  // growing stretches, so that the turns after such a turn are never built.
  std::vector<chess::RecordTurn> turns;
  chess::GameReplay replay;
  bool complete = false;
  for (size_t limit = 256;; limit *= 2) {
    turns = RecordTurns(game.MoveLines, limit, complete);
    replay = chess::ReplayGame(turns);
    if (complete || replay.illegal) break;
  }
  // Only the turn just received: an earlier one was pointed out when it came.
  // An illegal turn within a stretch that is not all of them is no last one.
  if (!replay.illegal || !complete || replay.moves.size() + 1 != turns.size())
    return;
  const IllegalTurnNote note = NoteOnIllegalTurn(*replay.illegal);
  ClearMessageLines();
  PrintRow(note.headline, kMessageRow, kWarningColour);
  PrintRow(note.reason, kHintRow, kChoiceColour);
  AwaitAcknowledge();
  ClearMessageLines();
}

}  // namespace qx

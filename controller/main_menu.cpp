// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller/main_menu.h"

#include <array>
#include <string>

#include "board_screen/screen_helpers.h"
#include "board_screen/screen_layout.h"
#include "board_screen/selection_bar.h"
#include "common/poll_key.h"
#include "controller/board_display.h"
#include "controller/move_entry.h"
#include "controller/new_game.h"
#include "controller/opponent_search.h"
#include "controller/replay.h"
#include "controller/reply_mail.h"
#include "formats/message_file.h"
#include "platform/input.h"
#include "platform/run_error.h"
#include "platform/text_screen.h"
#include "platform/video.h"

namespace qx {

namespace {

constexpr const char* kMenuBarText =
    " Neues Spiel   Spielzug   Alle Z\x81ge   Spiel-Msg abschicken   Service"
    "   Setup ";

struct MenuEntry {
  const char* label;
  int column;  // the blank before the label, where the highlight starts
};

constexpr std::array<MenuEntry, 6> kMenuEntries{{
    {"Neues Spiel", 2},
    {"Spielzug", 16},
    {"Alle Z\x81ge", 27},
    {"Spiel-Msg abschicken", 39},
    {"Service", 62},
    {"Setup", 72},
}};

enum MenuChoice : int {
  kNewGame = 1,
  kMove = 2,
  kReplay = 3,
  kSend = 4,
  kService = 5,
  kSetup = 6,
};

constexpr const char* kNoOpponent =
    "Sie haben noch keinen Schachgegner erfasst!";
constexpr const char* kAlreadyMoved = "Sie haben bereits gesetzt!";
constexpr const char* kNotMovedYet = "Sie haben noch nicht gesetzt!";
constexpr const char* kSent = "QUORAX-DatFile wurde an CrossPoint gesendet.";
constexpr const char* kNotWritten = "Spiel-Msg nicht geschrieben: ";
constexpr const char* kWhereAndKept = "Zug bleibt erhalten. Ordner: ";
constexpr int kPlaceColour = kBlue;
constexpr const char* kSetupQuestion =
    "Achtung: Quorax beendet sich und startet das SETUP-Programm. OK (j/n)?";

void ResetToFirstEntry(GameState& game) {
  SetTextColour(kBarColour, kBackgroundColour);
  game.MenuSelection = 1;
  DrawMenuBar(game);
}

// "Neues Spiel": the new-game dialogue, ending on "Spielzug".
void ChooseNewGame(Controller& run) { StartNewGame(run); }

// "Spielzug": refused when this turn's move is made or no opponent is known.
void ChooseMove(Controller& run) {
  GameState& game = run.game;
  if (game.MoveMade == MoveMade::kMade) {
    StatusMessage(game, kAlreadyMoved, 27, kWarningColour, Bell::kRing);
    return;
  }
  if (game.OpponentKnown == 0) {
    StatusMessage(game, kNoOpponent, 17, kWarningColour, Bell::kRing);
    return;
  }
  EnterMove(run);
}

// "Alle Züge": without an opponent only the bell and the first entry.
void ChooseReplay(Controller& run) {
  if (run.game.OpponentKnown == 0) {
    Beep();
    ResetToFirstEntry(run.game);
    return;
  }
  ShowAllMoves(run);
  ResetToFirstEntry(run.game);
}

// A reply that could not be written: the runtime's message in row 24, the
// directory in row 25, a key, then the menu again. The move, announcement
// and message stay, so the user can mend the cause and send again.
void ShowSendFailure(Controller& run, const RunError& error) {
  Beep();
  ClearMessageLines();
  SetTextColour(kWarningColour, kBackgroundColour);
  PrintCentred(kNotWritten + RunErrorMessageCp437(error.code()), kMessageRow);
  std::string place = AutoexecPath(run.config, "");
  const size_t room = kTextColumns - std::string_view(kWhereAndKept).size();
  if (place.size() > room)
    place = ".." + place.substr(place.size() - (room - 2));
  SetTextColour(kPlaceColour, kBackgroundColour);
  PrintCentred(kWhereAndKept + place, kSecondMessageRow);
  AwaitAcknowledge();
  ClearMessageLines();
  DrawMenuBar(run.game);
}

// "Spiel-Msg abschicken": refused without an opponent or before the move; a
// failed write keeps the move for another Send.
void ChooseSend(Controller& run) {
  GameState& game = run.game;
  if (game.OpponentKnown == 0) {
    StatusMessage(game, kNoOpponent, 17, kWarningColour, Bell::kRing);
    return;
  }
  if (game.MoveMade == MoveMade::kNotYet) {
    StatusMessage(game, kNotMovedYet, 25, kWarningColour, Bell::kRing);
    return;
  }
  try {
    WriteReplyMail(run);
  } catch (const RunError& error) {
    ShowSendFailure(run, error);
    return;
  }
  StatusMessage(game, kSent, 17, kBarColour, Bell::kSilent);
}

// "Service": the opponent search; the bar is drawn again afterwards.
void ChooseService(Controller& run) {
  OpponentSearch(run);
  DrawMenuBar(run.game);
}

// "Setup": true when the user confirms the hand-over with "j" or "J"; any
// other key brings back the menu on its first entry.
bool ChooseSetup(Controller& run) {
  ClearMessageLines();
  SetTextColour(kWarningColour, kBackgroundColour);
  PrintCentred(kSetupQuestion, kMessageRow);
  Beep();
  const std::string answer = WaitKey();
  if (answer == "j" || answer == "J") return true;
  ResetToFirstEntry(run.game);
  return false;
}

// Enter on the highlighted entry; true when the program hands over to setup.
bool ChooseEntry(Controller& run) {
  switch (run.game.MenuSelection) {
    case kSetup:
      return ChooseSetup(run);
    case kService:
      ChooseService(run);
      break;
    case kReplay:
      ChooseReplay(run);
      break;
    case kSend:
      ChooseSend(run);
      break;
    case kMove:
      ChooseMove(run);
      break;
    case kNewGame:
      ChooseNewGame(run);
      break;
    default:
      break;
  }
  return false;
}

}  // namespace

void DrawMenuBar(GameState& game) {
  game.MenuSelection =
      WrapSelection(game.MenuSelection, static_cast<int>(kMenuEntries.size()));
  SetTextColour(kBarColour, kBackgroundColour);
  Locate(kMessageRow, 2);
  Print(kMenuBarText, LineEnd::kNone);
  const MenuEntry& entry = kMenuEntries[game.MenuSelection - 1];
  DrawHighlight(entry.column, entry.label, AfterHighlight::kSameRow);
}

void AwaitAcknowledge() {
  while (PollKey(kAnyKeyUse).empty()) {
  }
}

void StatusMessage(GameState& game, const std::string& text, int column,
                   int colour, Bell bell) {
  if (bell == Bell::kRing) Beep();
  ClearMessageLines();
  SetTextColour(colour, kBackgroundColour);
  Locate(kMessageRow, column);
  Print(text, LineEnd::kNone);
  AwaitAcknowledge();
  DrawMenuBar(game);
}

MenuExit RunMainMenu(Controller& run) {
  GameState& game = run.game;
  const int entries = static_cast<int>(kMenuEntries.size());
  for (;;) {
    const BarState bar =
        StepBar({game.MenuSelection, entries}, PollKey(kMainMenuUse));
    switch (bar.event) {
      case BarEvent::kCancelled:
        SetVideoMode(VideoMode::kText80x25, Picture::kClear);
        return MenuExit::kEscape;
      case BarEvent::kChosen:
        if (ChooseEntry(run)) return MenuExit::kSetup;
        break;
      case BarEvent::kMoved:
        game.MenuSelection = bar.selection;
        DrawMenuBar(game);
        break;
      case BarEvent::kIgnored:
        break;
    }
  }
}

}  // namespace qx

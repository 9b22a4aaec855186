// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller/opponent_search.h"

#include <array>
#include <string>
#include <utility>

#include "board_screen/screen_helpers.h"
#include "board_screen/screen_layout.h"
#include "board_screen/selection_bar.h"
#include "common/poll_key.h"
#include "controller/board_display.h"
#include "controller/search_mails.h"
#include "controller/search_settings.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/text_screen.h"
#include "platform/video.h"

namespace qx {

namespace {

// Lets the user look for an opponent by mail, either through a search server or by a posting to a
// chess board. OpponentSearch runs a bar with two entries and opens the page of the chosen one on
// a panel over the board. A page waits for a valid key, has the mail written and confirms it, or
// ends without a mail on Esc. Both ways lead through ClosePage, which rebuilds the covered board
// from the game state before the bar is drawn again.
constexpr int kWhite = 15;
constexpr int kYellow = 14;
constexpr int kLightRed = 12;
constexpr int kDarkGrey = 8;

// The values are the bar's selection numbers, which count from 1 and must follow the order of
// kOfferEntries: selection 2 is index 1 there.
enum Offer : int { kServerSearch = 1, kBoardPosting = 2 };

constexpr const char* kHeading = "Sie haben keinen Schachgegner? Kein Problem!";

// The size must match the number of lines, as a missing one would leave a null pointer for
// PageText to turn into a std::string. Ten apart from 70, the 13 lines end at 190, clear of the
// text at 210.
constexpr std::array<const char*, 13> kServerHelp = {
    "Hier koennen Sie sich mit Hilfe",
    "des speziell eingerichteten Morvane  Quorax-Schachservers",
    "einen  Spielgegner zuteilen lassen. Suchen Sie sich von den",
    "nachfolgenden  Adressen  eine aus. Sie landen immer auf dem",
    "selben Computer. Danach wird die hier von Quorax geschrie-",
    "bene Mail automatisch ausgewertet und sie erhalten ein Dat-",
    "File,wo die Adresse Ihres Schachgegners bereits erfasst ist",
    "Dieses muessen sie dann nur mit der Quorax-Taste einlesen.",
    "Es kann aber auch sein, das Sie 'nur' einen Hinweis  bekom-",
    "men, dass Ihre Adresse weitergeleitet wurde.  Dann  hat Ihr",
    "Schachgegner dieses Datfile erhalten und  wird  den  ersten",
    "Zug uebernehmen. Diesen Service koennen Sie so oft nutzen,",
    "wie Sie moechten.",
};

// Each label is padded to 14 characters so that the addresses after them begin at the same
// position.
constexpr std::array<const char*, 3> kNetworkLabels = {
    "[1] InterNet: ", "[2] FidoNet : ", "[3] M-Netz  : "};

constexpr std::array<const char*, 12> kBoardHelp = {
    "Hier koennen Sie ein leeres Datfile,  wo  aber schon  Ihre",
    "eMail-Adresse erfasst ist, in eins der unten aufgefuehrten",
    "Schachbretter senden. Jeder Leser dieses Brettes kann Ihr",
    "Gegner werden und anfangen. Ausserdem muessen  Sie",
    "das Brett, in das Sie dieses Datfile schicken bestellt ha-",
    "ben, sonst wird es beim naechsten Netcall nicht  versandt.",
    "In der Mail, die erzeugt wird steht ausserdem ein  kleiner",
    "Erlaeuterungstext, damit die Leser wissen, was Quorax ist",
    "und woher sie es bekommen koennen. Wenn ein ander Quorax-",
    "Benutzer diese Mail mit dem Schachprogramm einliest,  kann",
    "er den ersten Zug uebernehmen und Ihnen das  neue  Datfile",
    "zusenden. ",
};

// This is display text: the board that gets the mail comes from BoardOfKey, so a key or name
// changed here needs the same change there.
constexpr std::array<const char*, 5> kBoardList = {
    "[1] BAERLIN-NET/SPORT/SCHACH           [2] FIDO/SCHACH.GER",
    "[3] LIMNET/SPIELE/SCHACHRUNDEN         [4] MAUS/SCHACH",
    "[5] PLAYFIELD/SPIELWIESE/FERNSCHACH    [6] T-NETZ/SCHACH",
    "[7] VISTA/SCHACHMATT/PARTIEN           [8] TOPNET/SCHACH",
    "[9] SPORTNET/BRETT-KARTENSPIELE/SCHACH [0] Z-NETZ/ALT/SCHACH",
};

// Page text: scale 1, plain, no gaps, solid.
void PageText(int x, int y, const std::string& text, int colour) {
  DrawLargeText(x, y, text, colour);
}

struct OfferEntry {
  const char* label;
  int column;  // the blank before the label, where the highlight starts
};

// The columns follow from the text that DrawChoiceBar prints from column 2: a blank, the 37
// characters of the first label in 3 to 39, then four blanks in 40 to 43. The second highlight
// therefore starts at 43, and a longer first label would shift it.
constexpr std::array<OfferEntry, 2> kOfferEntries{{
    {"Spielgegner vom Morvane-Server suchen", 2},
    {"...in div. Schachbrettern suchen", 43},
}};

// The bar is shorter than the menu bar it replaces: the rest of the row is
// blanked so that no letter of the menu stays beside it.
void DrawChoiceBar(int selection) {
  SetTextColour(kBarColour, kBackgroundColour);
  Locate(kMessageRow, 2);
  Print(
      " Spielgegner vom Morvane-Server suchen    ...in div. Schachbrettern"
      " suchen     ",
      LineEnd::kNewLine);
  const OfferEntry& entry = kOfferEntries[selection - 1];
  DrawHighlight(entry.column, entry.label, AfterHighlight::kNextRow);
}

void DrawPanel() {
  // White has to be filled first: the dark grey goes on top, starting two further in, and the
  // white left uncovered forms the edge.
  FillRect(59, 50, 552, 318, kWhite);
  FillRect(61, 52, 550, 316, kDarkGrey);
}

// Waits for the confirmation's key after a mail was written.
void Confirm(int y, const std::string& text) {
  PageText(70, y, text, kLightRed);
  // The key is dropped here, so Esc at this point closes the page but does not also leave the
  // choice bar.
  WaitKey();
}

void ServerPage(const Controller& run) {
  PageText(70, 60, kHeading, kWhite);
  for (size_t i = 0; i < kServerHelp.size(); ++i) {
    PageText(70, 70 + 10 * static_cast<int>(i), kServerHelp[i], kWhite);
  }
  PageText(70, 210,
           "Suchen Sie sich nun eine der unten aufgefuehrten Netzadres-",
           kWhite);
  PageText(70, 220,
           "aus oder druecken Sie ESC zum Abbrechen.                   ",
           kWhite);
  // The index runs over the addresses but also picks from kNetworkLabels, so an added address
  // needs a label too.
  for (size_t i = 0; i < kSearchServerEndpoints.size(); ++i) {
    PageText(
        70, 255 + 10 * static_cast<int>(i),
        std::string(11, ' ') + kNetworkLabels[i] + kSearchServerEndpoints[i],
        kYellow);
  }
  for (;;) {
    const std::string key = WaitKey();
    if (key == kEscapeKey) return;
    if (key == "1" || key == "2" || key == "3") {
      // The digit becomes an index by subtracting '1': key "3" gives 2, the third address. The
      // confirmation follows the call, so an exception from it skips the message.
      WriteSearchRequest(run.config, kSearchServerEndpoints[key[0] - '1']);
      Confirm(295, "           Die Mail wurde an CrossPoint uebertragen !");
      return;
    }
  }
}

void BoardPage(const Controller& run) {
  PageText(70, 60, kHeading, kWhite);
  for (size_t i = 0; i < kBoardHelp.size(); ++i) {
    PageText(70, 70 + 10 * static_cast<int>(i), kBoardHelp[i], kWhite);
  }
  PageText(70, 200,
           "In welches Brett soll die Mail geschickt werden? Druecken  ",
           kWhite);
  PageText(70, 210,
           "Sie die entsprechende Taste oder ESC zum Abbrechen!        ",
           kWhite);
  for (size_t i = 0; i < kBoardList.size(); ++i) {
    PageText(67, 245 + 10 * static_cast<int>(i), kBoardList[i], kYellow);
  }
  for (;;) {
    const std::string key = WaitKey();
    if (key == kEscapeKey) return;
    // A null pointer means that the key stands for no board, and the loop waits for another one.
    if (const char* board = BoardOfKey(key)) {
      WriteBoardPosting(run.config, board);
      Confirm(299, "         Die Mail wurde an CrossPoint uebertragen !");
      return;
    }
  }
}

// Removes the panel and brings back the board with its pieces and labels.
void ClosePage(Controller& run) {
  // These are the numbers of the white fill in DrawPanel; they must change together, or part of
  // the panel's edge stays on the screen.
  FillRect(59, 50, 552, 318, kBackgroundColour);
  ClearMessageLines();
  BoardStateHandOver board_state = WriteBoardState(run.game);
  // The empty board has to come before the pieces, which it would otherwise cover.
  run.RunCompanion(EmptyBoardCommand());
  run.RunCompanion(BoardStateCommand::kDraw, std::move(board_state));
  DrawBoardLabels(run.game);
}

}  // namespace

void OpponentSearch(Controller& run) {
  BarState bar{kServerSearch, static_cast<int>(kOfferEntries.size())};
  DrawChoiceBar(bar.selection);
  for (;;) {
    std::string key;
    do {
      key = PollKey(kSearchBarUse);
    } while (key.empty());
    bar = StepBar(bar, key);
    switch (bar.event) {
      case BarEvent::kIgnored:
        // This continues the for loop, not the switch, and so passes over the redraw at its end.
        continue;
      case BarEvent::kCancelled:
        return;
      case BarEvent::kChosen:
        DrawPanel();
        if (bar.selection == kServerSearch) {
          ServerPage(run);
        } else {
          BoardPage(run);
        }
        // Runs whether a mail was written or Esc was pressed, since the panel has covered the
        // board in both cases.
        ClosePage(run);
        break;
      case BarEvent::kMoved:
        break;
    }
    DrawChoiceBar(bar.selection);
  }
}

}  // namespace qx

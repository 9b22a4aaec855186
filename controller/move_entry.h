// SPDX-License-Identifier: GPL-3.0-or-later
// "Spielzug": the square cursor over the board, choosing a piece and its
// destination, carrying the move out on the screen and in the model, and the
// announcement and short message that go with it into the reply.
#pragma once

#include <string>

#include "board_screen/square_frame.h"
#include "controller/controller.h"

namespace qx {

// The move entry as the main menu starts it (the menu has already refused a
// second move and a game without an opponent). Esc while choosing leaves the
// model untouched; an accepted move is carried out, then the announcement and
// the short message are asked for. Always ends with DrawMenuBar.
void EnterMove(Controller& run);

// Carries out the accepted move from -> to (CheckMove has said yes and set
// TurnCapture, and for a castling moved the rook): the QXBOARD commands in
// order, the tables, TurnMove, MoveMade, and the promotion to a queen.
void CarryOutMove(Controller& run, int from, int to);

// The announcement line, opened on `first_choice`: returns the choice
// confirmed with Enter, the number of its Announcement (0 none, 1 check,
// 2 mate); Esc and other keys are ignored.
int ChooseAnnouncement(int first_choice = 0);

// The "Kurz-PM" field on ShortMessage, until it is left with Enter.
void EnterShortMessage(std::string& short_message);

}  // namespace qx

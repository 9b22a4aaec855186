// SPDX-License-Identifier: GPL-3.0-or-later
#include "board_screen/companion_command.h"

#include "common/number_text.h"

namespace qx {

namespace {

// Adds one blank after the program name. A tail that starts with a NumberText brings its own blank
// as well, which gives the two blanks in "QXBOARD.EXE  2, 57,3".
std::string Qxboard(const std::string& tail) {
  return std::string(kQxboardProgram) + " " + tail;
}

}  // namespace

CompanionCommand PieceCommand(int code, int square, int colour) {
  return CompanionCommand(Qxboard(NumberText(code) + "," + NumberText(square) +
                                  "," + std::to_string(colour)));
}

CompanionCommand PromotedPawnCommand(int square) {
  // Piece code 1 and colour code 3 are fixed here, so the caller gives only the square.
  return CompanionCommand(Qxboard("1," + NumberText(square) + ",3"));
}

CompanionCommand CastlingRookCommand(int square, int colour) {
  // std::to_string writes no leading blank, so the blanks after the commas are spelt out in the
  // literals.
  return CompanionCommand(
      Qxboard("2, " + std::to_string(square) + ", " + std::to_string(colour)));
}

CompanionCommand StepBackCommand(int code, int square, int colour) {
  // The code's own blank is the one after the program name.
  return CompanionCommand(kQxboardProgram + NumberText(code) + "," +
                          NumberText(square) + ", " + std::to_string(colour));
}

CompanionCommand StartingPositionCommand() {
  return CompanionCommand(Qxboard("/KOMPLETT"));
}

CompanionCommand TitleCommand() {
  return CompanionCommand(std::string(kQxstartProgram) + " /QUORAX");
}

CompanionCommand EmptyBoardCommand() {
  return CompanionCommand(std::string(kQxstartProgram) + " /NEWGAME");
}

std::string CommandText(BoardStateCommand command) {
  switch (command) {
    case BoardStateCommand::kDraw:
      return Qxboard("/TEMP");
    case BoardStateCommand::kErase:
      return Qxboard("/TEMPCLEAR");
    case BoardStateCommand::kEraseAsNewGame:
      // Written out whole, since Qxboard() would put the program name in capitals.
      return "Qxboard.exe /TEMPCLEAR";
  }
  // Reached only by a value outside the three enumerators, which is then treated like kDraw.
  return Qxboard("/TEMP");
}

}  // namespace qx

// SPDX-License-Identifier: GPL-3.0-or-later
// The commands QUORAX gives its companions QXBOARD and QXSTART, each built
// once as a value: the program name and command tail that follow InstallDir.
// Every text a companion receives is spelt here and nowhere else.
#pragma once

#include <string>
#include <utility>

namespace qx {

// The companions' program files, after InstallDir.
inline constexpr const char* kQxboardProgram = "QXBOARD.EXE";
inline constexpr const char* kQxstartProgram = "QXSTART.EXE";

// One companion run that reads no board-state file.
class CompanionCommand {
 public:
  // The program and its tail, e.g. "QXBOARD.EXE  2, 57,3".
  const std::string& text() const { return text_; }
  bool operator==(const CompanionCommand&) const = default;

 private:
  explicit CompanionCommand(std::string text) : text_(std::move(text)) {}
  friend CompanionCommand PieceCommand(int code, int square, int colour);
  friend CompanionCommand PromotedPawnCommand(int square);
  friend CompanionCommand CastlingRookCommand(int square, int colour);
  friend CompanionCommand StepBackCommand(int code, int square, int colour);
  friend CompanionCommand StartingPositionCommand();
  friend CompanionCommand TitleCommand();
  friend CompanionCommand EmptyBoardCommand();

  std::string text_;
};

// QXBOARD's single-piece commands: piece code, display square and colour
// code (kOwnColourCode, kOpponentColourCode; kSquareColourCode erases).
// QXBOARD reads every spelling below alike; each keeps the blanks of the
// place that gives it.

// "QXBOARD.EXE  2, 57,3": code and square in the plain number form, the
// colour code as a bare digit. A code or square of 0 draws nothing.
CompanionCommand PieceCommand(int code, int square, int colour);
// "QXBOARD.EXE 1, 4,3": the promoted pawn erased from its square, its code
// written without the number's blank.
CompanionCommand PromotedPawnCommand(int square);
// "QXBOARD.EXE 2, 57, 3": the castling rook erased from its corner or drawn
// on the square beside the king.
CompanionCommand CastlingRookCommand(int square, int colour);
// "QXBOARD.EXE 1, 37, 2": a piece the replay's step back erases or draws.
CompanionCommand StepBackCommand(int code, int square, int colour);

// "QXBOARD.EXE /KOMPLETT": the 32 pieces of a White user's starting position.
CompanionCommand StartingPositionCommand();
// "QXSTART.EXE /QUORAX": the title picture, then background, logo box and
// empty board.
CompanionCommand TitleCommand();
// "QXSTART.EXE /NEWGAME": the empty board over the board area.
CompanionCommand EmptyBoardCommand();

// QXBOARD's runs that read the board-state file (and delete it); each is run
// with the BoardStateHandOver of the file it reads.
enum class BoardStateCommand {
  kDraw,            // "QXBOARD.EXE /TEMP": every listed piece drawn
  kErase,           // "QXBOARD.EXE /TEMPCLEAR": every listed piece erased
  kEraseAsNewGame,  // "Qxboard.exe /TEMPCLEAR", as the new game spells it
};

// The program and tail of the command, e.g. "QXBOARD.EXE /TEMP".
std::string CommandText(BoardStateCommand command);

}  // namespace qx

// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/controller_menu/menu_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "common/board_geometry.h"
#include "platform/video.h"

namespace qx::testing {

// Builds the state a menu test runs on and supplies its scripted input and screen checks. A test
// queues its steps first and then calls the program, which pulls them in order through the front
// end set here. Steps often capture the test's locals by reference, so they must run before those
// locals end.
void MenuTest::SetUp() {
  DriveTest::SetUp();
  if (HasFatalFailure()) return;
  MakeDir("XP/Autoexec");
  StartQuoraxScreen();
  run_.companions = &companions_;
  run_.config.crosspoint_dir = "C:\\XP\\";
  run_.config.own_address = "weiss@example.org";
  run_.config.user_name = "Thomas Weiss";
  run_.config.install_dir = "C:\\QX\\";
  WriteDriveFile("mail.txt", CrLf({"Betreff: Hallo", "", "Nur Text."}));
  run_.mail_path = "C:\\mail.txt";
  Machine::Get().SetFrontEnd(&input_);
}

void MenuTest::Then(std::vector<std::string> keys) {
  input_.Add([keys = std::move(keys)] { PushKeys(keys); });
}

void MenuTest::ThenDo(std::function<void()> step) {
  input_.Add(std::move(step));
}

// Rows come first, then columns, so a path never runs into a board edge and causes no beep: 57 to
// 28 gives four kUp, then three kRight.
std::vector<std::string> MenuTest::CursorPath(int from, int to) {
  std::vector<std::string> keys;
  const int rows = SquareRow(to) - SquareRow(from);
  const int columns = SquareColumn(to) - SquareColumn(from);
  keys.insert(keys.end(), static_cast<size_t>(std::abs(rows)),
              rows < 0 ? kUp : kDown);
  keys.insert(keys.end(), static_cast<size_t>(std::abs(columns)),
              columns < 0 ? kLeft : kRight);
  return keys;
}

int MenuTest::FramedSquare(int colour) {
  for (int square = 1; square <= 64; ++square) {
    const Point c = SquareCentre(square);
    // Neighbouring frames share an edge line, so all four edge midpoints must match; 16 and 30 are
    // half the grid's 32 by 60 pixels.
    if (GetPixel(c.x, c.y - 16) == colour &&
        GetPixel(c.x, c.y + 16) == colour &&
        GetPixel(c.x - 30, c.y) == colour &&
        GetPixel(c.x + 30, c.y) == colour) {
      return square;
    }
  }
  return 0;
}

std::vector<std::string> MenuTest::AutoexecEntries() const {
  std::vector<std::string> names;
  for (const auto& entry :
       std::filesystem::directory_iterator(drive() / "XP" / "Autoexec")) {
    names.push_back(entry.path().filename().string());
  }
  // Directory order is unspecified, so only a sorted list can be compared with a fixed one.
  std::sort(names.begin(), names.end());
  return names;
}

void MenuTest::Position(std::initializer_list<std::pair<int, int>> own,
                        std::initializer_list<std::pair<int, int>> opponent) {
  GameState& game = run_.game;
  game.OwnPieces.fill(0);
  game.OpponentPieces.fill(0);
  // Slot 65 lies past the 64 squares; promotion records such as {65, 4} name it as their source.
  // Set it after the fill, which clears it.
  game.OwnPieces[65] = game.OpponentPieces[65] = 5;
  for (auto [square, code] : own) game.OwnPieces[square] = code;
  for (auto [square, code] : opponent) game.OpponentPieces[square] = code;
  game.OpponentKnown = 1;
}

}  // namespace qx::testing

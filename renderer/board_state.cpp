// SPDX-License-Identifier: GPL-3.0-or-later
#include "renderer/board_state.h"

#include "common/text_reader.h"
#include "platform/dos_file.h"

namespace qx {

// Reads the hand-over file into two lists indexed by display square, own code first in each pair,
// and then deletes it. An exception while reading skips the delete.
PieceLists ReadBoardState() {
  PieceLists lists;
  {
    TextReader reader(kBoardStatePath);
    for (int square = 1; square <= 64; ++square) {
      lists.own[square] = PieceCodeValue(reader.ReadNumber());
      lists.opponent[square] = PieceCodeValue(reader.ReadNumber());
    }
  }  // closed here, before the delete
  DeleteDosFile(kBoardStatePath);
  return lists;
}

}  // namespace qx

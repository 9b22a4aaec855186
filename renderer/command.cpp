// SPDX-License-Identifier: GPL-3.0-or-later
#include "renderer/command.h"

#include <string>

#include "common/number_text.h"
#include "renderer/piece_lists.h"

namespace qx {

// Sorts the command tail into its form and takes the single-piece form apart. In "2, 57, 3" the
// first comma stores piece code 2, the second stores square 57 and colour 3. Ranges are not
// checked here.
RendererForm FormOf(std::string_view tail) {
  if (tail.empty()) return RendererForm::kStartHint;
  if (tail == "/KOMPLETT") return RendererForm::kKomplett;
  if (tail == "/TEMP") return RendererForm::kTemp;
  if (tail == "/TEMPCLEAR") return RendererForm::kTempClear;
  return RendererForm::kSinglePiece;
}

SinglePiece ParseSinglePiece(std::string_view tail) {
  SinglePiece piece;
  std::string collected;
  int commas = 0;
  for (const char c : tail) {
    if (c != ',') {
      collected += c;
      continue;
    }
    ++commas;
    if (commas == 1) {
      piece.piece_code = PieceCodeValue(ValueOf(collected));
    } else {
      piece.square = RoundedValue(ValueOf(collected));
      // Just one character counts, so a final "12" gives colour 2. A comma was seen, so the tail
      // is not empty.
      piece.colour_code = RoundedValue(ValueOf(tail.substr(tail.size() - 1)));
    }
    collected.clear();
  }
  return piece;
}

}  // namespace qx

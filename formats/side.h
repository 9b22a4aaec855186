// SPDX-License-Identifier: GPL-3.0-or-later
// Whose side: the sender's colour line of a game block, the colour of a
// record, the colour the user plays, who is to move. The block writes a
// side as its number, 1 White and 2 Black.
#pragma once

#include <optional>

#include "chess/types.h"

namespace qx {

enum class Side : int { kNone = 0, kWhite = 1, kBlack = 2 };

// The numbers PlayerSide holds. A colour line may carry any other number,
// which PlayerSide keeps as it was read: no side.
inline constexpr int kWhiteSide = static_cast<int>(Side::kWhite);
inline constexpr int kBlackSide = static_cast<int>(Side::kBlack);

// The side a number names: 1 White, 2 Black, any other none.
constexpr Side SideOf(int number) {
  return number == kWhiteSide   ? Side::kWhite
         : number == kBlackSide ? Side::kBlack
                                : Side::kNone;
}

// The number the block writes for a side; 0 for none.
constexpr int SideNumber(Side side) { return static_cast<int>(side); }

// White and Black change places; none stays none.
constexpr Side Opposite(Side side) {
  return side == Side::kWhite   ? Side::kBlack
         : side == Side::kBlack ? Side::kWhite
                                : Side::kNone;
}

// The colour the rules of chess give a side; nullopt for none.
constexpr std::optional<chess::Colour> ColourOf(Side side) {
  if (side == Side::kWhite) return chess::Colour::kWhite;
  if (side == Side::kBlack) return chess::Colour::kBlack;
  return std::nullopt;
}

}  // namespace qx

// SPDX-License-Identifier: GPL-3.0-or-later
// Sets of squares as 64-bit words and the attack tables of the pieces.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "chess/types.h"

namespace qx::chess {

using Bitboard = uint64_t;

// The square must be 0..63. The one is a 64-bit value because shifting a plain int would not reach
// the upper squares.
inline constexpr Bitboard Bit(Square square) { return Bitboard{1} << square; }
inline constexpr Square Lowest(Bitboard set) { return std::countr_zero(set); }
// Clears the lowest set bit through set - 1: 0b1100 & 0b1011 leaves 0b1000, and 2 is returned. The
// set must not be empty, as the count would then be 64, which is no square.
inline constexpr Square PopLowest(Bitboard& set) {
  const Square square = std::countr_zero(set);
  set &= set - 1;
  return square;
}
inline constexpr int Count(Bitboard set) { return std::popcount(set); }

namespace tables {

// Ray directions: north, east, north-east, north-west run towards higher
// squares; the other four towards lower ones.
enum Direction { kN, kE, kNE, kNW, kS, kW, kSW, kSE, kDirections };
inline constexpr int kFileStep[kDirections] = {0, 1, 1, -1, 0, -1, -1, 1};
inline constexpr int kRankStep[kDirections] = {1, 0, 1, 1, -1, 0, -1, -1};

using SquareSets = std::array<Bitboard, 64>;

// Works on file and rank instead of square numbers, so a step over the edge is dropped and cannot
// wrap to the other side: from a1 only two of the knight's eight steps stay on the board.
constexpr Bitboard Steps(Square square, const int (&steps)[8][2]) {
  Bitboard set = 0;
  for (const auto& step : steps) {
    const int file = FileOf(square) + step[0];
    const int rank = RankOf(square) + step[1];
    if (file >= 0 && file < 8 && rank >= 0 && rank < 8) {
      set |= Bit(MakeSquare(file, rank));
    }
  }
  return set;
}

constexpr SquareSets KnightTable() {
  constexpr int kSteps[8][2] = {{1, 2},   {2, 1},   {2, -1}, {1, -2},
                                {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}};
  SquareSets sets{};
  for (Square s = 0; s < 64; ++s) sets[s] = Steps(s, kSteps);
  return sets;
}

constexpr SquareSets KingTable() {
  constexpr int kSteps[8][2] = {{1, 0},  {1, 1},   {0, 1},  {-1, 1},
                                {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
  SquareSets sets{};
  for (Square s = 0; s < 64; ++s) sets[s] = Steps(s, kSteps);
  return sets;
}

// Each ray leaves out its own starting square and runs to the edge as if the board were empty;
// RayAttacks cuts it at the first piece.
constexpr std::array<SquareSets, kDirections> RayTable() {
  std::array<SquareSets, kDirections> rays{};
  for (int d = 0; d < kDirections; ++d) {
    for (Square s = 0; s < 64; ++s) {
      int file = FileOf(s) + kFileStep[d];
      int rank = RankOf(s) + kRankStep[d];
      while (file >= 0 && file < 8 && rank >= 0 && rank < 8) {
        rays[d][s] |= Bit(MakeSquare(file, rank));
        file += kFileStep[d];
        rank += kRankStep[d];
      }
    }
  }
  return rays;
}

inline constexpr SquareSets kKnight = KnightTable();
inline constexpr SquareSets kKing = KingTable();
inline constexpr std::array<SquareSets, kDirections> kRays = RayTable();

}  // namespace tables

inline constexpr Bitboard KnightAttacks(Square square) {
  return tables::kKnight[square];
}
inline constexpr Bitboard KingAttacks(Square square) {
  return tables::kKing[square];
}

// The squares a pawn of `colour` on `square` attacks.
inline constexpr Bitboard PawnAttacks(Colour colour, Square square) {
  const Bitboard bit = Bit(square);
  constexpr Bitboard kNotA = ~0x0101010101010101ULL;
  constexpr Bitboard kNotH = ~0x8080808080808080ULL;
  // Without the masks a shift would wrap round the edge: a white pawn on a2 (8) shifted by 7 would
  // land on 15, which is h2.
  return colour == Colour::kWhite ? ((bit & kNotA) << 7) | ((bit & kNotH) << 9)
                                  : ((bit & kNotA) >> 9) | ((bit & kNotH) >> 7);
}

// The squares along one ray up to and including the first occupied one.
template <int kDirection>
inline constexpr Bitboard RayAttacks(Square square, Bitboard occupied) {
  Bitboard ray = tables::kRays[kDirection][square];
  const Bitboard blockers = ray & occupied;
  if (blockers) {
    // The nearest blocker is the lowest bit in the four directions that run upwards and the
    // highest in the others, so the order of Direction matters here.
    const Square first = kDirection < tables::kS
                             ? std::countr_zero(blockers)
                             : 63 - std::countl_zero(blockers);
    // The ray from the blocker lies wholly inside the ray from the square, so XOR removes just the
    // part behind it. North from a1 with a piece on a4, a2..a8 loses a5..a8 and keeps a2, a3 and
    // a4, whatever the colour on a4.
    ray ^= tables::kRays[kDirection][first];
  }
  return ray;
}

inline constexpr Bitboard RookAttacks(Square square, Bitboard occupied) {
  using namespace tables;
  return RayAttacks<kN>(square, occupied) | RayAttacks<kE>(square, occupied) |
         RayAttacks<kS>(square, occupied) | RayAttacks<kW>(square, occupied);
}

inline constexpr Bitboard BishopAttacks(Square square, Bitboard occupied) {
  using namespace tables;
  return RayAttacks<kNE>(square, occupied) | RayAttacks<kNW>(square, occupied) |
         RayAttacks<kSE>(square, occupied) | RayAttacks<kSW>(square, occupied);
}

// The squares strictly between two squares on one line (empty otherwise),
// and the whole line through both (empty when they share none).
Bitboard Between(Square a, Square b);
Bitboard LineThrough(Square a, Square b);

}  // namespace qx::chess

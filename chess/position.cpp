// SPDX-License-Identifier: GPL-3.0-or-later
#include "chess/position.h"

#include <cctype>

namespace qx::chess {
namespace {

// Keeps one board in three views, a piece code per square, a bitboard per colour and a bitboard
// per piece, and converts it from and to FEN, finds attackers and plays moves. Put and Remove
// change the three views together, and both FromFen and Play place pieces through them. Play
// changes the position in place without testing legality, so a caller that needs the old board
// copies it first.
constexpr std::string_view kPieceLetters = " PRNBQK";

// The rights lost when a piece leaves or arrives on a square.
constexpr std::array<uint8_t, 64> CastlingKeep() {
  // Each mask holds the rights that survive a move touching that square: 12 on e1, where both
  // white rights go, 14 on h1, where only the short one goes, and 15 on squares that matter to no
  // castling.
  std::array<uint8_t, 64> keep{};
  for (auto& k : keep) k = 15;
  keep[MakeSquare(4, 0)] = 15 & ~(kWhiteShort | kWhiteLong);
  keep[MakeSquare(0, 0)] = 15 & ~kWhiteLong;
  keep[MakeSquare(7, 0)] = 15 & ~kWhiteShort;
  keep[MakeSquare(4, 7)] = 15 & ~(kBlackShort | kBlackLong);
  keep[MakeSquare(0, 7)] = 15 & ~kBlackLong;
  keep[MakeSquare(7, 7)] = 15 & ~kBlackShort;
  return keep;
}
constexpr std::array<uint8_t, 64> kCastlingKeep = CastlingKeep();

// Six digits at most keep the value at 999999 or below, so the sum can't overflow an int; a sign
// or any other character gives nullopt.
std::optional<int> Number(std::string_view text) {
  if (text.empty() || text.size() > 6) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

// The square must be empty: the bits of a piece already there would stay set in its colour and
// piece bitboards.
void Position::Put(Square square, Piece piece, Colour colour) {
  pieces_[square] = piece;
  colours_[static_cast<int>(colour)] |= Bit(square);
  by_piece_[static_cast<int>(piece)] |= Bit(square);
}

void Position::Remove(Square square) {
  const Bitboard bit = Bit(square);
  // Needs the old piece code, so it comes before pieces_ is cleared.
  by_piece_[static_cast<int>(pieces_[square])] &= ~bit;
  colours_[0] &= ~bit;
  colours_[1] &= ~bit;
  pieces_[square] = Piece::kNone;
}

Position Position::Start() {
  return *FromFen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
}

namespace {

// Whether a pawn stands on the first or the last rank (it would step off).
bool PawnOnAnEdge(const Position& position) {
  // Bits 0 to 7 are the first rank, bits 56 to 63 the last.
  constexpr Bitboard kEdgeRanks = 0xFF000000000000FFull;
  return ((position.Pieces(Colour::kWhite, Piece::kPawn) |
           position.Pieces(Colour::kBlack, Piece::kPawn)) &
          kEdgeRanks) != 0;
}

// The castling rights (K Q k q as bits 0 to 3) whose king and rook stand
// where castling starts.
uint8_t PossibleCastling(const Position& position) {
  // The order of the rows is the order of the CastlingRight bits: row 2, the black king on 60 and
  // rook on 63, gives 1 << 2, kBlackShort.
  constexpr struct {
    Square king, rook;
    Colour colour;
  } kStart[] = {{4, 7, Colour::kWhite},
                {4, 0, Colour::kWhite},
                {60, 63, Colour::kBlack},
                {60, 56, Colour::kBlack}};
  uint8_t rights = 0;
  for (int right = 0; right < 4; ++right) {
    const auto& start = kStart[right];
    if ((position.Pieces(start.colour, Piece::kKing) & Bit(start.king)) != 0 &&
        (position.Pieces(start.colour, Piece::kRook) & Bit(start.rook)) != 0)
      rights |= static_cast<uint8_t>(1 << right);
  }
  return rights;
}

}  // namespace

std::optional<Position> Position::FromFen(std::string_view fen) {
  std::array<std::string_view, 6> fields{};
  size_t count = 0;
  while (!fen.empty()) {
    const size_t start = fen.find_first_not_of(' ');
    if (start == std::string_view::npos) break;
    fen.remove_prefix(start);
    // The last field has no blank after it; find then gives npos, which min cuts to the rest of
    // the text.
    const size_t end = std::min(fen.find(' '), fen.size());
    if (count == fields.size()) return std::nullopt;
    fields[count++] = fen.substr(0, end);
    fen.remove_prefix(end);
  }
  if (count != 4 && count != 6) return std::nullopt;

  Position position;
  int file = 0;
  int rank = 7;
  for (char c : fields[0]) {
    if (c == '/') {
      // A rank must be full before the slash, and a slash after the lowest rank would start a
      // ninth.
      if (file != 8 || rank == 0) return std::nullopt;
      file = 0;
      --rank;
    } else if (c >= '1' && c <= '8') {
      file += c - '0';
      if (file > 8) return std::nullopt;
    } else {
      // The index of the letter is the piece code: 'n' is looked up as 'N', index 3, kKnight.
      // Index 0 is the blank for an empty square. The file test keeps Put from running past the
      // rank.
      const size_t code = kPieceLetters.find(
          static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
      if (code == std::string_view::npos || code == 0 || file > 7) {
        return std::nullopt;
      }
      position.Put(MakeSquare(file, rank), static_cast<Piece>(code),
                   std::isupper(static_cast<unsigned char>(c))
                       ? Colour::kWhite
                       : Colour::kBlack);
      ++file;
    }
  }
  if (file != 8 || rank != 0 || PawnOnAnEdge(position) ||
      Count(position.Pieces(Colour::kWhite, Piece::kKing)) != 1 ||
      Count(position.Pieces(Colour::kBlack, Piece::kKing)) != 1) {
    return std::nullopt;
  }

  if (fields[1] == "w") {
    position.side_to_move_ = Colour::kWhite;
  } else if (fields[1] == "b") {
    position.side_to_move_ = Colour::kBlack;
  } else {
    return std::nullopt;
  }

  if (fields[2] != "-") {
    for (char c : fields[2]) {
      const size_t at = std::string_view("KQkq").find(c);
      if (at == std::string_view::npos) return std::nullopt;
      position.castling_ |= static_cast<uint8_t>(1 << at);
    }
  }
  // A claimed right without its king and rook in place is dropped, not refused.
  position.castling_ &= PossibleCastling(position);  // claimed, not there
  // 3 covers both white rights, 12 both black ones.
  position.king_moved_[0] = (position.castling_ & 3) == 0;
  position.king_moved_[1] = (position.castling_ & 12) == 0;

  if (fields[3] != "-") {
    const std::string_view ep = fields[3];
    if (ep.size() != 2 || ep[0] < 'a' || ep[0] > 'h' ||
        (ep[1] != '3' && ep[1] != '6')) {
      return std::nullopt;
    }
    // "e3" gives file 4 and rank 2, square 20.
    position.en_passant_ = MakeSquare(ep[0] - 'a', ep[1] - '1');
  }
  if (count == 6) {
    const auto halfmove = Number(fields[4]);
    const auto fullmove = Number(fields[5]);
    if (!halfmove || !fullmove) return std::nullopt;
    position.halfmove_clock_ = *halfmove;
    // A move number of 0 is raised to 1.
    position.fullmove_number_ = std::max(1, *fullmove);
  }
  return position;
}

std::string Position::Fen() const {
  std::string fen;
  for (int rank = 7; rank >= 0; --rank) {
    // Counts the empty squares since the last piece; the run is written before the next piece or
    // at the end of the rank.
    int empty = 0;
    for (int file = 0; file < 8; ++file) {
      const Square square = MakeSquare(file, rank);
      const Piece piece = PieceOn(square);
      if (piece == Piece::kNone) {
        ++empty;
        continue;
      }
      if (empty) fen += static_cast<char>('0' + empty);
      empty = 0;
      const char letter = kPieceLetters[static_cast<int>(piece)];
      fen += ColourOn(square) == Colour::kWhite
                 ? letter
                 : static_cast<char>(std::tolower(letter));
    }
    if (empty) fen += static_cast<char>('0' + empty);
    if (rank) fen += '/';
  }
  fen += side_to_move_ == Colour::kWhite ? " w " : " b ";
  if (castling_ == 0) fen += '-';
  for (int i = 0; i < 4; ++i) {
    if (castling_ & (1 << i)) fen += "KQkq"[i];
  }
  fen += ' ';
  if (en_passant_ == kNoSquare) {
    fen += '-';
  } else {
    fen += static_cast<char>('a' + FileOf(en_passant_));
    fen += static_cast<char>('1' + RankOf(en_passant_));
  }
  fen += ' ' + std::to_string(halfmove_clock_) + ' ' +
         std::to_string(fullmove_number_);
  return fen;
}

Bitboard Position::AttackersOf(Square square, Colour colour,
                               Bitboard occupied) const {
  // Looks outward from the square: a piece attacks it if the same kind of piece standing there
  // would reach that piece. Pawns attack one way only, so the pattern of the opposite colour is
  // used. Queens count in both sliding sets.
  const Bitboard own = Pieces(colour);
  const Bitboard diagonal = Pieces(Piece::kBishop) | Pieces(Piece::kQueen);
  const Bitboard straight = Pieces(Piece::kRook) | Pieces(Piece::kQueen);
  return own & ((PawnAttacks(Opponent(colour), square) & Pieces(Piece::kPawn)) |
                (KnightAttacks(square) & Pieces(Piece::kKnight)) |
                (KingAttacks(square) & Pieces(Piece::kKing)) |
                (BishopAttacks(square, occupied) & diagonal) |
                (RookAttacks(square, occupied) & straight));
}

void Position::Play(Move move) {
  const Colour us = side_to_move_;
  const Square from = move.from;
  const Square to = move.to;
  // Read before the squares change, since Remove(from) clears it.
  const Piece piece = pieces_[from];

  ++halfmove_clock_;
  if (piece == Piece::kPawn) halfmove_clock_ = 0;
  if (move.kind == MoveKind::kEnPassant) {
    // The pawn taken stands behind the target square, not on it: White's e5 to d6 goes to 43 and
    // removes the pawn on 35, d5.
    Remove(us == Colour::kWhite ? to - 8 : to + 8);
  } else if (pieces_[to] != Piece::kNone) {
    // The captured piece must go before Put, which doesn't clear the square.
    Remove(to);
    halfmove_clock_ = 0;
  }
  Remove(from);
  Put(to, move.kind == MoveKind::kPromotion ? move.promotion : piece, us);
  if (move.kind == MoveKind::kCastling) {
    // From e1, square 4, the short side takes the rook from 7 to 5, the long side from 0 to 3.
    const bool short_side = to > from;
    const Square rook_from = short_side ? from + 3 : from - 4;
    const Square rook_to = short_side ? from + 1 : from - 1;
    Remove(rook_from);
    Put(rook_to, Piece::kRook, us);
  }
  if (piece == Piece::kKing) king_moved_[static_cast<int>(us)] = true;

  // Both squares count, because a rook taken at home loses its right too. A rook going from h1 to
  // h8 with all rights left gives 15 & 14 & 11 = 10, the two long ones.
  castling_ &= kCastlingKeep[from] & kCastlingKeep[to];
  // The middle of the double step is the square passed over: e2 to e4 gives (12 + 28) / 2 = 20,
  // e3. After another kind of move it is cleared, so the chance lasts one turn.
  en_passant_ =
      move.kind == MoveKind::kDoubleStep ? (from + to) / 2 : kNoSquare;
  if (us == Colour::kBlack) ++fullmove_number_;
  side_to_move_ = Opponent(us);
}

}  // namespace qx::chess

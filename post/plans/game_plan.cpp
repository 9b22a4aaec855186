// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/plans/game_plan.h"

#include <algorithm>
#include <cctype>

#include "chess/san.h"
#include "pgn/line_wrap.h"
#include "platform/cp437.h"

namespace qx::post {
namespace {

// A move of the movetext as written: its SAN, the comment after it, and the
// variations after it (each an alternative to it).
struct WrittenMove {
  std::string san;
  std::string comment;  // UTF-8
  std::vector<std::vector<WrittenMove>> variations;
};
using WrittenLine = std::vector<WrittenMove>;

// Splits the movetext into moves without knowing the position. One cursor serves the nested calls
// of ReadLine, so the inner call for a variation leaves the outer one just behind its ")".
class MovetextReader {
 public:
  explicit MovetextReader(std::string_view text) : text_(text) {}

  // The line up to its end, or up to ")" within a variation.
  bool ReadLine(WrittenLine& line, bool in_variation, std::string& error);

 private:
  std::string_view text_;
  size_t at_ = 0;
};

bool IsResult(std::string_view word) {
  return word == "*" || word == "1-0" || word == "0-1" || word == "1/2-1/2";
}

// A SAN without the move number written before it ("12.", "12...e5").
std::string_view WithoutNumber(std::string_view word) {
  size_t at = 0;
  while (at < word.size() && std::isdigit(static_cast<unsigned char>(word[at])))
    ++at;
  // Without digits followed by a dot the word stays whole, so "0-0" passes unchanged; "12...e5"
  // gives "e5" and "12." an empty word.
  if (at == 0 || at == word.size() || word[at] != '.') return word;
  while (at < word.size() && word[at] == '.') ++at;
  return word.substr(at);
}

// Goes on from the cursor and hangs comments and variations on the last move read: "2... Bb4+
// (2... Nc6 3. Nf3) 3. c3" becomes Bb4+ and c3, with Nc6, Nf3 as a variation of Bb4+. After false,
// `line` may hold the moves read so far.
bool MovetextReader::ReadLine(WrittenLine& line, bool in_variation,
                              std::string& error) {
  while (at_ < text_.size()) {
    const char c = text_[at_];
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++at_;
    } else if (c == '{' || c == ';') {
      // A "{" comment runs to the first "}" and does not nest; a ";" comment runs to the end of
      // its line. On a last line without a newline `end` is npos, which the std::min below cuts to
      // the text's size.
      const size_t end = text_.find(c == '{' ? '}' : '\n', at_ + 1);
      if (c == '{' && end == std::string_view::npos) {
        error = "Kommentar ohne }";
        return false;
      }
      const std::string_view comment =
          text_.substr(at_ + 1, std::min(end, text_.size()) - at_ - 1);
      // A comment before the first move belongs to no move and is dropped; several after one move
      // are joined with a blank.
      if (!line.empty()) {
        std::string& into = line.back().comment;
        into += (into.empty() ? "" : " ") + std::string(comment);
      }
      at_ = std::min(end, text_.size()) + 1;
    } else if (c == '(') {
      ++at_;
      if (line.empty()) {
        error = "Variante ohne Zug davor";
        return false;
      }
      WrittenLine variation;
      if (!ReadLine(variation, true, error)) return false;
      line.back().variations.push_back(std::move(variation));
    } else if (c == ')') {
      ++at_;
      if (in_variation) return true;
      error = ") ohne (";
      return false;
    } else {
      size_t end = at_;
      while (end < text_.size() &&
             !std::isspace(static_cast<unsigned char>(text_[end])) &&
             std::string_view("{}();").find(text_[end]) ==
                 std::string_view::npos)
        ++end;
      if (end == at_) {  // a "}" without its "{"
        error = "} ohne {";
        return false;
      }
      const std::string_view word = text_.substr(at_, end - at_);
      at_ = end;
      if (IsResult(word) || word.starts_with('$')) continue;
      const std::string_view san = WithoutNumber(word);
      // Drops what is left of a number standing alone: "12." is empty here, and a separate "..."
      // has only dots.
      if (!san.empty() && san.find_first_not_of('.') != std::string_view::npos)
        line.push_back({std::string(san), {}, {}});
    }
  }
  if (in_variation) error = "( ohne )";
  return !in_variation;
}

// A comment as the short message (one line of QUORAX's block): in code
// page 437, its words joined by single blanks, no control character left,
// a "}" (from a ";" comment) as ")" as the writer has it.
std::string MessageOf(const std::string& utf8) {
  std::string cp437 = Utf8ToCp437(utf8);
  for (char& c : cp437) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) c = ' ';
    if (c == '}') c = ')';  // as the writer keeps it readable
  }
  std::string text;
  for (const std::string& word : pgn::WordsOf(cp437))
    text += (text.empty() ? "" : " ") + word;
  return text;
}

// The branches a written line gives from `position`, the opponent to move;
// false with `error` for one that is no plan.
bool BranchesOf(const WrittenLine& line, size_t from,
                const chess::Position& position,
                std::vector<PlanBranch>& branches, std::string& error) {
  // Takes the line two moves at a time, expected move and answer, and calls itself for the rest.
  // The end of the line adds nothing, so a movetext without moves gives a plan without branches.
  if (from >= line.size()) return true;
  const WrittenMove& expected = line[from];
  const std::optional<chess::Move> move =
      chess::MoveFromSan(position, expected.san);
  if (!move) {
    error = "kein Zug in dieser Stellung: " + Utf8ToCp437(expected.san);
    return false;
  }
  if (from + 1 >= line.size()) {
    error = "erwarteter Zug ohne Antwort: " + Utf8ToCp437(expected.san);
    return false;
  }
  chess::Position after = position;
  after.Play(*move);
  const WrittenMove& answer = line[from + 1];
  if (!answer.variations.empty()) {
    error = "eine Antwort hat keine Alternativen: " + Utf8ToCp437(answer.san);
    return false;
  }
  const std::optional<chess::Move> reply =
      chess::MoveFromSan(after, answer.san);
  if (!reply) {
    error = "keine Antwort in dieser Stellung: " + Utf8ToCp437(answer.san);
    return false;
  }
  // A game block promotes to a queen only.
  if (reply->kind == chess::MoveKind::kPromotion &&
      reply->promotion != chess::Piece::kQueen) {
    error = "nur die Umwandlung in eine Dame: " + Utf8ToCp437(answer.san);
    return false;
  }
  // Only the answer's comment becomes the message; one written after the expected move is not
  // kept.
  PlanBranch branch{*move, *reply, MessageOf(answer.comment), {}};
  if (branch.message.size() > kLongestPlanMessage) {
    error = "Kurznachricht l\x84nger als 49 Zeichen: " +
            branch.message.substr(0, 20) + "...";
    return false;
  }
  chess::Position next = after;
  next.Play(*reply);
  // The temporary plan holds a copy of the branches found so far, and the pointer into it is only
  // compared with nullptr, not kept. As variations add to the same list, a repeat is found across
  // them too.
  if (BranchFor({position, branches}, *move) != nullptr) {
    error = "zweimal derselbe erwartete Zug: " + Utf8ToCp437(expected.san);
    return false;
  }
  // What follows the answer goes into branch.next before the branch is moved into the list. The
  // branch goes in ahead of its variations, so the main line stays first, where WriteBranches
  // takes it from.
  if (!BranchesOf(line, from + 2, next, branch.next, error)) return false;
  branches.push_back(std::move(branch));
  // Alternatives start from the same position and join the same list: "2... Bb4+ (2... Nc6 3. Nf3)
  // 3. c3" gives the siblings Bb4+ and Nc6. After a failure the list may be half filled, and
  // ReadGamePlan gives up the whole plan.
  for (const WrittenLine& variation : expected.variations) {
    if (!BranchesOf(variation, 0, position, branches, error)) return false;
  }
  return true;
}

std::optional<std::string> TagValue(std::string_view pgn,
                                    std::string_view tag) {
  const std::string start = "[" + std::string(tag) + " \"";
  const size_t at = pgn.find(start);
  if (at == std::string_view::npos) return std::nullopt;
  const size_t value = at + start.size();
  const size_t end = pgn.find("\"]", value);
  if (end == std::string_view::npos) return std::nullopt;
  return std::string(pgn.substr(value, end - value));
}

// Where the tags end and the movetext begins.
size_t MovetextStart(std::string_view pgn) {
  // Looks for the first line that is neither blank nor opened by "[". "\r" counts as blank, so the
  // empty line after the tags is passed over with CRLF endings too. With no such line the movetext
  // is empty.
  size_t at = 0;
  while (at < pgn.size()) {
    const size_t end = pgn.find('\n', at);
    const std::string_view line =
        pgn.substr(at, (end == std::string_view::npos ? pgn.size() : end) - at);
    const size_t first = line.find_first_not_of(" \t\r");
    if (first != std::string_view::npos && line[first] != '[') return at;
    if (end == std::string_view::npos) return pgn.size();
    at = end + 1;
  }
  return pgn.size();
}

// A comment's text as PGN keeps it readable: "}" would end it.
std::string CommentText(const std::string& cp437) {
  std::string utf8 = Cp437ToUtf8(cp437);
  std::replace(utf8.begin(), utf8.end(), '}', ')');
  return utf8;
}

// Appends the words of a move: its number where PGN wants it (before each
// White move; before a Black one after a break: the line's start, a
// variation, a comment), then its SAN.
void PushMove(const chess::Position& position, chess::Move move,
              bool after_break, std::vector<std::string>& words) {
  // Number and SAN are separate words, between which a line may break. The number comes from the
  // position before the move.
  const std::string n = std::to_string(position.FullmoveNumber());
  if (position.SideToMove() == chess::Colour::kWhite)
    words.push_back(n + ".");
  else if (after_break)
    words.push_back(n + "...");
  words.push_back(chess::San(position, move));
}

// The words of the branches from `position`: the first branch as the main
// line, the others as its variations.
void WriteBranches(const std::vector<PlanBranch>& branches,
                   const chess::Position& position, bool after_break,
                   std::vector<std::string>& words) {
  // Variations must come between the expected move and its answer, since ReadLine attaches them to
  // the move just before. Two branches give "2... Bb4+ (2... Nc6 3. Nf3) 3. c3".
  if (branches.empty()) return;
  const PlanBranch& first = branches.front();
  PushMove(position, first.expected, after_break, words);
  for (size_t i = 1; i < branches.size(); ++i) {
    std::vector<std::string> variation;
    // A list of this one branch, so that the call does not write the siblings again. It yields at
    // least the expected move's SAN, so front() and back() exist for the parentheses.
    WriteBranches({branches[i]}, position, true, variation);
    variation.front() = "(" + variation.front();
    variation.back() += ")";
    words.insert(words.end(), variation.begin(), variation.end());
  }
  chess::Position after = position;
  after.Play(first.expected);
  PushMove(after, first.answer, branches.size() > 1, words);
  chess::Position next = after;
  next.Play(first.answer);
  if (!first.message.empty()) {
    // Split into words so that a long comment can wrap like the moves; MessageOf joins them with
    // blanks again on reading.
    for (std::string& word :
         pgn::WordsOf("{" + CommentText(first.message) + "}"))
      words.push_back(std::move(word));
  }
  WriteBranches(first.next, next, !first.message.empty(), words);
}

// The SAN with the German piece letters the program shows: K D T L S.
std::string GermanSan(std::string san) {
  const auto german = [](char c) {
    switch (c) {
      case 'Q':
        return 'D';
      case 'R':
        return 'T';
      case 'B':
        return 'L';
      case 'N':
        return 'S';
      default:
        return c;
    }
  };
  // Just the first letter and the one after "=" name a piece, and files are lower case: "Bxf7+"
  // becomes "Lxf7+" and "e8=Q" becomes "e8=D", while "bxc3" keeps its b.
  if (!san.empty() && san[0] != 'O') san[0] = german(san[0]);
  const size_t promotion = san.find('=');
  if (promotion != std::string::npos && promotion + 1 < san.size())
    san[promotion + 1] = german(san[promotion + 1]);
  return san;
}

}  // namespace

std::string ShownSan(const chess::Position& position, chess::Move move) {
  return GermanSan(chess::San(position, move));
}

std::string DescribeMove(const chess::Position& position, chess::Move move) {
  const std::string n = std::to_string(position.FullmoveNumber());
  return (position.SideToMove() == chess::Colour::kWhite ? n + ". "
                                                         : n + "... ") +
         ShownSan(position, move);
}

namespace {

// Depth first, so what follows an answer stands right below it: depth 0 is indented by 2 blanks,
// depth 1 by 6.
void Describe(const std::vector<PlanBranch>& branches,
              const chess::Position& position, int depth,
              std::vector<std::string>& lines) {
  for (const PlanBranch& branch : branches) {
    chess::Position after = position;
    after.Play(branch.expected);
    std::string line = std::string(static_cast<size_t>(2 + 4 * depth), ' ') +
                       DescribeMove(position, branch.expected) + " -> " +
                       DescribeMove(after, branch.answer);
    if (!branch.message.empty()) line += " \"" + branch.message + "\"";
    lines.push_back(std::move(line));
    chess::Position next = after;
    next.Play(branch.answer);
    Describe(branch.next, next, depth + 1, lines);
  }
}

}  // namespace

// Three stages, each of which can end the reading with `error` set: the FEN, the form of the
// movetext, then its moves played out from the position.
std::optional<GamePlan> ReadGamePlan(std::string_view pgn, std::string& error) {
  const std::optional<std::string> fen = TagValue(pgn, "FEN");
  if (!fen) {
    error = "keine Stellung ([FEN \"...\"])";
    return std::nullopt;
  }
  const std::optional<chess::Position> position =
      chess::Position::FromFen(*fen);
  if (!position) {
    error = "keine Stellung: " + Utf8ToCp437(*fen);
    return std::nullopt;
  }
  WrittenLine line;
  MovetextReader reader(pgn.substr(MovetextStart(pgn)));
  if (!reader.ReadLine(line, false, error)) return std::nullopt;
  GamePlan plan{*position, {}};
  if (!BranchesOf(line, 0, plan.position, plan.branches, error))
    return std::nullopt;
  return plan;
}

std::string WriteGamePlan(const GamePlan& plan) {
  std::string text = "[Event \"Quorax-Plan\"]\n[SetUp \"1\"]\n[FEN \"" +
                     plan.position.Fen() + "\"]\n\n";
  std::vector<std::string> words;
  // after_break is true so that a plan with Black to move opens with "2..." and not with a bare
  // SAN.
  WriteBranches(plan.branches, plan.position, true, words);
  words.emplace_back("*");
  for (const std::string& line : pgn::WrapWords(words)) text += line + "\n";
  return text;
}

bool SamePosition(const chess::Position& a, const chess::Position& b) {
  const auto fields = [](const chess::Position& position) {
    const std::string fen = position.Fen();
    size_t at = 0;
    // Stops on the fourth blank, before the two counters: "... b KQkq - 0 2" is compared as "... b
    // KQkq -".
    for (int blanks = 0; at < fen.size(); ++at) {
      if (fen[at] == ' ' && ++blanks == 4) break;
    }
    return fen.substr(0, at);
  };
  return fields(a) == fields(b);
}

// The pointer leads into plan.branches and holds only until that list changes or goes.
const PlanBranch* BranchFor(const GamePlan& plan, chess::Move played) {
  for (const PlanBranch& branch : plan.branches) {
    if (branch.expected == played) return &branch;
  }
  return nullptr;
}

// Works on copies, so plan and branch stay as they were. The expected move has to be played before
// the answer; then the opponent is to move again, as a GamePlan requires.
GamePlan AfterAnswer(const GamePlan& plan, const PlanBranch& branch) {
  GamePlan rest{plan.position, branch.next};
  rest.position.Play(branch.expected);
  rest.position.Play(branch.answer);
  return rest;
}

std::vector<std::string> DescribeGamePlan(const GamePlan& plan) {
  std::vector<std::string> lines;
  Describe(plan.branches, plan.position, 0, lines);
  return lines;
}

}  // namespace qx::post

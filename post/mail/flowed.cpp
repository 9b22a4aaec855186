// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/mail/flowed.h"

#include <optional>
#include <string_view>

#include "formats/game_block.h"

namespace qx::post {
namespace {

// Undoes soft line breaks in one pass. Each raw line is split into quote depth, text and a soft
// flag, then appended to the open paragraph, which is written out with its quote marks once a hard
// line ends it. Lines of a game block go round this joining.
struct FlowedLine {
  size_t depth = 0;
  std::string text;
  bool soft = false;  // continues on the next line
};

FlowedLine Parse(std::string_view line, DelSp del_sp) {
  FlowedLine parsed;
  while (parsed.depth < line.size() && line[parsed.depth] == '>')
    ++parsed.depth;
  std::string_view text = line.substr(parsed.depth);
  // Unstuffing comes before the soft test: a line of one blank is thus empty and hard, and " -- "
  // still counts as the separator.
  if (!text.empty() && text[0] == ' ') text.remove_prefix(1);
  // The signature separator "-- " is always a hard line.
  parsed.soft = !text.empty() && text.back() == ' ' && text != "-- ";
  // "Hel " and "lo" give "Hello" with DelSp, "Hel lo" without.
  if (parsed.soft && del_sp == DelSp::kYes) text.remove_suffix(1);
  parsed.text = std::string(text);
  return parsed;
}

std::string Quoted(size_t depth, const std::string& text) {
  if (depth == 0) return text;
  return std::string(depth, '>') + " " + text;
}

}  // namespace

std::vector<std::string> Unflow(const std::vector<std::string>& lines,
                                DelSp del_sp) {
  std::vector<std::string> result;
  std::optional<FlowedLine> open;  // a paragraph waiting for its end
  bool in_block = false;
  auto close = [&] {
    if (open) result.push_back(Quoted(open->depth, open->text));
    open.reset();
  };
  for (const std::string& raw : lines) {
    FlowedLine line = Parse(raw, del_sp);
    // A change of depth ends the paragraph even after a soft line.
    if (open && open->depth != line.depth) close();
    if (line.depth == 0 && (in_block || line.text == kDatFileBegin)) {
      close();
      // The begin line turns this on, a "***" line inside the block turns it off.
      in_block = !(in_block && line.text.substr(0, 3) == "***");
      // Space-stuffing is undone; the line itself is kept whole.
      std::string_view whole = raw;
      if (!whole.empty() && whole[0] == ' ') whole.remove_prefix(1);
      result.emplace_back(whole);
      continue;
    }
    if (open) {
      open->text += line.text;
      open->soft = line.soft;
    } else {
      open = line;
    }
    if (!open->soft) close();
  }
  // The last line may have been soft.
  close();
  return result;
}

}  // namespace qx::post

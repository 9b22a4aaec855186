// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/screen_dialogue.h"

#include <string>
#include <vector>

#include "common/text_wrap.h"

#include "platform/input.h"
#include "platform/keys.h"
#include "platform/machine_state.h"
#include "platform/text_screen.h"
#include "platform/video.h"

namespace qx {
namespace {

constexpr int kTextColour = 7;
constexpr int kAnswerColour = 15;
constexpr int kWarningColour = 12;
constexpr int kBackground = 0;
// Fewer columns than this left after a question: the answer goes below it.
constexpr int kMinimumAnswerWidth = 20;

void PrintLine(std::string_view line, int colour) {
  SetTextColour(colour, kBackground);
  for (const std::string& row :
       WrapLines({std::string(line)}, static_cast<size_t>(kTextColumns))) {
    Print(row, LineEnd::kNewLine);
  }
}

// The answer field from (row, column) to the end of the row, with "_" where
// the next character goes (when `editing`); a hidden answer shows "*"s.
void ShowAnswer(int row, int column, const std::string& answer, bool editing,
                bool hidden) {
  const size_t width = static_cast<size_t>(kTextColumns - column + 1);
  std::string shown = hidden ? std::string(answer.size(), '*') : answer;
  if (editing) shown += '_';
  shown.resize(width, ' ');
  SetTextColour(kAnswerColour, kBackground);
  Locate(row, column);
  Print(shown, LineEnd::kNone);
}

}  // namespace

ScreenDialogue::ScreenDialogue() {
  SetVideoMode(VideoMode::kText80x25, Picture::kClear);
  SetTextWindow(1, kTextRows);
  Locate(1, 1);
}

void ScreenDialogue::Say(std::string_view line) {
  PrintLine(line, kTextColour);
}

void ScreenDialogue::Warn(std::string_view line) {
  PrintLine(line, kWarningColour);
}

std::optional<std::string> ScreenDialogue::Ask(std::string_view question) {
  return Read(question, false);
}

std::optional<std::string> ScreenDialogue::AskSecret(
    std::string_view question) {
  return Read(question, true);
}

std::optional<std::string> ScreenDialogue::Read(std::string_view question,
                                                bool hidden) {
  SetTextColour(kTextColour, kBackground);
  Print(question, LineEnd::kNone);
  if (CursorColumn() > kTextColumns - kMinimumAnswerWidth) {
    Print("", LineEnd::kNewLine);
    Print("  ", LineEnd::kNone);
  }
  const int row = CursorRow();
  const int column = CursorColumn();
  // The last cell of the row stays free for the "_" after a full answer.
  const size_t room = static_cast<size_t>(kTextColumns - column);
  std::string answer;
  for (;;) {
    ShowAnswer(row, column, answer, true, hidden);
    const std::string key = WaitKey();
    if (key.size() != 1) continue;  // an extended key
    const unsigned char ch = static_cast<unsigned char>(key[0]);
    if (ch == kCodeEnter) break;
    if (ch == kCodeEscape) {
      ShowAnswer(row, column, answer, false, hidden);
      Print("", LineEnd::kNewLine);
      return std::nullopt;
    }
    if (ch == kCodeBackspace) {
      if (!answer.empty()) answer.pop_back();
    } else if (ch >= 32 && ch != 127 && answer.size() < room) {
      answer += static_cast<char>(ch);
    }
  }
  ShowAnswer(row, column, answer, false, hidden);
  Print("", LineEnd::kNewLine);
  return answer;
}

void ScreenDialogue::Finish() {
  PrintLine("", kTextColour);
  PrintLine("Weiter mit einer beliebigen Taste.", kTextColour);
  WaitKey();
}

}  // namespace qx

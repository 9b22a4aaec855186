// SPDX-License-Identifier: GPL-3.0-or-later
// The setup program's options and answers: arbitrary option words applied
// and checked, then arbitrary answer lines to every question. The questions
// end with the input (one question per answer, never more), and what they
// take passes the check the files are written with.
//
// Input: the first byte marks values as unread (bit n: the n-th value); up to
// the first "\0\0" the option words, separated by 0 bytes; after it the
// answers, one per line.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/dialogue.h"
#include "setup/setup_choices.h"
#include "setup/setup_questions.h"

namespace {

// Answers typed ahead: each question takes the next line.
class TypedAnswers : public qx::Dialogue {
 public:
  explicit TypedAnswers(std::vector<std::string> lines)
      : lines_(std::move(lines)) {}
  void Say(std::string_view) override {}
  void Warn(std::string_view) override {}
  std::optional<std::string> Ask(std::string_view) override {
    if (++questions_ > lines_.size() + 1) abort();  // asked again after the end
    if (next_ == lines_.size()) return std::nullopt;
    return lines_[next_++];
  }

 private:
  std::vector<std::string> lines_;
  size_t next_ = 0;
  size_t questions_ = 0;
};

// Drive C with its installation directory, for the answer that names it.
struct Drive {
  std::filesystem::path root;
  Drive() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "qx-setup-fuzz-XXXXXX")
            .string();
    if (mkdtemp(pattern.data()) == nullptr) abort();
    root = pattern;
    std::filesystem::create_directories(root / "QUORAX");
    setenv("QUORAX_DRIVE_C", root.c_str(), 1);
  }
  ~Drive() { std::filesystem::remove_all(root); }
};

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Drive drive;
  if (size == 0) return 0;
  const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
  const size_t split = input.find(std::string("\0\0", 2));
  const std::vector<std::string> options = Split(input.substr(0, split), '\0');
  std::vector<std::string> answers;
  if (split != std::string::npos)
    answers = Split(input.substr(split + 2), '\n');

  qx::SetupChoices choices;
  for (qx::SetupValue value : qx::AllSetupValues()) {
    if (data[0] & (1u << static_cast<int>(value))) choices.unread.insert(value);
  }
  for (const std::string& word : options) {
    const std::string once = qx::DirectoryWithBackslash(word);
    if (qx::DirectoryWithBackslash(once) != once) abort();
  }
  if (qx::ApplySetupOptions(options, choices).empty())
    qx::CheckSetupChoices(choices);

  TypedAnswers dialogue(answers);
  if (qx::AskChoices(dialogue, choices) == qx::Answers::kComplete) {
    if (!choices.unread.empty() || !qx::CheckSetupChoices(choices).empty())
      abort();
    for (qx::SetupValue value : qx::AllSetupValues()) {
      if (!qx::IsNumber(value)) continue;
      const int number = qx::NumberOf(choices, value);
      if (number < qx::RangeOf(value).low || number > qx::RangeOf(value).high)
        abort();
    }
  }
  return 0;
}

#include "common/text_reader.h"

#include "common/number_text.h"
#include "platform/run_error.h"

namespace qx {

TextReader::TextReader(std::string_view dos_path) : input_(dos_path) {}

TextReader TextReader::FromBytes(std::string_view bytes) {
  return TextReader(TextInput::FromBytes(bytes));
}

void TextReader::SkipBlanks() {
  while (!input_.AtEnd() && (input_.Peek() == ' ' || input_.Peek() == '\t'))
    input_.Get();
}

void TextReader::SkipSeparator() {
  SkipBlanks();
  if (!input_.AtEnd() && (input_.Peek() == ',' || input_.Peek() == '\n'))
    input_.Get();
}

std::string TextReader::ReadItem() {
  if (input_.AtEnd()) throw RunError(ErrorNo::kInputPastEnd);
  SkipBlanks();

  if (!input_.AtEnd() && input_.Peek() == '"') {
    input_.Get();
    std::string item = ReadQuoted();
    SkipSeparator();  // blanks after the quote belong to no item
    return item;
  }
  std::string item;
  while (!input_.AtEnd() && input_.Peek() != ',' && input_.Peek() != '\n')
    item += input_.Get();
  if (!input_.AtEnd()) input_.Get();  // the comma or the line end
  size_t end = item.find_last_not_of(' ');
  item.erase(end == std::string::npos ? 0 : end + 1);
  return item;
}

double TextReader::ReadNumber() {
  auto skippable = [](char ch) {
    return ch == ' ' || ch == '\t' || ch == '\n';
  };
  while (!input_.AtEnd() && skippable(input_.Peek())) input_.Get();
  if (input_.AtEnd()) throw RunError(ErrorNo::kInputPastEnd);

  std::string item;
  if (input_.Peek() == '"') {
    input_.Get();
    item = ReadQuoted();
  } else {
    while (!input_.AtEnd() && input_.Peek() != ' ' && input_.Peek() != '\t' &&
           input_.Peek() != ',' && input_.Peek() != '\n') {
      item += input_.Get();
    }
  }
  SkipSeparator();
  return ValueOf(item);
}

std::string TextReader::ReadQuoted() {
  std::string item;
  while (!input_.AtEnd() && input_.Peek() != '"') item += input_.Get();
  if (!input_.AtEnd()) input_.Get();  // closing quote
  return item;
}

std::string TextReader::ReadLine() {
  if (input_.AtEnd()) throw RunError(ErrorNo::kInputPastEnd);
  std::string line;
  while (!input_.AtEnd() && input_.Peek() != '\n') line += input_.Get();
  if (!input_.AtEnd()) input_.Get();
  return line;
}

}  // namespace qx

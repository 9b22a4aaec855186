// The two ways every text file is read: the item reader and the line reader.
// Their difference is part of the file formats.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "platform/dos_file.h"

namespace qx {

class TextReader {
 public:
  // Opens the DOS path for input (RunError as TextInput on failure).
  explicit TextReader(std::string_view dos_path);
  // Reads bytes held in memory exactly as a file of these bytes.
  static TextReader FromBytes(std::string_view bytes);

  // Item reader: skips leading blanks and tabs; an item starting with '"'
  // runs to the next '"' (commas kept, quotes dropped); any other item ends
  // at a comma or the line end and loses its trailing blanks; a comma after
  // the item is consumed. Input past the end throws RunError 62.
  std::string ReadItem();

  // Numeric item: like an item, but an unquoted one also ends at a blank,
  // and line ends before it are skipped; a quoted one ("12") runs to the
  // next '"' like any item. Converted with ValueOf. Past the end: 62.
  double ReadNumber();

  // Line reader: the whole line unchanged. Past the end: 62.
  std::string ReadLine();

  bool AtEnd() const { return input_.AtEnd(); }

 private:
  explicit TextReader(TextInput input) : input_(std::move(input)) {}

  void SkipBlanks();  // blanks and tabs
  // After an opening '"': the text up to the next '"', which is consumed.
  std::string ReadQuoted();
  // After an item: blanks and tabs, then one comma or line end.
  void SkipSeparator();

  TextInput input_;
};

}  // namespace qx

// SPDX-License-Identifier: GPL-3.0-or-later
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
  // Reads the whole file at once (errors as the constructor and its reads),
  // so that Rewind() can read it again from memory.
  static TextReader ReadWhole(std::string_view dos_path);

  // Starts again at the first byte; only for FromBytes and ReadWhole
  // (std::logic_error otherwise).
  void Rewind();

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

  // Reads items until one equals `item` (true; the reader stands right
  // after it) or the text ends after an item (false). The first item is
  // always read: at the end already, 62.
  bool FindItem(std::string_view item);
  // Reads lines until one equals `line` (true; the reader stands on the
  // line after it) or the text ends (false).
  bool FindLine(std::string_view line);

  bool AtEnd() const { return input_.AtEnd(); }

  // The next item when it is a plain one: unquoted, with no blank or tab
  // at its start and no blank at its end, and ended by a comma or a line
  // end among the held bytes of a reader that holds the rest of its text.
  // It is then consumed as ReadItem() consumes it and returned as a view of
  // those bytes, valid until the next read. Otherwise nothing is consumed
  // and the view is empty (no plain item is). The quick way through the
  // hundreds of thousands of items of a long move list.
  std::string_view ReadPlainItem();

  // The bytes held from here on: all that are left for FromBytes and
  // ReadWhole, those of the current piece otherwise. A hint for sizing
  // what the rest of the text fills.
  size_t BytesHeld() const { return input_.Buffered().size(); }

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

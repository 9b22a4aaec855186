// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the item, number and line readers over arbitrary bytes, and
// the quick plain-item reader beside the item reader, and the configuration
// and settings readers over the same bytes, all in memory.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/config.h"
#include "common/settings.h"
#include "common/text_reader.h"
#include "platform/run_error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The first byte chooses the order of reads; the rest is the file.
  const uint8_t plan = size > 0 ? data[0] : 0;
  const std::string_view file(
      reinterpret_cast<const char*>(data) + (size > 0 ? 1 : 0),
      size > 0 ? size - 1 : 0);

  try {
    qx::TextReader reader = qx::TextReader::FromBytes(file);
    for (int i = 0; i < 64 && !reader.AtEnd(); ++i) {
      switch ((plan >> (i % 4 * 2)) & 3) {
        case 0:
          reader.ReadItem();
          break;
        case 1:
          reader.ReadNumber();
          break;
        default: {
          // A line never holds a line end or anything after an end-of-file
          // mark.
          const std::string line = reader.ReadLine();
          if (line.find_first_of("\n\x1a") != std::string::npos) abort();
          break;
        }
      }
    }
  } catch (const qx::RunError& error) {
    if (error.number() != qx::ErrorNo::kInputPastEnd) abort();
  }
  // The quick way through plain items reads what the item reader reads.
  {
    qx::TextReader items = qx::TextReader::FromBytes(file);
    qx::TextReader quick = qx::TextReader::FromBytes(file);
    for (int i = 0; i < 256 && !items.AtEnd(); ++i) {
      const std::string item = items.ReadItem();
      const std::string_view plain = quick.ReadPlainItem();
      if (plain.empty() ? quick.ReadItem() != item : plain != item) abort();
      if (quick.AtEnd() != items.AtEnd()) abort();
    }
  }
  for (qx::ConfigReader mode :
       {qx::ConfigReader::kQuorax, qx::ConfigReader::kQxboard,
        qx::ConfigReader::kQxstart}) {
    try {
      qx::TextReader reader = qx::TextReader::FromBytes(file);
      qx::ReadConfig(reader, mode);
    } catch (const qx::RunError& error) {
      if (error.number() != qx::ErrorNo::kInputPastEnd) abort();
    }
  }
  try {
    qx::TextReader reader = qx::TextReader::FromBytes(file);
    qx::ReadSettings(reader);
  } catch (const qx::RunError& error) {
    if (error.number() != qx::ErrorNo::kInputPastEnd) abort();
  }
  return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Decoding a received mail from arbitrary bytes: the MIME structure, the
// transfer encodings and charsets, format=flowed, the text copy, the game
// summary and the mbox split never crash and always give valid lines.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "post/mail/mail_decode.h"
#include "post/mail/text_copy.h"
#include "post/sources/mbox_source.h"
#include "post/store/store_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view raw(reinterpret_cast<const char*>(data), size);
  const qx::post::DecodedMail mail = qx::post::DecodeMail(raw);
  for (const std::string& line : qx::post::TextCopyLines(mail)) {
    // A line of the copy never holds a line end of its own.
    if (line.find('\n') != std::string::npos) std::abort();
  }
  qx::post::SummariseGame(mail.body_lines);
  qx::post::DescribeMail(raw);
  qx::post::SplitMbox(
      raw, [](std::string_view message) { qx::post::DecodeMail(message); });
  return 0;
}

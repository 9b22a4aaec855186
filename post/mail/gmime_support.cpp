// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/mail/gmime_support.h"

#include <mutex>

namespace qx::post {

// Starts GMime and turns raw bytes into a parsed message. Parsing goes through StreamOver, which
// runs this start-up before it creates its first GMime object.
void EnsureGMime() {
  static std::once_flag once;
  std::call_once(once, [] { g_mime_init(); });
}

GPtr<GMimeStream> StreamOver(std::string_view bytes) {
  EnsureGMime();
  // The stream must not own (or free) the caller's bytes.
  GMimeStream* stream =
      g_mime_stream_mem_new_with_byte_array(g_byte_array_new());
  g_mime_stream_mem_set_owner(GMIME_STREAM_MEM(stream), TRUE);
  g_mime_stream_write(stream, bytes.data(), bytes.size());
  // Writing left the position at the end; without the reset a parser would find nothing to read.
  g_mime_stream_reset(stream);
  return GPtr<GMimeStream>(stream);
}

GPtr<GMimeMessage> ParseMessage(std::string_view raw) {
  GPtr<GMimeStream> stream = StreamOver(raw);
  GPtr<GMimeParser> parser(g_mime_parser_new_with_stream(stream.get()));
  return GPtr<GMimeMessage>(
      g_mime_parser_construct_message(parser.get(), nullptr));
}

}  // namespace qx::post

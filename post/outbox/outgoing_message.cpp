// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/outbox/outgoing_message.h"

#include "post/mail/charset.h"
#include "post/mail/gmime_support.h"

namespace qx::post {
namespace {

// References name the first mail of the thread and the latest ones, as
// mail programs trim a long thread.
constexpr size_t kMaxReferences = 10;
// Hex digits of the content hash in a Message-ID (128 bits).
constexpr size_t kIdDigits = 32;

std::string Bracketed(const std::string& id) { return "<" + id + ">"; }

// The parent's own references come first and its id last, so the list runs from the start of the
// thread to the mail being answered.
std::string ReferencesOf(const ThreadParent& parent) {
  std::vector<std::string> ids = parent.references;
  ids.push_back(parent.message_id);
  if (ids.size() > kMaxReferences) {
    // Keeps the first id and the last nine. With 15 ids, indexes 1 to 5 are erased (15 - 9 = 6 is
    // the end of the range), which leaves 10.
    ids.erase(ids.begin() + 1,
              ids.end() - static_cast<long>(kMaxReferences - 1));
  }
  std::string text;
  for (const std::string& id : ids)
    text += (text.empty() ? "" : " ") + Bracketed(id);
  return text;
}

// Serialises into memory with the line ends asked for. The bytes belong to the stream and are
// copied before it is released; the options are this function's own to free.
std::string Written(GMimeObject* object, LineEnds line_ends) {
  GPtr<GMimeStream> stream(g_mime_stream_mem_new());
  GMimeFormatOptions* options = g_mime_format_options_new();
  g_mime_format_options_set_newline_format(
      options, line_ends == LineEnds::kCrLf ? GMIME_NEWLINE_FORMAT_DOS
                                            : GMIME_NEWLINE_FORMAT_UNIX);
  g_mime_object_write_to_stream(object, options, stream.get());
  g_mime_format_options_free(options);
  GByteArray* bytes =
      g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(stream.get()));
  return std::string(reinterpret_cast<const char*>(bytes->data), bytes->len);
}

}  // namespace

std::string MessageIdOf(std::string_view bytes, std::string_view from_address) {
  gchar* hash = g_compute_checksum_for_data(
      G_CHECKSUM_SHA256, reinterpret_cast<const guchar*>(bytes.data()),
      bytes.size());
  // SHA-256 gives 64 hex digits, of which the first 32 are kept. The string is copied before
  // g_free releases GLib's buffer.
  std::string id = std::string(hash).substr(0, kIdDigits);
  g_free(hash);
  const size_t at = from_address.rfind('@');
  std::string domain = at != std::string_view::npos
                           ? std::string(from_address.substr(at + 1))
                           : "";
  // An empty domain passes this test too, so a sender without "@" and one with an unusable domain
  // end in the same fallback below.
  const bool plain =
      domain.find_first_not_of(
          "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-") ==
      std::string::npos;
  if (!plain) domain.clear();
  return "qx." + id + "@" + (domain.empty() ? "qxpost.invalid" : domain);
}

std::string Cp437TextToUtf8(std::string_view cp437) {
  return ToUtf8(cp437, "IBM437");
}

std::string BuildOutgoingMessage(const MessageFile& file,
                                 const OutgoingHeaders& headers,
                                 LineEnds line_ends) {
  // GMime has to be initialised before the first of its objects is made.
  EnsureGMime();
  GPtr<GMimeMessage> message(g_mime_message_new(TRUE));
  // A second view of the same message, not a reference of its own: it is valid only as long as
  // `message` is.
  GMimeObject* object = GMIME_OBJECT(message.get());
  g_mime_message_add_mailbox(message.get(), GMIME_ADDRESS_TYPE_FROM,
                             headers.from.name.c_str(),
                             headers.from.address.c_str());
  const std::string to = Cp437TextToUtf8(file.recipient);
  g_mime_message_add_mailbox(message.get(), GMIME_ADDRESS_TYPE_TO, nullptr,
                             to.c_str());
  g_mime_message_set_subject(message.get(),
                             Cp437TextToUtf8(file.subject).c_str(), "UTF-8");
  // Local time rather than UTC, so the Date header carries the machine's own zone offset. The
  // message keeps its own reference, and the one made here is given up at once.
  GDateTime* date = g_date_time_new_from_unix_local(headers.date_s);
  g_mime_message_set_date(message.get(), date);
  g_date_time_unref(date);
  g_mime_message_set_message_id(message.get(), headers.message_id.c_str());
  // A parent without an id is treated like no parent, since it would otherwise yield an empty "<>"
  // in both headers.
  if (headers.parent != nullptr && !headers.parent->message_id.empty()) {
    g_mime_object_set_header(object, "In-Reply-To",
                             Bracketed(headers.parent->message_id).c_str(),
                             nullptr);
    g_mime_object_set_header(object, "References",
                             ReferencesOf(*headers.parent).c_str(), nullptr);
  }

  // Every line gets a plain LF, the last one too; the newline format of the finished mail is
  // chosen in Written.
  std::string text;
  for (const std::string& line : file.text)
    text += Cp437TextToUtf8(line) + "\n";
  // The UTF-8 bytes as they are (g_mime_text_part_set_text would pick a
  // smaller charset of its own).
  GPtr<GMimeTextPart> part(g_mime_text_part_new_with_subtype("plain"));
  GPtr<GMimeStream> content = StreamOver(text);
  // DEFAULT says that the stream holds content not yet encoded. The encoding for sending is set on
  // the part below, and GMime applies it when the part is written.
  GPtr<GMimeDataWrapper> wrapper(g_mime_data_wrapper_new_with_stream(
      content.get(), GMIME_CONTENT_ENCODING_DEFAULT));
  g_mime_part_set_content(GMIME_PART(part.get()), wrapper.get());
  g_mime_text_part_set_charset(part.get(), "UTF-8");
  // Bytes outside ASCII go out as escapes, so "ä", in UTF-8 the bytes C3 A4, becomes "=C3=A4".
  g_mime_part_set_content_encoding(GMIME_PART(part.get()),
                                   GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE);
  g_mime_message_set_mime_part(message.get(), GMIME_OBJECT(part.get()));
  // Serialised while `text` and all the GMime objects are still in scope; the caller gets an
  // independent string.
  return Written(object, line_ends);
}

}  // namespace qx::post

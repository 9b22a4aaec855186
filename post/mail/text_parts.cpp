// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/mail/text_parts.h"

#include <string_view>

#include "common/text_lines.h"
#include "post/mail/charset.h"
#include "post/mail/flowed.h"
#include "post/mail/game_mail.h"
#include "post/mail/gmime_support.h"

namespace qx::post {
namespace {

// Deeper nesting than this is no mail a person sent.
constexpr int kMaxDepth = 32;

// Writing the content through its data wrapper into a memory stream undoes the transfer encoding.
// The byte array belongs to the stream, so it is copied before `stream` is released; the explicit
// length keeps NUL bytes in the text.
std::string DecodedContent(GMimePart* part) {
  GMimeDataWrapper* content = g_mime_part_get_content(part);
  if (content == nullptr) return {};
  GPtr<GMimeStream> stream(g_mime_stream_mem_new());
  g_mime_data_wrapper_write_to_stream(content, stream.get());
  GByteArray* bytes =
      g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(stream.get()));
  return std::string(reinterpret_cast<const char*>(bytes->data), bytes->len);
}

// An absent parameter and an empty one look the same to the callers: both come back as "".
std::string Parameter(GMimeObject* object, const char* name) {
  const char* value = g_mime_object_get_content_type_parameter(object, name);
  return value != nullptr ? value : "";
}

bool EqualsNoCase(const std::string& a, const char* b) {
  return g_ascii_strcasecmp(a.c_str(), b) == 0;
}

// The length check comes first so that the pointer never starts before the name: "a.TXT" against
// ".txt" compares from index 1, while "txt" is refused outright.
bool EndsWithNoCase(const std::string& name, const char* suffix) {
  const size_t length = std::char_traits<char>::length(suffix);
  return name.size() >= length &&
         g_ascii_strcasecmp(name.c_str() + name.size() - length, suffix) == 0;
}

// The part's text as UTF-8. An attachment without a charset that QUORAX
// wrote (a ".msd" file, or any bytes that are not UTF-8 in an
// application/octet-stream) is already code page 437.
std::vector<std::string> PartLines(GMimePart* part, bool plain) {
  GMimeObject* object = GMIME_OBJECT(part);
  const std::string bytes = DecodedContent(part);
  std::string charset = Parameter(object, "charset");
  const char* file_name = g_mime_part_get_filename(part);
  const bool msd_file =
      file_name != nullptr && EndsWithNoCase(file_name, ".msd");
  const bool utf8 =
      g_utf8_validate(bytes.data(), static_cast<gssize>(bytes.size()), nullptr);
  // A declared charset wins even for a ".msd" file. Without one, these bytes are split as they
  // are, with no conversion and no unflowing; a text/plain part without a charset still takes the
  // path through ToUtf8, whether or not its bytes are valid UTF-8.
  if (charset.empty() && (msd_file || (!plain && !utf8)))
    return SplitTextLines(bytes);

  std::vector<std::string> lines = SplitTextLines(ToUtf8(bytes, charset));
  // Unflowing runs on the UTF-8 lines, before the conversion below, and a missing "delsp" counts
  // as no.
  if (EqualsNoCase(Parameter(object, "format"), "flowed")) {
    lines = Unflow(lines, EqualsNoCase(Parameter(object, "delsp"), "yes")
                              ? DelSp::kYes
                              : DelSp::kNo);
  }
  for (std::string& line : lines) line = Utf8ToCp437(line);
  return lines;
}

// Attachments worth a look for a game block: other text types, untyped
// bytes, and files named like text or message files.
bool MayHoldText(GMimePart* part, GMimeContentType* type) {
  // `type` must not be null here. Collect keeps to that, since it treats a part without a type as
  // plain and then never asks.
  if (g_mime_content_type_is_type(type, "text", "*") ||
      g_mime_content_type_is_type(type, "application", "octet-stream")) {
    return true;
  }
  const char* file_name = g_mime_part_get_filename(part);
  return file_name != nullptr && (EndsWithNoCase(file_name, ".txt") ||
                                  EndsWithNoCase(file_name, ".msd"));
}

// Walks the MIME tree depth first, so the parts are appended in mail order. The top part has depth
// 0 and each multipart or attached message adds one; an object at depth 33 is dropped silently
// with everything below it.
void Collect(GMimeObject* object, int depth, std::vector<TextPart>& parts) {
  if (object == nullptr || depth > kMaxDepth) return;
  if (GMIME_IS_MESSAGE_PART(object)) {
    GMimeMessage* inner =
        g_mime_message_part_get_message(GMIME_MESSAGE_PART(object));
    if (inner != nullptr)
      Collect(g_mime_message_get_mime_part(inner), depth + 1, parts);
    return;
  }
  if (GMIME_IS_MULTIPART(object)) {
    GMimeMultipart* multipart = GMIME_MULTIPART(object);
    const int count = g_mime_multipart_get_count(multipart);
    for (int i = 0; i < count; ++i) {
      Collect(g_mime_multipart_get_part(multipart, i), depth + 1, parts);
    }
    return;
  }
  if (!GMIME_IS_PART(object)) return;
  GMimeContentType* type = g_mime_object_get_content_type(object);
  // A part without a content type counts as text/plain, the MIME default.
  const bool plain =
      type == nullptr || g_mime_content_type_is_type(type, "text", "plain");
  const bool html =
      type != nullptr && g_mime_content_type_is_type(type, "text", "html");
  // HTML has to be refused by itself, because MayHoldText accepts every text subtype and would let
  // it in.
  if (html || (!plain && !MayHoldText(GMIME_PART(object), type))) return;
  TextPart part;
  part.plain = plain;
  part.attachment = g_mime_part_is_attachment(GMIME_PART(object));
  part.lines = PartLines(GMIME_PART(object), plain);
  // Other attachments count only when they carry something for QUORAX.
  if (!plain && ClassifyLines(part.lines) == MailKind::kPlain) return;
  parts.push_back(std::move(part));
}

}  // namespace

// A null message gives an empty list, as does a mail without a usable part.
std::vector<TextPart> TextPartsOf(GMimeMessage* message) {
  std::vector<TextPart> parts;
  if (message != nullptr)
    Collect(g_mime_message_get_mime_part(message), 0, parts);
  return parts;
}

}  // namespace qx::post

// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/sources/mbox_source.h"

#include "platform/host_file.h"
#include "post/mail/gmime_support.h"
#include "post/sources/game_candidate.h"
#include "post/store/mail_source_ref.h"
#include "post/store/store_entry.h"

namespace qx::post {

// Recognises an mbox file and hands out its mails one by one. Fetch reads the whole file into
// memory and SplitMbox runs GMime's parser over it, but the parsed messages only serve to find
// where each mail begins and ends. What the taker gets is cut from the original bytes. When
// reading in place, a mail that MayHoldGame turns down goes out as its header with a source text
// instead.
bool MboxSource::IsMbox(const std::string& host_path) {
  return ReadHostFile(host_path, 5) == "From ";
}

void SplitMbox(std::string_view mbox,
               const std::function<void(std::string_view raw)>& take) {
  GPtr<GMimeStream> stream = StreamOver(mbox);
  GPtr<GMimeParser> parser(g_mime_parser_new_with_stream(stream.get()));
  g_mime_parser_set_format(parser.get(), GMIME_FORMAT_MBOX);
  while (!g_mime_parser_eos(parser.get())) {
    GPtr<GMimeMessage> message(
        g_mime_parser_construct_message(parser.get(), nullptr));
    if (!message) break;
    const gint64 begin = g_mime_parser_get_headers_begin(parser.get());
    const gint64 end = g_mime_parser_tell(parser.get());
    if (begin < 0 || end <= begin || static_cast<size_t>(end) > mbox.size())
      continue;
    std::string_view raw = mbox.substr(static_cast<size_t>(begin),
                                       static_cast<size_t>(end - begin));
    // Drops only the separating blank line: "text\n\n" becomes "text\n", so the mail keeps its own
    // last line end.
    if (raw.size() >= 2 && raw.substr(raw.size() - 2) == "\n\n")
      raw.remove_suffix(1);
    take(raw);
  }
}

void MboxSource::Fetch(const MailTaker& take) {
  const std::string mbox = ReadHostFile(path_);
  SplitMbox(mbox, [&](std::string_view raw) {
    if (!in_place_ || MayHoldGame(raw)) {
      take({raw, raw.size(), {}});
      return;
    }
    MailSourceRef ref;
    ref.kind = MailSourceRef::Kind::kMbox;
    ref.path = path_;
    // `raw` is a view into `mbox`, so the distance between their pointers is the mail's offset in
    // the file.
    ref.offset = static_cast<uint64_t>(raw.data() - mbox.data());
    ref.length = raw.size();
    take({MailHeader(raw), raw.size(), SourceText(ref)});
  });
}

}  // namespace qx::post

// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/mail/charset.h"

#include <glib.h>
#include <gmime/gmime.h>
#include <locale.h>

#include <algorithm>
#include <cerrno>
#include <optional>

#include "post/mail/gmime_support.h"

namespace qx::post {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

std::string MakeValidUtf8(std::string_view text) {
  if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) {
    return std::string(text);
  }
  gchar* valid =
      g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
  std::string result(valid);
  g_free(valid);
  return result;
}

enum class Input { kBytes, kUtf8 };

// Runs an open converter over the whole input. An input character it cannot
// take gives `bad_input` and is skipped (one byte, or one UTF-8 character).
std::string ConvertAll(GIConv converter, std::string_view input,
                       std::string_view bad_input, Input kind) {
  std::string output;
  std::string buffer(4096, '\0');
  gchar* in = const_cast<gchar*>(input.data());
  gsize in_left = input.size();
  for (;;) {
    gchar* out = buffer.data();
    gsize out_left = buffer.size();
    gsize done = g_iconv(converter, in_left > 0 ? &in : nullptr, &in_left, &out,
                         &out_left);
    output.append(buffer.data(), buffer.size() - out_left);
    if (done != static_cast<gsize>(-1)) {
      if (in_left == 0) break;
      continue;
    }
    if (errno == E2BIG) continue;
    // EILSEQ or a sequence cut off at the end.
    output += bad_input;
    size_t length =
        kind == Input::kUtf8 ? g_utf8_skip[static_cast<guchar>(*in)] : 1;
    size_t skip = std::min<size_t>(in_left, length);
    in += skip;
    in_left -= skip;
    if (in_left == 0) break;
  }
  // Shift sequences of stateful charsets.
  gchar* out = buffer.data();
  gsize out_left = buffer.size();
  g_iconv(converter, nullptr, nullptr, &out, &out_left);
  output.append(buffer.data(), buffer.size() - out_left);
  return output;
}

std::optional<std::string> FromCharset(std::string_view bytes,
                                       const char* iconv_name) {
  GIConv converter = g_iconv_open("UTF-8", iconv_name);
  if (converter == reinterpret_cast<GIConv>(-1)) return std::nullopt;
  std::string utf8 = ConvertAll(converter, bytes, kReplacement, Input::kBytes);
  g_iconv_close(converter);
  return utf8;
}

std::string Guessed(std::string_view bytes) {
  if (g_utf8_validate(bytes.data(), static_cast<gssize>(bytes.size()),
                      nullptr)) {
    return std::string(bytes);
  }
  return FromCharset(bytes, "WINDOWS-1252").value_or(MakeValidUtf8(bytes));
}

// Transliteration follows the C.UTF-8 locale, whatever locale the program
// runs in, so the same mail always gives the same text.
locale_t TransliterationLocale() {
  static locale_t locale =
      newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  return locale;
}

}  // namespace

std::string ToUtf8(std::string_view bytes, std::string_view charset) {
  EnsureGMime();
  std::string name(charset);
  if (name.empty()) return Guessed(bytes);
  const char* canon = g_mime_charset_canon_name(name.c_str());
  std::string canonical = canon != nullptr ? canon : name;
  std::transform(canonical.begin(), canonical.end(), canonical.begin(),
                 [](gchar c) { return g_ascii_tolower(c); });
  if (canonical == "us-ascii" || canonical == "ascii") return Guessed(bytes);
  if (canonical == "utf-8" || canonical == "utf8") return MakeValidUtf8(bytes);
  if (canonical == "iso-8859-1" || canonical == "latin1") {
    return FromCharset(bytes, "WINDOWS-1252").value_or(Guessed(bytes));
  }
  const char* iconv_name = g_mime_charset_iconv_name(name.c_str());
  std::optional<std::string> utf8 =
      FromCharset(bytes, iconv_name != nullptr ? iconv_name : name.c_str());
  return utf8 ? MakeValidUtf8(*utf8) : Guessed(bytes);
}

std::string Utf8ToCp437(std::string_view utf8) {
  // ASCII is the same in code page 437: nearly every line of a mail, and
  // not worth a converter.
  if (std::all_of(utf8.begin(), utf8.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return std::string(utf8);
  const std::string valid = MakeValidUtf8(utf8);
  locale_t locale = TransliterationLocale();
  locale_t previous = locale != static_cast<locale_t>(0)
                          ? uselocale(locale)
                          : static_cast<locale_t>(0);
  // Opened once for the program: iconv_open loads its tables every time.
  // Transliteration reads the locale at conversion, not at opening.
  static GIConv converter = g_iconv_open("CP437//TRANSLIT", "UTF-8");
  std::string cp437;
  if (converter != reinterpret_cast<GIConv>(-1)) {
    g_iconv(converter, nullptr, nullptr, nullptr, nullptr);  // initial state
    cp437 = ConvertAll(converter, valid, "?", Input::kUtf8);
  } else {
    cp437 = valid;
  }
  if (previous != static_cast<locale_t>(0)) uselocale(previous);
  return cp437;
}

}  // namespace qx::post

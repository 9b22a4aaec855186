// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/host_charset.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <array>
#include <cerrno>
#include <memory>

#include "platform/cp437.h"

namespace qx {
namespace {

// ASCII for the codes 128 to 255: the German letters as a German writes
// them without umlauts, the others by their look.
// clang-format off
constexpr const char* kAsciiHigh[128] = {
    "C", "ue", "e", "a", "ae", "a", "a", "c",  // 128
    "e", "e", "e", "i", "i", "i", "Ae", "A",  // 136
    "E", "ae", "AE", "o", "oe", "o", "u", "u",  // 144
    "y", "Oe", "Ue", "c", "L", "Y", "Pt", "f",  // 152
    "a", "i", "o", "u", "n", "N", "a", "o",  // 160
    "?", "-", "-", "1/2", "1/4", "!", "<<", ">>",  // 168
    "#", "#", "#", "|", "+", "+", "+", "+",  // 176
    "+", "+", "|", "+", "+", "+", "+", "+",  // 184
    "+", "+", "+", "+", "-", "+", "+", "+",  // 192
    "+", "+", "+", "+", "+", "=", "+", "+",  // 200
    "+", "+", "+", "+", "+", "+", "+", "+",  // 208
    "+", "+", "+", "#", "#", "#", "#", "#",  // 216
    "a", "ss", "G", "pi", "S", "s", "u", "t",  // 224
    "F", "Th", "O", "d", "oo", "f", "e", "n",  // 232
    "=", "+/-", ">=", "<=", "(", ")", "/", "~",  // 240
    "o", ".", ".", "v", "n", "2", "#", " ",  // 248
};
// clang-format on

// ASCII for a code that iconv could not put into the charset.
std::string AsciiOf(unsigned char code) {
  if (code >= 128) return kAsciiHigh[code - 128];
  switch (code) {
    case 0:
      return " ";
    case 7:
      return "*";
    case 16:
    case 26:
      return ">";
    case 17:
    case 27:
      return "<";
    case 24:
    case 30:
      return "^";
    case 25:
    case 31:
      return "v";
    default:
      break;
  }
  return code >= 32 && code < 127 ? std::string(1, static_cast<char>(code))
                                  : "?";
}

bool IsUtf8(const std::string& charset) {
  return charset == "UTF-8" || charset == "utf-8" || charset == "utf8" ||
         charset == "UTF8";
}

constexpr size_t kFailed = static_cast<size_t>(-1);

class Converter {
 public:
  Converter(const std::string& to, const std::string& from)
      : handle_(::iconv_open(to.c_str(), from.c_str())) {}
  ~Converter() {
    if (Open()) ::iconv_close(handle_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool Open() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

  // The whole of one character, or false when the charset lacks it.
  bool ConvertOne(std::string_view input, std::string& output) const {
    ::iconv(handle_, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(input.data());
    size_t in_left = input.size();
    char buffer[16];
    char* out = buffer;
    size_t out_left = sizeof buffer;
    if (::iconv(handle_, &in, &in_left, &out, &out_left) == kFailed ||
        ::iconv(handle_, nullptr, nullptr, &out, &out_left) == kFailed) {
      return false;
    }
    output.assign(buffer, static_cast<size_t>(out - buffer));
    return true;
  }

  // All of `input`; a byte that starts no character becomes `bad`.
  std::string ConvertAll(std::string_view input, char bad) const {
    ::iconv(handle_, nullptr, nullptr, nullptr, nullptr);
    std::string output;
    char* in = const_cast<char*>(input.data());
    size_t in_left = input.size();
    char buffer[256];
    while (in_left > 0) {
      char* out = buffer;
      size_t out_left = sizeof buffer;
      const size_t done = ::iconv(handle_, &in, &in_left, &out, &out_left);
      output.append(buffer, static_cast<size_t>(out - buffer));
      if (done == kFailed && errno != E2BIG) {
        output += bad;  // EILSEQ, or EINVAL: cut short at the end
        ++in;
        --in_left;
      }
    }
    return output;
  }

 private:
  iconv_t handle_;
};

// Each of the 256 codes in one charset: built once, then a lookup per
// character.
struct CodeTable {
  std::string charset;
  std::array<std::string, 256> text;
};

std::unique_ptr<CodeTable> BuildTable(const std::string& charset) {
  auto table = std::make_unique<CodeTable>();
  table->charset = charset;
  const Converter converter(charset, "UTF-8");
  for (int code = 0; code < 256; ++code) {
    const std::string utf8 =
        Cp437ToUtf8(std::string(1, static_cast<char>(code)));
    std::string& text = table->text[static_cast<size_t>(code)];
    if (!converter.Open() || !converter.ConvertOne(utf8, text))
      text = AsciiOf(static_cast<unsigned char>(code));
  }
  return table;
}

}  // namespace

const std::string& LocaleCharset() {
  static const std::string charset = [] {
    // The user's locale only for as long as it takes to read its name: the
    // program's own stays as it was. (newlocale would not change it at all,
    // but in a statically linked companion it does not read the user's.)
    const std::string before = ::setlocale(LC_CTYPE, nullptr);
    std::string name = "ANSI_X3.4-1968";
    if (::setlocale(LC_CTYPE, "") != nullptr) name = ::nl_langinfo(CODESET);
    ::setlocale(LC_CTYPE, before.c_str());
    return name;
  }();
  return charset;
}

std::string Cp437ToCharset(std::string_view cp437, const std::string& charset) {
  if (IsUtf8(charset)) return Cp437ToUtf8(cp437);
  thread_local std::unique_ptr<CodeTable> table;
  if (!table || table->charset != charset) table = BuildTable(charset);
  std::string out;
  out.reserve(cp437.size());
  for (unsigned char ch : cp437) {
    if (ch == '\n' || ch == '\r' || ch == '\t') {
      out += static_cast<char>(ch);
    } else {
      out += table->text[ch];
    }
  }
  return out;
}

std::string CharsetToUtf8(std::string_view text, const std::string& charset) {
  if (IsUtf8(charset)) return std::string(text);
  const Converter converter("UTF-8", charset);
  if (converter.Open()) return converter.ConvertAll(text, '?');
  std::string out(text);
  for (char& ch : out) {
    if (static_cast<unsigned char>(ch) >= 128) ch = '?';
  }
  return out;
}

std::string CharsetToCp437(std::string_view text, const std::string& charset) {
  return Utf8ToCp437(CharsetToUtf8(text, charset));
}

}  // namespace qx

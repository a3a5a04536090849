// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/text.h"

#include <cctype>
#include <memory>
#include <ostream>
#include <streambuf>
#include <vector>

namespace common {

namespace {

char lower_char(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }
char upper_char(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

}  // namespace

std::string lower(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = lower_char(c);
  return r;
}

std::string upper(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = upper_char(c);
  return r;
}

std::string trim(std::string_view s) {
  std::size_t b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return "";
  std::size_t e = s.find_last_not_of(' ');
  return std::string(s.substr(b, e - b + 1));
}

std::string_view trim_line(std::string_view s) {
  while (!s.empty() && (is_blank(s.front()) || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (is_blank(s.back()) || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

bool ends_with_no_case(std::string_view text, std::string_view tail) {
  if (text.size() < tail.size()) return false;
  const std::string_view end = text.substr(text.size() - tail.size());
  for (std::size_t i = 0; i < tail.size(); ++i)
    if (lower_char(end[i]) != lower_char(tail[i])) return false;
  return true;
}

std::string escape_controls(std::string_view s) {
  static const char hex[] = "0123456789abcdef";
  std::string r;
  r.reserve(s.size());
  for (const char c : s) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x20 && b != 0x7f) {
      r += c;
    } else if (c == '\n') {
      r += "\\n";
    } else if (c == '\t') {
      r += "\\t";
    } else if (c == '\r') {
      r += "\\r";
    } else {
      r += "\\x";
      r += hex[b >> 4];
      r += hex[b & 0xf];
    }
  }
  return r;
}

}  // namespace common

namespace common {

namespace {

// The code point of the well-formed UTF-8 sequence at `i`, and its length; 0 length
// when the bytes there are not one.
std::size_t utf8_sequence(std::string_view s, std::size_t i, char32_t& cp) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
  const unsigned char c = byte(0);
  if (c < 0x80) {
    cp = c;
    return 1;
  }
  std::size_t len;
  char32_t lowest;
  if (c >= 0xC2 && c <= 0xDF) {
    len = 2;
    lowest = 0x80;
    cp = c & 0x1F;
  } else if (c >= 0xE0 && c <= 0xEF) {
    len = 3;
    lowest = 0x800;
    cp = c & 0x0F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    len = 4;
    lowest = 0x10000;
    cp = c & 0x07;
  } else {
    return 0;  // a continuation byte, C0/C1 (always overlong) or F5..FF
  }
  if (s.size() - i < len) return 0;
  for (std::size_t k = 1; k < len; ++k) {
    if ((byte(k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (byte(k) & 0x3F);
  }
  if (cp < lowest || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

void append_utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Windows-1252's 0x80..0x9F; 0xA0..0xFF are Latin-1's.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The Windows-1252 byte of a code point, or -1 when it has none.
int cp1252_byte(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  for (int k = 0; k < 32; ++k)
    if (kCp1252High[k] == cp) return 0x80 + k;
  return -1;
}

}  // namespace

bool is_utf8(std::string_view text) {
  char32_t cp = 0;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t len = utf8_sequence(text, i, cp);
    if (len == 0) return false;
    i += len;
  }
  return true;
}

char32_t cp1252_code_point(unsigned char byte) {
  return (byte >= 0x80 && byte < 0xA0) ? kCp1252High[byte - 0x80] : byte;
}

std::string to_utf8(std::string_view text) {
  if (is_utf8(text)) return std::string(text);
  std::string out;
  out.reserve(text.size() * 2);
  for (char c : text) append_utf8(out, cp1252_code_point(static_cast<unsigned char>(c)));
  return out;
}

std::string from_utf8(std::string_view utf8) {
  if (!is_utf8(utf8)) return std::string(utf8);
  std::string bytes;
  bytes.reserve(utf8.size());
  bool high = false;
  char32_t cp = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    i += utf8_sequence(utf8, i, cp);
    const int b = cp1252_byte(cp);
    if (b < 0) return std::string(utf8);
    high = high || b >= 0x80;
    bytes.push_back(static_cast<char>(b));
  }
  // Bytes that would read back as other UTF-8 text ("Ã©" as "é") stay UTF-8.
  if (high && is_utf8(bytes)) return std::string(utf8);
  return bytes;
}

std::string terminal_text(std::string_view text) {
  const std::string utf8 = to_utf8(text);
  std::string out;
  out.reserve(utf8.size());
  char32_t cp = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t len = utf8_sequence(utf8, i, cp);
    const bool control = (cp < 0x20 && cp != '\n' && cp != '\t') || (cp >= 0x7F && cp <= 0x9F);
    if (!control) {
      out.append(utf8, i, len);
    } else {
      const char* named = cp == '\a'   ? "\\a"
                          : cp == '\b' ? "\\b"
                          : cp == '\r' ? "\\r"
                          : cp == '\f' ? "\\f"
                          : cp == '\v' ? "\\v"
                                       : nullptr;
      if (named != nullptr) {
        out += named;
      } else {
        static const char kHex[] = "0123456789abcdef";
        out += "\\x";
        out.push_back(kHex[(cp >> 4) & 0xF]);
        out.push_back(kHex[cp & 0xF]);
      }
    }
    i += len;
  }
  return out;
}

namespace {

// The stream buffer show_controls_escaped puts in front of a stream's own: whole lines
// through terminal_text to the buffer it replaced.
class TerminalTextBuf : public std::streambuf {
 public:
  explicit TerminalTextBuf(std::streambuf* to) : to_(to) {}
  std::streambuf* original() const { return to_; }
  // The end of the program: the last line, whether or not it ended.
  void pass_on_all() {
    pass_on(pending_.size());
    to_->pubsync();
  }

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    pending_.push_back(traits_type::to_char_type(c));
    if (c == '\n') pass_on(pending_.size());
    return c;
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    pending_.append(s, static_cast<std::size_t>(n));
    const std::size_t end = pending_.rfind('\n');
    if (end != std::string::npos) pass_on(end + 1);
    return n;
  }
  // A flush (after every write to an unbuffered stream) passes on the whole lines; the
  // rest of a line waits for its end, so a character is never split in two.
  int sync() override {
    const std::size_t end = pending_.rfind('\n');
    if (end != std::string::npos) pass_on(end + 1);
    return to_->pubsync();
  }

 private:
  void pass_on(std::size_t size) {
    if (size == 0) return;
    const std::string shown = terminal_text(std::string_view(pending_).substr(0, size));
    to_->sputn(shown.data(), static_cast<std::streamsize>(shown.size()));
    pending_.erase(0, size);
  }

  std::streambuf* to_;
  std::string pending_;
};

}  // namespace

void show_controls_escaped(std::ostream& stream) {
  // Until the end of the program, when the stream gets its own buffer back (after the
  // last line held is written) before the standard streams' last flush.
  struct Installed {
    explicit Installed(std::ostream& s) : stream(&s), buf(s.rdbuf()) { s.rdbuf(&buf); }
    Installed(const Installed&) = delete;
    Installed& operator=(const Installed&) = delete;
    std::ostream* stream;
    TerminalTextBuf buf;
    ~Installed() {
      buf.pass_on_all();
      stream->rdbuf(buf.original());
    }
  };
  static std::vector<std::unique_ptr<Installed>> installed;
  for (const auto& i : installed)
    if (i->stream == &stream) return;
  installed.push_back(std::make_unique<Installed>(stream));
}

}  // namespace common

// SPDX-License-Identifier: GPL-3.0-or-later
// A strict reader of the JSON the command-line tools print, for tests that read it back
// as a program would rather than search it for bits of text: a raw control character in
// a string, an unknown escape, a missing comma or anything after the value is an error.
// (The bytes of a string are not checked as UTF-8.)
#pragma once

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace test_support {

// Parses JSON text by recursive descent into a tree of Json values that a test can then walk. The
// entry function at the end builds a Reader, whose value function looks at one character and hands
// over to the function for that kind; arrays and objects call value again for what they hold.
// These functions share one position in the text, which moves forward only, and one error message.
// A false return passes straight up through the callers, and the half-built tree is then dropped.
struct Json {
  // The kind tells which of the fields below has meaning; the rest keep their defaults.
  enum class Kind { null, boolean, number, string, array, object };
  Kind kind = Kind::null;
  bool boolean = false;
  double number = 0.0;
  std::string text;
  std::vector<Json> items;
  std::vector<std::pair<std::string, Json>> members;  // in the order written

  bool is_null() const { return kind == Kind::null; }
  // Not limited to objects: the other kinds have no members, so the answer for them is false.
  bool has(const std::string& key) const {
    for (const auto& m : members)
      if (m.first == key) return true;
    return false;
  }
  // The member `key` (the first of that name), or a null value when there is none.
  const Json& operator[](const std::string& key) const {
    for (const auto& m : members)
      if (m.first == key) return m.second;
    return none();
  }
  // An index past the end gives the null value, as does any index into a value that is not an
  // array.
  const Json& operator[](std::size_t i) const { return i < items.size() ? items[i] : none(); }
  // Zero for strings, numbers, booleans and null, since their member list is empty; the length of
  // a string is not counted.
  std::size_t size() const { return kind == Kind::array ? items.size() : members.size(); }

 private:
  // One shared null that lasts as long as the program, so returning a reference to it is sound and
  // a chain of lookups through missing members ends in null.
  static const Json& none() {
    static const Json n;
    return n;
  }
};

namespace json_detail {

class Reader {
 public:
  explicit Reader(const std::string& s) : s_(s) {}

  std::optional<Json> document(std::string* error) {
    Json v;
    blanks();
    if (value(v, 0)) {
      blanks();
      // A value may parse well and still leave text behind: "01" reads as the number 0 and stops
      // at the 1, which is refused here.
      if (at_ == s_.size()) return v;
      fail("text after the value");
    }
    // The position is where reading stopped, which for a bad character inside a string is one past
    // it, because string() steps over each byte before judging it.
    if (error) *error = error_ + " at byte " + std::to_string(at_);
    return std::nullopt;
  }

 private:
  // Keeps the first message, so an outer function may call this again without hiding the more
  // exact cause. Returns false so that callers can fail in one statement.
  bool fail(const char* why) {
    if (error_.empty()) error_ = why;
    return false;
  }
  void blanks() {
    while (at_ < s_.size() &&
           (s_[at_] == ' ' || s_[at_] == '\t' || s_[at_] == '\n' || s_[at_] == '\r'))
      ++at_;
  }
  bool word(const char* w) {
    const std::string ws(w);
    if (s_.compare(at_, ws.size(), ws) != 0) return fail("an unknown word");
    at_ += ws.size();
    return true;
  }
  bool value(Json& v, int depth) {
    // The outermost value has depth 0, so 65 arrays may be nested, but a value inside the 65th is
    // refused. This bounds the recursion and so the use of the stack.
    if (depth > 64) return fail("nested too deep");
    if (at_ >= s_.size()) return fail("a value is missing");
    const char c = s_[at_];
    if (c == '{') return object(v, depth);
    if (c == '[') return array(v, depth);
    if (c == '"') {
      v.kind = Json::Kind::string;
      return string(v.text);
    }
    if (c == 't' || c == 'f') {
      v.kind = Json::Kind::boolean;
      v.boolean = c == 't';
      return word(c == 't' ? "true" : "false");
    }
    if (c == 'n') {
      v.kind = Json::Kind::null;
      return word("null");
    }
    // Whatever starts no other kind ends up here, so a stray character is reported as "not a
    // value".
    return number(v);
  }
  bool digits() {
    const std::size_t from = at_;
    while (at_ < s_.size() && s_[at_] >= '0' && s_[at_] <= '9') ++at_;
    return at_ > from;
  }
  bool number(Json& v) {
    const std::size_t from = at_;
    if (at_ < s_.size() && s_[at_] == '-') ++at_;
    // A leading zero stands alone; digits after it are left unread for the caller to refuse.
    if (at_ < s_.size() && s_[at_] == '0') {
      ++at_;
    } else if (!digits()) {
      return fail("not a value");
    }
    if (at_ < s_.size() && s_[at_] == '.') {
      ++at_;
      if (!digits()) return fail("a number without digits after its point");
    }
    if (at_ < s_.size() && (s_[at_] == 'e' || s_[at_] == 'E')) {
      ++at_;
      if (at_ < s_.size() && (s_[at_] == '+' || s_[at_] == '-')) ++at_;
      if (!digits()) return fail("a number without digits in its exponent");
    }
    v.kind = Json::Kind::number;
    // The slice has already passed the checks above, so the looser forms strtod takes, such as
    // hexadecimal or "inf", never reach it.
    v.number = std::strtod(s_.substr(from, at_ - from).c_str(), nullptr);
    return true;
  }
  bool hex4(unsigned& u) {
    // This check covers all four reads in the loop below, which has no bounds test of its own.
    if (at_ + 4 > s_.size()) return fail("a cut \\u escape");
    u = 0;
    for (int k = 0; k < 4; ++k) {
      const char h = s_[at_++];
      u <<= 4;
      if (h >= '0' && h <= '9')
        u |= static_cast<unsigned>(h - '0');
      else if (h >= 'a' && h <= 'f')
        u |= static_cast<unsigned>(h - 'a' + 10);
      else if (h >= 'A' && h <= 'F')
        u |= static_cast<unsigned>(h - 'A' + 10);
      else
        return fail("a \\u escape that is not hexadecimal");
    }
    return true;
  }
  // Writes a code point as one to four bytes: U+00E9 becomes C3 A9. Surrogates must be joined or
  // refused beforehand, as nothing here checks for them.
  static void utf8(unsigned u, std::string& out) {
    if (u < 0x80) {
      out += static_cast<char>(u);
    } else if (u < 0x800) {
      out += static_cast<char>(0xC0 | (u >> 6));
      out += static_cast<char>(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
      out += static_cast<char>(0xE0 | (u >> 12));
      out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (u >> 18));
      out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (u & 0x3F));
    }
  }
  bool string(std::string& out) {
    ++at_;  // the opening quote
    for (;;) {
      if (at_ >= s_.size()) return fail("a string without its closing quote");
      // Unsigned, because where char is signed a byte of 0x80 or more would be negative and be
      // refused below as a control character.
      const unsigned char c = static_cast<unsigned char>(s_[at_++]);
      if (c == '"') return true;
      if (c < 0x20) return fail("a raw control character in a string");
      if (c != '\\') {
        out += static_cast<char>(c);
        continue;
      }
      if (at_ >= s_.size()) return fail("a cut escape");
      const char e = s_[at_++];
      switch (e) {
        case '"':
        case '\\':
        case '/':
          out += e;
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          unsigned u = 0;
          if (!hex4(u)) return false;
          if (u >= 0xD800 && u < 0xDC00) {
            unsigned low = 0;
            if (s_.compare(at_, 2, "\\u") != 0) return fail("a lone high surrogate");
            at_ += 2;
            if (!hex4(low) || low < 0xDC00 || low > 0xDFFF) return fail("a lone high surrogate");
            // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
            u = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
          } else if (u >= 0xDC00 && u < 0xE000) {
            return fail("a lone low surrogate");
          }
          utf8(u, out);
          break;
        }
        default:
          return fail("an unknown escape");
      }
    }
  }
  bool array(Json& v, int depth) {
    v.kind = Json::Kind::array;
    ++at_;
    blanks();
    if (at_ < s_.size() && s_[at_] == ']') {
      ++at_;
      return true;
    }
    for (;;) {
      Json item;
      blanks();
      // After a comma a value must follow, so "[1,]" fails here on the bracket.
      if (!value(item, depth + 1)) return false;
      v.items.push_back(std::move(item));
      blanks();
      if (at_ < s_.size() && s_[at_] == ',') {
        ++at_;
        continue;
      }
      if (at_ < s_.size() && s_[at_] == ']') {
        ++at_;
        return true;
      }
      return fail("an array without a comma or its closing bracket");
    }
  }
  bool object(Json& v, int depth) {
    v.kind = Json::Kind::object;
    ++at_;
    blanks();
    if (at_ < s_.size() && s_[at_] == '}') {
      ++at_;
      return true;
    }
    for (;;) {
      blanks();
      if (at_ >= s_.size() || s_[at_] != '"') return fail("a member without a quoted name");
      std::string key;
      if (!string(key)) return false;
      blanks();
      if (at_ >= s_.size() || s_[at_] != ':') return fail("a member without a colon");
      ++at_;
      blanks();
      Json member;
      if (!value(member, depth + 1)) return false;
      // A repeated name is stored again, not merged; lookup by name finds the first, while size()
      // counts both.
      v.members.emplace_back(std::move(key), std::move(member));
      blanks();
      if (at_ < s_.size() && s_[at_] == ',') {
        ++at_;
        continue;
      }
      if (at_ < s_.size() && s_[at_] == '}') {
        ++at_;
        return true;
      }
      return fail("an object without a comma or its closing brace");
    }
  }

  // A reference, not a copy: the text must outlive the reader.
  const std::string& s_;
  // Never passes the end of the text, which the compare calls rely on, as they throw for a start
  // beyond it.
  std::size_t at_ = 0;
  std::string error_;
};

}  // namespace json_detail

// `text` read as one JSON value; nothing, with `error` saying why and where, when it is
// not JSON.
inline std::optional<Json> parse_json(const std::string& text, std::string* error = nullptr) {
  return json_detail::Reader(text).document(error);
}

}  // namespace test_support

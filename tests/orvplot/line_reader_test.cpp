// SPDX-License-Identifier: GPL-3.0-or-later
#include "orvplot/line_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvplot {
namespace {

// Feeds short texts to a LineSplitter in pieces of several sizes and checks that the lines, the
// unfinished rest and the too-long flag do not depend on where the pieces were cut. A helper
// collects what the splitter hands to its callback and reads the rest and the flag once feeding
// has ended; a table then runs each text at each size.
struct Cut {
  std::vector<std::string> lines;
  std::string rest;
  bool too_long = false;
};

// `text` fed in pieces of `piece` bytes (every line end may fall between two pieces).
Cut cut(const std::string& text, std::size_t piece, LineSplitter::Ends ends,
        std::size_t max_line = 16) {
  LineSplitter s(max_line, ends);
  Cut c;
  for (std::size_t i = 0; i < text.size(); i += piece)
    if (!s.feed(std::string_view(text).substr(i, piece), [&](std::string_view l) {
          c.lines.emplace_back(l);
          // Returning false ends the reading: feed() then returns false and the loop stops, so in
          // "x\nstop\ny\n" the "y" is never collected, even when it came in the same piece.
          return l != "stop";
        }))
      break;
  c.rest = s.rest();
  c.too_long = s.too_long();
  return c;
}

TEST(LineSplitter, CutsTheSameWhateverThePieces) {
  using E = LineSplitter::Ends;
  struct Case {
    const char* what;
    std::string text;
    E ends;
    std::vector<std::string> lines;
    std::string rest;
    bool too_long;
  };
  const Case cases[] = {
      {"LF only keeps the CR", "a\r\nb\nc", E::kLf, {"a\r", "b"}, "c", false},
      {"a CR alone ends no line at LF", "a\rb\n", E::kLf, {"a\rb"}, "", false},
      {"CR LF is one line end", "a\r\nb\r\n", E::kAny, {"a", "b"}, "", false},
      {"a CR alone ends a line", "a\rb\rc", E::kAny, {"a", "b"}, "c", false},
      {"empty lines are lines", "\n\r\n\r", E::kAny, {"", "", ""}, "", false},
      {"the reader stops at its line", "x\nstop\ny\n", E::kLf, {"x", "stop"}, "", false},
      {"16 bytes fit", std::string(16, 'x') + "\n", E::kLf, {std::string(16, 'x')}, "", false},
      {"17 bytes with an end", "ok\n" + std::string(17, 'x') + "\n", E::kLf, {"ok"}, "", true},
      {"17 bytes without an end", std::string(17, 'x'), E::kAny, {}, "", true},
  };
  for (const Case& c : cases) {
    // Pieces of 1 put the CR and LF of a pair in separate calls, while 1000 passes each text
    // whole.
    for (std::size_t piece : {1, 2, 3, 1000}) {
      SCOPED_TRACE(std::string(c.what) + ", pieces of " + std::to_string(piece));
      const Cut got = cut(c.text, piece, c.ends);
      EXPECT_EQ(got.lines, c.lines);
      EXPECT_EQ(got.too_long, c.too_long);
      // After an overlong line the rest is not compared, so that column means nothing in those
      // rows.
      if (!c.too_long) {
        EXPECT_EQ(got.rest, c.rest);
      }
    }
  }
}

}  // namespace
}  // namespace orvplot

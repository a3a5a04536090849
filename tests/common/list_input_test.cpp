// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/list_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace common {
namespace {

// Steps ListInputReader through short texts and checks what its item, number and line reads
// return. The reads share one position in the text, so the order of calls in each test is part of
// what is checked. all_items drains a reader until next_item gives nullopt, which lets the table
// test compare complete lists.
std::vector<std::string> all_items(const std::string& text) {
  ListInputReader r(text);
  std::vector<std::string> items;
  while (auto item = r.next_item()) items.push_back(*item);
  return items;
}

using Items = std::vector<std::string>;

// Blank lines add no items, but a comma pair does: "1,,2" gives an empty middle item, while
// "a,\r\nb" gives just two items.
TEST(ListInput, ItemsEndAtCommasAndLineEnds) {
  const struct {
    const char* text;
    Items expected;
  } cases[] = {
      {"a,b,c", {"a", "b", "c"}},
      {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {"   a,   b  ,c  \r\n", {"a", "b", "c"}},
      {"\"x, y\",z", {"x, y", "z"}},
      {"\"  padded  \"", {"  padded  "}},
      {"\"q\"  ,r", {"q", "r"}},
      {"1,,2", {"1", "", "2"}},
      {"a,\r\nb", {"a", "b"}},
      {"a\r\n\r\n\r\nb\r\n", {"a", "b"}},
      {"", {}},
      {"  \r\n  ", {}},
      {"\"unterminated", {"unterminated"}},
      {"a\x1a"
       "garbage",
       {"a"}},
      {"EST  C6-5\r\nAPC  G40-10W\r\n", {"EST  C6-5", "APC  G40-10W"}},
  };
  for (const auto& c : cases) EXPECT_EQ(all_items(c.text), c.expected) << '"' << c.text << '"';
}

TEST(ListInput, NumbersAndLineNumbers) {
  ListInputReader r("1.5, -2\r\n3e2,x\r\n");
  EXPECT_EQ(r.line(), 1);
  EXPECT_EQ(r.next_number(), 1.5);
  EXPECT_EQ(r.next_number(), -2);
  // The line end after -2 counts as passed, so line() is 2 before anything there is read.
  EXPECT_EQ(r.line(), 2);
  EXPECT_EQ(r.next_number(), 300);
  // Text that is not a number reads as 0; nullopt marks the end of the input.
  EXPECT_EQ(r.next_number(), 0);
  EXPECT_TRUE(r.at_end());
  EXPECT_EQ(r.next_number(), std::nullopt);
}

TEST(ListInput, AtEndIgnoresTrailingBlankLines) {
  ListInputReader r("a\r\n\r\n  \r\n");
  EXPECT_FALSE(r.at_end());
  EXPECT_EQ(r.next_item(), "a");
  EXPECT_TRUE(r.at_end());
  EXPECT_EQ(r.next_item(), std::nullopt);
}

TEST(ListInput, LineInputTakesWholeLines) {
  ListInputReader r("first, with comma\r\n\r\nthird\nlast");
  EXPECT_EQ(r.next_line(), "first, with comma");
  EXPECT_EQ(r.next_line(), "");
  EXPECT_EQ(r.next_line(), "third");
  EXPECT_EQ(r.line(), 4);
  EXPECT_EQ(r.next_line(), "last");
  EXPECT_EQ(r.next_line(), std::nullopt);
}

TEST(ListInput, MixesItemsAndLines) {
  ListInputReader r("3\r\nheader text, kept\r\n4,5\r\n");
  EXPECT_EQ(r.next_number(), 3);
  // next_number has to take the line end after 3 with it, or this would return an empty line.
  EXPECT_EQ(r.next_line(), "header text, kept");
  EXPECT_EQ(r.next_item(), "4");
  EXPECT_EQ(r.next_item(), "5");
  EXPECT_EQ(r.next_item(), std::nullopt);
}

}  // namespace
}  // namespace common

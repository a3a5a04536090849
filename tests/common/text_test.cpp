// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/text.h"

#include <gtest/gtest.h>

namespace common {
namespace {

TEST(Text, CaseOfLettersOnly) {
  EXPECT_EQ(lower("AeroTech G40-10W"), "aerotech g40-10w");
  EXPECT_EQ(upper("mymotors.mot"), "MYMOTORS.MOT");
  EXPECT_EQ(upper(""), "");
  // Bytes of 8-bit or UTF-8 text that are no ASCII letter stay as they are.
  EXPECT_EQ(upper("\xC3\xA9t\xE9"), "\xC3\xA9T\xE9");
}

TEST(Text, TrimTakesBlanksOnly) {
  EXPECT_EQ(trim("  C6-5  "), "C6-5");
  EXPECT_EQ(trim("    "), "");
  EXPECT_EQ(trim("\tC6 5\t"), "\tC6 5\t");
}

TEST(Text, EndingsWhateverTheirCase) {
  const struct {
    const char *text, *tail;
    bool ends;
  } cases[] = {
      {"MASTER.MOT", ".mot", true},   {"MyMotors.Mot", ".MOT", true}, {".mot", ".mot", true},
      {"MASTER.MO", ".mot", false},   {"mot", ".mot", false},         {"orvplot.exe", ".EXE", true},
      {"MASTER.MOTX", ".mot", false},
  };
  for (const auto& c : cases) EXPECT_EQ(ends_with_no_case(c.text, c.tail), c.ends) << c.text;
}

TEST(Text, ControlCharactersEscapedForOneLine) {
  const struct {
    std::string text, shown;
  } cases[] = {
      {"a\nb.eng", "a\\nb.eng"},
      {"tab\there\r", "tab\\there\\r"},
      {"\x1b]0;title\x07\x1b[2J", "\\x1b]0;title\\x07\\x1b[2J"},
      {std::string("nul\0del\x7f", 8), "nul\\x00del\\x7f"},
      // Letters of any encoding, blanks and backslashes stay.
      {"caf\xE9 \xC3\xA9 C:\\x", "caf\xE9 \xC3\xA9 C:\\x"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(escape_controls(c.text), c.shown) << c.shown;
}

}  // namespace
}  // namespace common

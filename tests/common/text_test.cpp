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

// The one reading of 8-bit text: well-formed UTF-8 as it is, any other text wholly as
// Windows-1252, whatever the bytes; and back from what a window holds.
TEST(Text, EightBitTextReadsByOneRule) {
  const struct {
    const char* label;
    std::string bytes;
    bool utf8;
    std::string read;  // as UTF-8
  } cases[] = {
      {"ASCII", "C6-5 Estes", true, "C6-5 Estes"},
      {"empty", "", true, ""},
      {"two-byte é", "caf\xC3\xA9", true, "caf\xC3\xA9"},
      {"three-byte €", "\xE2\x82\xAC", true, "\xE2\x82\xAC"},
      {"four-byte U+1F680", "\xF0\x9F\x9A\x80", true, "\xF0\x9F\x9A\x80"},
      {"highest code point U+10FFFF", "\xF4\x8F\xBF\xBF", true, "\xF4\x8F\xBF\xBF"},
      {"8-bit é", "caf\xE9", false, "caf\xC3\xA9"},
      {"0x80 is the euro sign", "\x80", false, "\xE2\x82\xAC"},
      {"0x96 an en dash",
       "1\x96"
       "2",
       false,
       "1\xE2\x80\x93"
       "2"},
      {"open byte 0x81", "\x81", false, "\xC2\x81"},
      {"overlong three bytes", "\xE0\x80\x80", false, "\xC3\xA0\xE2\x82\xAC\xE2\x82\xAC"},
      {"overlong two bytes", "\xC0\xAF", false, "\xC3\x80\xC2\xAF"},
      {"overlong four bytes", "\xF0\x80\x80\xAF", false,
       "\xC3\xB0\xE2\x82\xAC\xE2\x82\xAC\xC2\xAF"},
      {"surrogate", "\xED\xA0\x80", false, "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
      {"above U+10FFFF", "\xF4\x90\x80\x80", false, "\xC3\xB4\xC2\x90\xE2\x82\xAC\xE2\x82\xAC"},
      {"F5 lead byte", "\xF5\x80\x80\x80", false, "\xC3\xB5\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC"},
      {"cut sequence", "ab\xC3", false, "ab\xC3\x83"},
      {"lone continuation", "\xA9", false, "\xC2\xA9"},
      {"UTF-8 beside an 8-bit byte", "\xC3\xA9\xE9", false, "\xC3\x83\xC2\xA9\xC3\xA9"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(is_utf8(c.bytes), c.utf8) << c.label;
    EXPECT_EQ(to_utf8(c.bytes), c.read) << c.label;
    EXPECT_TRUE(is_utf8(to_utf8(c.bytes))) << c.label;
    // What a window shows and stores back reads the same again.
    EXPECT_EQ(to_utf8(from_utf8(to_utf8(c.bytes))), c.read) << c.label;
  }
}

TEST(Text, TypedTextIsStoredAsEightBitWhereItCanBe) {
  EXPECT_EQ(from_utf8("caf\xC3\xA9"), "caf\xE9");
  EXPECT_EQ(from_utf8("\xE2\x82\xAC"), "\x80");
  EXPECT_EQ(from_utf8("plain"), "plain");
  // A character Windows-1252 lacks keeps the whole text UTF-8.
  EXPECT_EQ(from_utf8("\xC3\xA9 \xCE\xA9"), "\xC3\xA9 \xCE\xA9");
  // "Ã©" as bytes would read back as "é": it stays UTF-8.
  EXPECT_EQ(from_utf8("\xC3\x83\xC2\xA9"), "\xC3\x83\xC2\xA9");
}

// Control characters from a file cannot reach a terminal: shown as escapes, line
// breaks and tabs kept, the text read as the windows read it.
TEST(Text, TerminalTextShowsControlsAsEscapes) {
  const struct {
    std::string text, shown;
  } cases[] = {
      {"plain line\n", "plain line\n"},
      {"a\tb", "a\tb"},
      {"\x1B]0;title\a\x1B[2J", "\\x1b]0;title\\a\\x1b[2J"},
      {"cr\rback", "cr\\rback"},
      {std::string("nul\0end", 7), "nul\\x00end"},
      {"del\x7F", "del\\x7f"},
      {"\xC2\x9B"
       "31m",
       "\\x9b31m"},  // U+009B, the one-character CSI
      {"\x9B"
       "31m",
       "\xE2\x80\xBA"
       "31m"},            // a lone 0x9B byte is Windows-1252's "›"
      {"\x81", "\\x81"},  // an open byte of the code page: a control
      {"caf\xE9", "caf\xC3\xA9"},
      {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},
  };
  for (const auto& c : cases) EXPECT_EQ(terminal_text(c.text), c.shown) << c.shown;
}

}  // namespace
}  // namespace common

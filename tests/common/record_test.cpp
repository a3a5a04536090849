// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/record.h"

#include <gtest/gtest.h>

#include <vector>

namespace common {
namespace {

TEST(Record, LittleEndianFields) {
  const std::vector<unsigned char> bytes = {
      0x34, 0x12,              // i16 0x1234
      0xFE, 0xFF,              // i16 -2
      0x78, 0x56, 0x34, 0x12,  // i32 0x12345678
      0x00, 0x00, 0xC0, 0x3F,  // f32 1.5
      0x00, 0x00, 0x20, 0xC1,  // f32 -10
  };
  RecordReader r(bytes);
  EXPECT_EQ(r.i16(), 0x1234);
  EXPECT_EQ(r.i16(), -2);
  EXPECT_EQ(r.i32(), 0x12345678);
  EXPECT_EQ(r.f32(), 1.5f);
  EXPECT_EQ(r.f32(), -10.0f);
  EXPECT_FALSE(r.overrun());
  // Reading advances the position by the width of the field, so 2 + 2 + 4 + 4 + 4 lands exactly on
  // the end, 16, without counting as an overrun.
  EXPECT_EQ(r.position(), bytes.size());
}

TEST(Record, WriterRoundTrip) {
  RecordWriter w;
  w.i16(-32768);
  w.i32(-123456789);
  w.f32(3.25f);
  w.text("Estes", 8);
  // The field width wins over the text: this one is cut to "TOO " and reads back trimmed as "TOO",
  // while "Estes" above is padded with three blanks to fill 8.
  w.text("TOO LONG NAME", 4);
  w.zeros(2);
  ASSERT_EQ(w.bytes().size(), 2u + 4 + 4 + 8 + 4 + 2);
  // -32768 is 0x8000, stored low byte first.
  EXPECT_EQ(w.bytes()[0], 0x00);
  EXPECT_EQ(w.bytes()[1], 0x80);
  RecordReader r(w.bytes());
  EXPECT_EQ(r.i16(), -32768);
  EXPECT_EQ(r.i32(), -123456789);
  EXPECT_EQ(r.f32(), 3.25f);
  EXPECT_EQ(r.raw_text(8), "Estes   ");
  EXPECT_EQ(r.text(4), "TOO");
  r.skip(2);
  EXPECT_FALSE(r.overrun());
}

TEST(Record, TextTrimsBlanksAndNuls) {
  // The NUL is added as a string of its own because a plain literal would end there. The blanks
  // after it must go too.
  const std::string stored = std::string("  C6-5", 6) + std::string(1, '\0') + "   ";
  std::vector<unsigned char> bytes(stored.begin(), stored.end());
  RecordReader r(bytes);
  EXPECT_EQ(r.text(bytes.size()), "C6-5");
  RecordReader blank(bytes.data(), 0);
  EXPECT_EQ(blank.text(4), "");
}

TEST(Record, ShortRecordReadsZerosAndReportsOverrun) {
  const std::vector<unsigned char> bytes = {0x01, 0x02, 0x03};
  RecordReader r(bytes);
  EXPECT_EQ(r.i16(), 0x0201);
  EXPECT_FALSE(r.overrun());
  // One byte of the four is left, and the missing ones count as zero.
  EXPECT_EQ(r.i32(), 0x03);
  EXPECT_TRUE(r.overrun());
  EXPECT_EQ(r.f32(), 0.0f);
  EXPECT_EQ(r.text(5), "");

  RecordReader s(bytes);
  s.skip(4);
  EXPECT_TRUE(s.overrun());
  RecordReader t(bytes);
  t.seek(100);
  // Seeking past the end is followed by a read here, which gives zero and sets the flag.
  EXPECT_EQ(t.i16(), 0);
  EXPECT_TRUE(t.overrun());
}

TEST(Record, Trim) {
  EXPECT_EQ(trim("  a b  "), "a b");
  EXPECT_EQ(trim("    "), "");
  EXPECT_EQ(trim(""), "");
  EXPECT_EQ(trim("x"), "x");
}

}  // namespace
}  // namespace common

// SPDX-License-Identifier: GPL-3.0-or-later
#include "zeniloft/core/motors/motor_record.h"

#include <gtest/gtest.h>

#include <cstring>

#include "common/record.h"

namespace zeniloft {
namespace {

// Pins the binary layout of a motor record: 617 bytes with fixed offsets, little-endian numbers
// and text padded with blanks. sample_record fills the fields with distinct values, which are
// checked first at their byte offsets and then after decoding. Cut buffers and overlong text show
// what happens at the edges. Existing motor files depend on these offsets, so a changed number
// here means a changed file format.
MotorRecord sample_record() {
  MotorRecord r;
  r.name = "G40-10W";
  for (int j = 0; j <= 20; ++j) {
    r.curve_time[static_cast<std::size_t>(j)] = 0.1f * static_cast<float>(j);
    r.curve_thrust[static_cast<std::size_t>(j)] = 40.0f - static_cast<float>(j);
  }
  r.total_weight = 0.123f;
  r.prop_weight = 0.0625f;
  r.unread_186 = {1, 2, 3, 4};
  r.mfg = "AeroTech";
  r.unread_205[0] = 'x';
  r.dia_mm = 29.0f;
  r.len_mm = 124.5f;
  r.delays = {4, 7, 10, 0, -1};
  r.comments = "White Lightning";
  // The last byte of its block, at 383 + 119 = 502, just before plugged at 503. A block that is
  // too short or shifted would lose it.
  r.unread_383[119] = 0x7F;
  r.plugged = "Plugged";
  r.unread_515[101] = 'z';
  return r;
}

// Copies the bytes because a float in the record may start at an unaligned offset, such as 10. The
// caller must leave four bytes after off.
float float_at(const std::vector<unsigned char>& b, std::size_t off) {
  float f;
  std::memcpy(&f, b.data() + off, 4);
  return f;
}

TEST(MotorRecord, EncodesEveryFieldAtItsOffset) {
  const auto b = encode_motor_record(sample_record());
  ASSERT_EQ(b.size(), kMotorRecordSize);
  EXPECT_EQ(std::string(b.begin(), b.begin() + 10), "G40-10W   ");
  EXPECT_FLOAT_EQ(float_at(b, 10 + 4 * 3), 0.3f);    // curve_time[3]
  // Each curve has 21 floats, 84 bytes: times start at 10, thrusts at 94 and total_weight at 178.
  EXPECT_FLOAT_EQ(float_at(b, 94 + 4 * 20), 20.0f);  // curve_thrust[20]
  EXPECT_FLOAT_EQ(float_at(b, 178), 0.123f);
  EXPECT_FLOAT_EQ(float_at(b, 182), 0.0625f);
  EXPECT_EQ(b[186], 1);
  EXPECT_EQ(std::string(b.begin() + 190, b.begin() + 205), "AeroTech       ");
  EXPECT_EQ(b[205], 'x');
  EXPECT_FLOAT_EQ(float_at(b, 285), 29.0f);
  EXPECT_FLOAT_EQ(float_at(b, 289), 124.5f);
  EXPECT_EQ(b[293], 4);
  EXPECT_EQ(b[295], 7);
  EXPECT_EQ(b[301], 0xFF);  // -1, little-endian
  EXPECT_EQ(b[302], 0xFF);
  EXPECT_EQ(std::string(b.begin() + 303, b.begin() + 318), "White Lightning");
  EXPECT_EQ(b[502], 0x7F);
  EXPECT_EQ(std::string(b.begin() + 503, b.begin() + 515), "Plugged     ");
  EXPECT_EQ(b[616], 'z');
}

TEST(MotorRecord, RoundTripKeepsEveryField) {
  const MotorRecord in = sample_record();
  const auto bytes = encode_motor_record(in);
  const MotorRecord out = decode_motor_record(bytes);
  // Text comes back padded to its field width, so it is trimmed before it is compared with the
  // unpadded input.
  EXPECT_EQ(common::trim(out.name), in.name);
  EXPECT_EQ(out.curve_time, in.curve_time);
  EXPECT_EQ(out.curve_thrust, in.curve_thrust);
  EXPECT_EQ(out.total_weight, in.total_weight);
  EXPECT_EQ(out.prop_weight, in.prop_weight);
  EXPECT_EQ(out.unread_186, in.unread_186);
  EXPECT_EQ(common::trim(out.mfg), in.mfg);
  EXPECT_EQ(out.unread_205, in.unread_205);
  EXPECT_EQ(out.dia_mm, in.dia_mm);
  EXPECT_EQ(out.len_mm, in.len_mm);
  EXPECT_EQ(out.delays, in.delays);
  EXPECT_EQ(common::trim(out.comments), in.comments);
  EXPECT_EQ(out.unread_383, in.unread_383);
  EXPECT_EQ(common::trim(out.plugged), in.plugged);
  EXPECT_EQ(out.unread_515, in.unread_515);
  // A decoded record keeps its padding and encodes to the very same bytes.
  EXPECT_EQ(out.name, "G40-10W   ");
  EXPECT_EQ(encode_motor_record(out), bytes);
}

TEST(MotorRecord, ShortBufferReadsZeroPastItsEnd) {
  auto bytes = encode_motor_record(sample_record());
  // dia_mm ends at byte 288 and stays whole, while len_mm, at 289 to 292, keeps only its first
  // byte.
  bytes.resize(290);  // cut inside len_mm
  const MotorRecord out = decode_motor_record(bytes);
  EXPECT_EQ(out.dia_mm, 29.0f);
  EXPECT_EQ(out.len_mm, 0.0f);
  EXPECT_EQ(out.delays[0], 0);
  // Missing text is filled with NUL bytes, not blanks, and trim leaves those in place.
  EXPECT_EQ(common::trim(out.plugged), std::string(12, '\0'));
}

TEST(MotorRecord, LongTextIsCutToItsField) {
  MotorRecord r;
  r.name = "ABCDEFGHIJKLMNOP";
  const auto b = encode_motor_record(r);
  // The size must stay the same, since an uncut name would push all later fields off their
  // offsets.
  ASSERT_EQ(b.size(), kMotorRecordSize);
  EXPECT_EQ(std::string(b.begin(), b.begin() + 10), "ABCDEFGHIJ");
}

}  // namespace
}  // namespace zeniloft

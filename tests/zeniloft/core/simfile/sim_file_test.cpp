// SPDX-License-Identifier: GPL-3.0-or-later
#include "zeniloft/core/simfile/sim_file.h"

#include <gtest/gtest.h>

#include <cstring>

namespace zeniloft {
namespace {

// Checks encode_sim_record and decode_sim_record, which turn a SimRecord into a fixed-size block
// of bytes and back. sample_record supplies a filled record and expect_same compares two records
// field by field. A round trip alone would miss a wrong offset shared by both directions, so
// further tests pin the byte positions on each side separately. The rest cover text that is too
// long and input shorter or longer than one record.
SimRecord sample_record() {
  SimRecord s;
  s.motor_file = {"MASTER", "MYMOTORS", "MASTER", ""};
  s.motor_name = {"C6", "B6-4", "A8", ""};
  s.recnum = {12, 3, -1, 0};
  s.num_motor = {1, 3, 1, 0};
  s.stage_dia = {24.8f, 18.0f, 13.5f, 0.0f};
  s.stage_weight = {50.0f, 20.5f, 7.25f, 0.0f};
  s.stage_cd = {0.75f, 0.6f, 0.5f, 0.0f};
  s.stage_delay = {0.0f, 0.5f, -0.25f, 0.0f};
  s.units = 2;
  s.resolution = 0.005f;
  s.lrod_length = 1.2f;
  s.stage_sep = 2;
  s.burn_mode = 3;
  s.check_mach = 0;
  s.check_dens = -1;
  s.base_drag = 0.85f;
  s.elevation = 457.2f;
  s.comments = "three stage test";
  // Each tail byte holds its own index, so a tail that is shifted or cut shows up in the
  // comparison.
  for (std::size_t i = 0; i < s.reserved.size(); ++i) s.reserved[i] = static_cast<unsigned char>(i);
  return s;
}

// Uses EXPECT rather than ASSERT, so one run reports every field that differs. Floats are compared
// exactly, because their four bytes are stored unconverted and nothing may be rounded.
void expect_same(const SimRecord& a, const SimRecord& b) {
  EXPECT_EQ(a.motor_file, b.motor_file);
  EXPECT_EQ(a.motor_name, b.motor_name);
  EXPECT_EQ(a.recnum, b.recnum);
  EXPECT_EQ(a.num_motor, b.num_motor);
  EXPECT_EQ(a.stage_dia, b.stage_dia);
  EXPECT_EQ(a.stage_weight, b.stage_weight);
  EXPECT_EQ(a.stage_cd, b.stage_cd);
  EXPECT_EQ(a.stage_delay, b.stage_delay);
  EXPECT_EQ(a.units, b.units);
  EXPECT_EQ(a.resolution, b.resolution);
  EXPECT_EQ(a.lrod_length, b.lrod_length);
  EXPECT_EQ(a.stage_sep, b.stage_sep);
  EXPECT_EQ(a.burn_mode, b.burn_mode);
  EXPECT_EQ(a.check_mach, b.check_mach);
  EXPECT_EQ(a.check_dens, b.check_dens);
  EXPECT_EQ(a.base_drag, b.base_drag);
  EXPECT_EQ(a.elevation, b.elevation);
  EXPECT_EQ(a.comments, b.comments);
  EXPECT_EQ(a.reserved, b.reserved);
}

TEST(SimFile, RoundTripKeepsEveryFieldAndTheTail) {
  const SimRecord s = sample_record();
  const auto bytes = encode_sim_record(s);
  ASSERT_EQ(bytes.size(), kSimFileRecordSize);
  expect_same(decode_sim_record(bytes), s);
}

// The numbers in the sample differ from their neighbours where it matters, and the -1 values show
// that negative numbers are stored in two's complement.
TEST(SimFile, FieldsSitAtTheirOffsets) {
  const auto bytes = encode_sim_record(sample_record());
  // File names take 80 bytes each, so the second starts at 80. Its eight letters end at 87, which
  // makes 88 the first padding byte.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[80]), 8), "MYMOTORS");
  EXPECT_EQ(bytes[87 + 1], ' ');  // blank padded
  // Motor names start at 320 and take ten bytes each: the second is at 330, four letters and six
  // blanks.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[330]), 10), "B6-4      ");
  EXPECT_EQ(bytes[360], 12);    // recnum[0], little-endian
  EXPECT_EQ(bytes[364], 0xFF);  // recnum[2] = -1
  EXPECT_EQ(bytes[370], 3);     // num_motor[1]
  EXPECT_EQ(bytes[440], 2);     // units
  float res;
  // Copied out rather than read through a float pointer, since offset 442 is not a multiple of
  // four.
  std::memcpy(&res, &bytes[442], 4);
  EXPECT_EQ(res, 0.005f);
  EXPECT_EQ(bytes[452], 3);     // burn_mode
  EXPECT_EQ(bytes[454], 0x00);  // check_mach off
  EXPECT_EQ(bytes[456], 0xFF);  // check_dens on (-1)
  float elev;
  std::memcpy(&elev, &bytes[462], 4);
  EXPECT_EQ(elev, 457.2f);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[466]), 16), "three stage test");
  EXPECT_EQ(bytes[546], 0);  // tail starts with the record's bytes
  // The tail starts at 546 and each byte holds its index, so byte 769 holds 769 - 546 = 223.
  EXPECT_EQ(bytes[769], static_cast<unsigned char>(223));
}

// Every field decoded from a record laid out by hand, each at its own offset with a
// value of its own, so a shifted field cannot pass.
TEST(SimFile, DecodesEveryFieldFromItsOffset) {
  // Starting from blanks gives the text fields their padding, so put_text writes only the letters.
  std::vector<unsigned char> b(kSimFileRecordSize, ' ');
  auto put_text = [&](std::size_t off, const std::string& t) {
    std::memcpy(&b[off], t.data(), t.size());
  };
  // Low byte first, in two bytes: 102 becomes 66 00 in hex and -1 becomes FF FF.
  auto put_i16 = [&](std::size_t off, int v) {
    b[off] = static_cast<unsigned char>(v & 0xFF);
    b[off + 1] = static_cast<unsigned char>((v >> 8) & 0xFF);
  };
  auto put_f32 = [&](std::size_t off, float v) { std::memcpy(&b[off], &v, 4); };
  // Each array has its own base value and each stage adds its index. For stage 2, recnum at 364 is
  // 102 and stage_cd at 416 is 23.0, so mixing up either the field or the stage gives a wrong
  // number.
  for (std::size_t k = 0; k < 4; ++k) {
    const int n = static_cast<int>(k);
    put_text(80 * k, "FILE" + std::to_string(n));
    put_text(320 + 10 * k, "M" + std::to_string(n));
    put_i16(360 + 2 * k, 100 + n);
    put_i16(368 + 2 * k, 200 + n);
    put_f32(376 + 4 * k, 1.0f + static_cast<float>(n));
    put_f32(392 + 4 * k, 11.0f + static_cast<float>(n));
    put_f32(408 + 4 * k, 21.0f + static_cast<float>(n));
    put_f32(424 + 4 * k, 31.0f + static_cast<float>(n));
  }
  put_i16(440, 1);
  put_f32(442, 0.02f);
  put_f32(446, 2.4f);
  put_i16(450, 2);
  put_i16(452, 3);
  put_i16(454, -1);
  put_i16(456, 0);
  put_f32(458, 0.8f);
  put_f32(462, 123.5f);
  put_text(466, "a comment");
  put_text(545, "!");  // the comment's last character
  b[546] = 0x42;
  b[769] = 0x43;

  const SimRecord s = decode_sim_record(b);
  for (std::size_t k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    const int n = static_cast<int>(k);
    EXPECT_EQ(s.motor_file[k], "FILE" + std::to_string(n));
    EXPECT_EQ(s.motor_name[k], "M" + std::to_string(n));
    EXPECT_EQ(s.recnum[k], 100 + n);
    EXPECT_EQ(s.num_motor[k], 200 + n);
    EXPECT_EQ(s.stage_dia[k], 1.0f + static_cast<float>(n));
    EXPECT_EQ(s.stage_weight[k], 11.0f + static_cast<float>(n));
    EXPECT_EQ(s.stage_cd[k], 21.0f + static_cast<float>(n));
    EXPECT_EQ(s.stage_delay[k], 31.0f + static_cast<float>(n));
  }
  EXPECT_EQ(s.units, 1);
  EXPECT_EQ(s.resolution, 0.02f);
  EXPECT_EQ(s.lrod_length, 2.4f);
  EXPECT_EQ(s.stage_sep, 2);
  EXPECT_EQ(s.burn_mode, 3);
  EXPECT_EQ(s.check_mach, -1);
  EXPECT_EQ(s.check_dens, 0);
  EXPECT_EQ(s.base_drag, 0.8f);
  EXPECT_EQ(s.elevation, 123.5f);
  // The comment fills 466 to 545, 80 characters: nine letters, 70 blanks and the mark. Blanks
  // inside the text must survive, while the trailing ones after the shorter names are dropped.
  EXPECT_EQ(s.comments, "a comment" + std::string(70, ' ') + "!");
  EXPECT_EQ(s.reserved.front(), 0x42);
  EXPECT_EQ(s.reserved.back(), 0x43);
  // Written back, the record is the same bytes.
  EXPECT_EQ(encode_sim_record(s), b);
}

// Text longer than its field must not spill into the next one or make the record grow: 16 letters
// keep their first ten, and 100 keep 80.
TEST(SimFile, TooLongTextIsCutToItsField) {
  SimRecord s;
  s.motor_name[0] = "ABCDEFGHIJKLMNOP";
  s.comments = std::string(100, 'x');
  const auto bytes = encode_sim_record(s);
  ASSERT_EQ(bytes.size(), kSimFileRecordSize);
  const SimRecord back = decode_sim_record(bytes);
  EXPECT_EQ(back.motor_name[0], "ABCDEFGHIJ");
  EXPECT_EQ(back.comments, std::string(80, 'x'));
}

TEST(SimFile, ShortFileReadsTheMissingBytesAsZero) {
  const auto full = encode_sim_record(sample_record());
  struct Case {
    const char* label;
    std::size_t size;
  };
  const Case cases[] = {{"empty", 0},
                        {"inside a name", 325},
                        {"before units", 440},
                        {"inside the elevation", 464},
                        {"before the tail", 546}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A copy of exactly `size` bytes, so a read past the end would be caught by tools.
    std::vector<unsigned char> part(full.begin(), full.begin() + static_cast<long>(c.size));
    const SimRecord s = decode_sim_record(part.data(), part.size());
    // These sizes end at or before offset 440, where units begins, so units and everything after
    // it must read as zero and the comment as empty.
    if (c.size <= 440) {
      EXPECT_EQ(s.units, 0);
      EXPECT_EQ(s.resolution, 0.0f);
      EXPECT_EQ(s.stage_sep, 0);
      EXPECT_EQ(s.comments, "");
    }
    if (c.size == 464) {
      EXPECT_EQ(s.base_drag, 0.85f);
      float expected;  // the two bytes present, the two missing ones zero
      // Elevation takes bytes 462 to 465. A size of 464 leaves only the first two, while
      // base_drag, ending at 461, is still complete.
      unsigned char b[4] = {full[462], full[463], 0, 0};
      std::memcpy(&expected, b, 4);
      EXPECT_EQ(s.elevation, expected);
    }
    if (c.size == 546) {
      EXPECT_EQ(s.comments, "three stage test");
    }
    // The tail begins at 546 and no case reaches past that, so all of it must be zero in each one.
    for (unsigned char byte : s.reserved) EXPECT_EQ(byte, 0);
  }
  // A null pointer is accepted when the size is zero, and gives empty names and zero numbers.
  const SimRecord empty = decode_sim_record(nullptr, 0);
  EXPECT_EQ(empty.motor_name[0], "");
  EXPECT_EQ(empty.burn_mode, 0);
}

TEST(SimFile, LongerFileReadsOnlyTheFirstRecord) {
  auto bytes = encode_sim_record(sample_record());
  // The added bytes are neither zero nor blank, so reading any of them into the tail or another
  // field would break the comparison.
  bytes.resize(2000, 'z');
  expect_same(decode_sim_record(bytes), sample_record());
}

}  // namespace
}  // namespace zeniloft

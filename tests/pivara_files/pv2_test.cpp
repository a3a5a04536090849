// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "common/errors.h"
#include "pivara/design_files.h"

namespace pivara {
namespace {

// Little-endian bytes built by hand, independent of the record helpers under test.
struct Bytes {
  // Each helper appends here and returns the object, so the order of the chained calls is the byte
  // layout.
  std::vector<unsigned char> b;
  // Going through the unsigned type keeps the two's complement bits: -4 becomes 0xFFFC and is
  // stored as FC FF.
  Bytes& i16(int16_t v) {
    uint16_t u = static_cast<uint16_t>(v);
    b.push_back(u & 0xFF);
    b.push_back(u >> 8);
    return *this;
  }
  // Takes the raw pattern, lowest byte first, so a NaN never has to pass through a float on its
  // way in: 0x3F800000 gives 00 00 80 3F.
  Bytes& bits(uint32_t u) {
    for (int i = 0; i < 4; ++i) b.push_back((u >> (8 * i)) & 0xFF);
    return *this;
  }
  // memcpy takes the float's representation, where a cast would convert its value: 1.5 must give
  // 0x3FC00000, not 1.
  Bytes& f32(float v) {
    uint32_t u;
    std::memcpy(&u, &v, 4);
    return bits(u);
  }
};

// A parabola nose, expanding conic, straight fins, boat tail and four fins; every
// dimension distinct so a field read from the wrong offset shows.
Bytes edge_case_bytes() {
  // Four integers take bytes 0 to 7 and ten reals 8 to 47; the fin count sits at 48 and seven more
  // reals run from 50 to 77, 78 bytes in all.
  Bytes b;
  b.i16(3).i16(1).i16(0).i16(1);
  b.f32(3.25f).f32(0.976f).f32(0.976f).f32(1.325f).f32(1.5f).f32(8.75f);  // nose, conic
  b.f32(1.325f).f32(0.95f).f32(0.75f).f32(17.25f);                        // tail
  b.i16(4);
  b.f32(15.5f).f32(1.325f).f32(2.5f).f32(1.25f).f32(2.0f).f32(1.125f).f32(18.0f);
  return b;
}

// The expected values are literals, so a pair of fields swapped alike in reader and writer still
// fails, which a round trip would miss.
void expect_edge_case(const DesignRecord& d) {
  EXPECT_EQ(d.nose_type, 3);
  EXPECT_EQ(d.conic_type, 1);
  EXPECT_EQ(d.fin_type, 0);
  EXPECT_EQ(d.boat_tail, 1);
  EXPECT_EQ(d.len_nose, 3.25f);
  EXPECT_EQ(d.dia_nose, 0.976f);
  EXPECT_EQ(d.top_conic, 0.976f);
  EXPECT_EQ(d.bot_conic, 1.325f);
  EXPECT_EQ(d.len_conic, 1.5f);
  EXPECT_EQ(d.dist_conic, 8.75f);
  EXPECT_EQ(d.top_tail, 1.325f);
  EXPECT_EQ(d.bot_tail, 0.95f);
  EXPECT_EQ(d.len_tail, 0.75f);
  EXPECT_EQ(d.dist_tail, 17.25f);
  EXPECT_EQ(d.num_fins, 4);
  EXPECT_EQ(d.dist_fins, 15.5f);
  EXPECT_EQ(d.dia_fins, 1.325f);
  EXPECT_EQ(d.root, 2.5f);
  EXPECT_EQ(d.tip, 1.25f);
  EXPECT_EQ(d.span, 2.0f);
  EXPECT_EQ(d.sweep, 1.125f);
  EXPECT_EQ(d.length, 18.0f);
}

void expect_defaults(const DesignRecord& d) {
  EXPECT_EQ(write_pv2(d), write_pv2(DesignRecord{})) << "record is not at its defaults";
}

TEST(Pv2, EdgeCaseRecordReadsEveryFieldAtItsOffset) {
  Bytes b = edge_case_bytes();
  ASSERT_EQ(b.b.size(), kPv2RecordSize);
  DesignReadResult r = read_pv2(b.b);
  ASSERT_TRUE(r.ok()) << r.error_number;
  expect_edge_case(r.record);
}

TEST(Pv2, WriterProducesTheSameBytes) {
  Bytes b = edge_case_bytes();
  DesignRecord d = read_pv2(b.b).record;
  // The expected bytes come from the hand-built layout, so the writer is not judged by its own
  // output.
  EXPECT_EQ(write_pv2(d), b.b);
  EXPECT_EQ(write_pv2(DesignRecord{}).size(), kPv2RecordSize);
}

TEST(Pv2, DefaultsWriteAsOgiveAndZeros) {
  std::vector<unsigned char> expected(kPv2RecordSize, 0);
  // The low byte comes first, so the integer 2 is 02 00 and only this byte differs from zero.
  expected[0] = 2;  // nose_type ogive
  EXPECT_EQ(write_pv2(DesignRecord{}), expected);
}

TEST(Pv2, AnyRecordRoundTripsByteForByte) {
  struct Case {
    const char* name;
    std::vector<unsigned char> bytes;
  };
  std::vector<Case> cases;
  cases.push_back({"edge case", edge_case_bytes().b});
  {
    std::vector<unsigned char> v(kPv2RecordSize);
    // Starts 11, 48, 85 and wraps at 256. As 37 is odd, no value repeats within the record, so a
    // moved byte shows.
    for (size_t i = 0; i < v.size(); ++i) v[i] = static_cast<unsigned char>(i * 37 + 11);
    cases.push_back({"pattern", v});
  }
  // Every integer reads as -1 and every real as a NaN, which is unequal even to itself; only a
  // comparison of bytes can pass.
  cases.push_back({"all ones", std::vector<unsigned char>(kPv2RecordSize, 0xFF)});
  {
    // Negative integers, a signalling NaN, infinities, a denormal, negative zero,
    // the largest real: a design saved back must be the file it came from.
    Bytes b;
    // The reader must accept type codes that name no known shape and keep them unchanged.
    b.i16(-1).i16(32767).i16(-32768).i16(7);
    b.bits(0x7F800001).bits(0xFF800000).bits(0x7F800000).bits(0x00000001).bits(0x80000000);
    b.bits(0x7F7FFFFF).bits(0xFFC00000).bits(0x3F800000).bits(0).bits(0xBF000000);
    b.i16(-4);
    // Seven NaNs that differ only in their lowest bits, so a changed payload or a swapped pair is
    // noticed.
    for (int i = 0; i < 7; ++i) b.bits(0x7FA00000u + i);
    cases.push_back({"extremes", b.b});
  }
  for (const Case& c : cases) {
    ASSERT_EQ(c.bytes.size(), kPv2RecordSize) << c.name;
    DesignReadResult r = read_pv2(c.bytes);
    ASSERT_TRUE(r.ok()) << c.name;
    EXPECT_EQ(write_pv2(r.record), c.bytes) << c.name;
  }
}

TEST(Pv2, ShortFileReportsInputPastEndAndAppliesNothing) {
  std::vector<unsigned char> full = edge_case_bytes().b;
  // The cuts fall at nothing, inside the first integer, after the four type codes, just before the
  // fin count, and one byte short of the end.
  for (size_t size : {size_t{0}, size_t{1}, size_t{8}, size_t{48}, kPv2RecordSize - 1}) {
    std::vector<unsigned char> shorter(full.begin(), full.begin() + static_cast<long>(size));
    DesignReadResult r = read_pv2(shorter);
    EXPECT_EQ(r.error_number, common::kInputPastEndOfFile) << size << " bytes";
    EXPECT_FALSE(r.ok());
    // From 8 bytes on, the input already holds nose type 3, yet the record must keep its default
    // of 2.
    expect_defaults(r.record);
  }
}

TEST(Pv2, LongerFileReadsItsFirstRecord) {
  for (size_t extra : {size_t{1}, kPv2RecordSize, size_t{4000}}) {
    std::vector<unsigned char> bytes = edge_case_bytes().b;
    // The nonzero filler would show up in the fields if offsets were counted from the end of the
    // data.
    bytes.resize(bytes.size() + extra, 0xEE);
    DesignReadResult r = read_pv2(bytes);
    ASSERT_TRUE(r.ok()) << extra;
    expect_edge_case(r.record);
  }
}

}  // namespace
}  // namespace pivara

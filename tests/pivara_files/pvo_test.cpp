// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/errors.h"
#include "pivara/design_files.h"

namespace pivara {
namespace {

// A .PVO text of the given flags followed by dimensions 1..18 (num_fins is the 11th
// dimension and so reads 11), comma separated on one line.
std::string pvo(const std::vector<std::string>& flags) {
  // Seven flags plus the eighteen dimensions give the 25 fields of a complete design. Each flag
  // carries its own comma and the last dimension ends in CRLF instead, so no empty field appears
  // between the two groups.
  std::string text;
  for (const std::string& f : flags) text += f + ",";
  for (int i = 1; i <= 18; ++i) text += std::to_string(i) + (i < 18 ? "," : "\r\n");
  return text;
}

// A nose flag of 0 sets nose_type to 0, and the cone, ogive and parabola flags then set 1, 2 or 3
// in that order, so a later one overwrites an earlier one. With cone and parabola both set the
// result goes 1, then 3.
TEST(Pvo, FlagsAreAppliedInFileOrder) {
  struct Case {
    const char* name;
    std::vector<std::string> flags;  // nose, conic, rounded, boat tail, cone, ogive, parabola
    int nose_type, conic_type, fin_type, boat_tail;
  };
  // The row of odd flags shows the starting state: a nose flag of 2 matches neither 0 nor 1, so
  // nose_type stays at 2. In the numeric row, 0.0 clears the nose, 1e0 and +1 count as 1, and
  // 10E-1 in the parabola place ends on 3.
  const Case cases[] = {
      {"all clear: no nose", {"0", "0", "0", "0", "0", "0", "0"}, 0, 0, 0, 0},
      {"nose without a shape keeps ogive", {"1", "0", "0", "0", "0", "0", "0"}, 2, 0, 0, 0},
      {"parabola with reducing conic", {"1", "1", "0", "0", "0", "0", "1"}, 3, 2, 0, 0},
      {"shape flag overrides no nose", {"0", "0", "0", "0", "1", "0", "0"}, 1, 0, 0, 0},
      {"last shape flag wins", {"1", "0", "0", "0", "1", "1", "0"}, 2, 0, 0, 0},
      {"cone and parabola: parabola", {"1", "0", "0", "0", "1", "0", "1"}, 3, 0, 0, 0},
      {"rounded fins and boat tail", {"1", "0", "1", "1", "0", "1", "0"}, 2, 0, 1, 1},
      {"flags neither 0 nor 1 change nothing", {"2", "-1", "0.5", "3", "2", "7", "-1"}, 2, 0, 0, 0},
      {"flags compared numerically", {"0.0", "1.0", "1e0", "+1", "0", "0", "10E-1"}, 3, 2, 1, 1},
      {"not a number reads as 0", {"x", "0", "0", "0", "0", "0", "0"}, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    DesignReadResult r = read_pvo(pvo(c.flags));
    // A failed read ends the whole test here, since the record would mean little; the field checks
    // below carry on after a mismatch and name the case.
    ASSERT_TRUE(r.ok()) << c.name << ": error " << r.error_number;
    EXPECT_EQ(r.record.nose_type, c.nose_type) << c.name;
    EXPECT_EQ(r.record.conic_type, c.conic_type) << c.name;
    EXPECT_EQ(r.record.fin_type, c.fin_type) << c.name;
    EXPECT_EQ(r.record.boat_tail, c.boat_tail) << c.name;
  }
}

// Each dimension has a different value, so two swapped fields cannot go unnoticed. The whole
// numbers 1 to 18 are exact in a float, which makes the equality check sound.
TEST(Pvo, DimensionsGoToTheirFieldsInOrder) {
  DesignReadResult r = read_pvo(pvo({"1", "0", "0", "0", "0", "1", "0"}));
  ASSERT_TRUE(r.ok());
  const DesignRecord& d = r.record;
  const float got[] = {
      d.len_nose, d.dia_nose, d.top_conic, d.bot_conic, d.len_conic,       d.dist_conic,
      d.top_tail, d.bot_tail, d.len_tail,  d.dist_tail, float(d.num_fins), d.dist_fins,
      d.dia_fins, d.root,     d.tip,       d.span,      d.sweep,           d.length};
  for (int i = 0; i < 18; ++i) EXPECT_EQ(got[i], float(i + 1)) << "dimension " << i + 1;
}

TEST(Pvo, NumbersTakeSignExponentAndFallBackToZero) {
  struct Case {
    const char* text;
    float value;
  };
  // The expected values are float literals compared exactly, so the reader has to end on the same
  // single precision value the compiler picks for 0.976f. Leading blanks, a bare point and a
  // trailing point are accepted.
  const Case cases[] = {
      {"2.75", 2.75f},   {"-1.5", -1.5f}, {"+0.976", 0.976f}, {"1.25E+1", 12.5f}, {"2.5e-1", 0.25f},
      {"-3E2", -300.0f}, {".5", 0.5f},    {"abc", 0.0f},      {"  4.5", 4.5f},    {"7.", 7.0f},
  };
  for (const Case& c : cases) {
    // The tested text is field 8, right after the seven flags. Nine zeros fill fields 9 to 17, the
    // 3 is the fin count in field 18, and seven zeros complete the 25.
    std::string text =
        "1,0,0,0,0,1,0," + std::string(c.text) + ",0,0,0,0,0,0,0,0,0,3,0,0,0,0,0,0,0";
    DesignReadResult r = read_pvo(text);
    ASSERT_TRUE(r.ok()) << c.text;
    EXPECT_EQ(r.record.len_nose, c.value) << c.text;
  }
}

TEST(Pvo, FinCountRoundsHalfToEven) {
  struct Case {
    const char* text;
    int fins;
  };
  // Exact halves go to the even neighbour: 2.5 gives 2 while 3.5 gives 4, and -1.5 gives -2.
  // Rounding halves upwards would fail on 2.5 and 4.5, and cutting off the fraction would fail on
  // 3.51.
  const Case cases[] = {{"3", 3},    {"2.5", 2},  {"3.5", 4},  {"4.5", 4},   {"5.5", 6},
                        {"3.49", 3}, {"3.51", 4}, {"-0.5", 0}, {"-1.5", -2}, {"6E0", 6}};
  for (const Case& c : cases) {
    std::string text =
        "1,0,0,0,0,1,0,0,0,0,0,0,0,0,0,0,0," + std::string(c.text) + ",0,0,0,0,0,0,0";
    DesignReadResult r = read_pvo(text);
    ASSERT_TRUE(r.ok()) << c.text;
    EXPECT_EQ(r.record.num_fins, c.fins) << c.text;
  }
}

TEST(Pvo, SeparatorsAreCommasOrLineEnds) {
  const char* texts[] = {
      "1\n0\n0\n0\n0\n1\n0\n2.75\n0.976\n0\n0\n0\n0\n0\n0\n0\n0\n3\n9\n0.976\n2.5\n1.25\n2\n1."
      "25\n12\n",
      "1,0,0,0,0,1,0\r\n2.75,0.976,0,0,0,0,0,0,0,0\r\n3,9,0.976,2.5,1.25,2,1.25,12",
      "  1,  0, 0,0,0,1,0,\n 2.75 , 0.976,0,0,0,0,0,0,0,0,3,9,0.976,2.5,1.25,2,1.25,12\n",
  };
  // All three texts hold the same 25 fields. In the last one a comma stands right before a line
  // end; were that read as an extra empty field, len_nose would become 0 instead of 2.75.
  for (const char* text : texts) {
    DesignReadResult r = read_pvo(text);
    ASSERT_TRUE(r.ok()) << text;
    EXPECT_EQ(r.record.nose_type, 2);
    EXPECT_EQ(r.record.len_nose, 2.75f) << text;
    EXPECT_EQ(r.record.dia_nose, 0.976f) << text;
    EXPECT_EQ(r.record.num_fins, 3) << text;
    EXPECT_EQ(r.record.dist_fins, 9.0f) << text;
    EXPECT_EQ(r.record.length, 12.0f) << text;
  }
}

TEST(Pvo, TextAfterTheLastFieldIsIgnored) {
  DesignReadResult r = read_pvo(pvo({"1", "0", "0", "0", "0", "1", "0"}) + "99,98\nnotes\n");
  ASSERT_TRUE(r.ok());
  // The eighteenth dimension is the last field, so neither the 99 that follows it nor the word
  // after that may reach the record.
  EXPECT_EQ(r.record.length, 18.0f);
}

TEST(Pvo, TooFewFieldsReportsInputPastEndKeepingWhatWasRead) {
  std::string all = pvo({"0", "1", "1", "1", "0", "0", "0"});
  // Cutting at the last comma removes the 18 and its line end. Sweep, the 17 in field 24, is then
  // the last value present, and length keeps 0.
  std::string fields24 = all.substr(0, all.rfind(',')) + "\n";  // drop the 25th field
  DesignReadResult r = read_pvo(fields24);
  EXPECT_EQ(r.error_number, common::kInputPastEndOfFile);
  EXPECT_EQ(r.record.nose_type, 0);
  EXPECT_EQ(r.record.conic_type, 2);
  EXPECT_EQ(r.record.len_nose, 1.0f);
  EXPECT_EQ(r.record.sweep, 17.0f);
  EXPECT_EQ(r.record.length, 0.0f);

  // Empty text and a lone line end count as too few fields as well, just like text that stops
  // within the flags or after the first dimension.
  for (const char* text : {"", "\n", "1,0,0", "1,0,0,0,0,1,0,2.75"}) {
    EXPECT_EQ(read_pvo(text).error_number, common::kInputPastEndOfFile) << "[" << text << "]";
  }
}

TEST(Pvo, NumberTooBigForItsFieldIsAnOverflow) {
  struct Case {
    const char* name;
    int field;  // 1-based
    const char* text;
  };
  // The fin count has to fit a signed 16-bit integer, so 32768 is one too many. 1E39 and -5E300
  // are valid doubles but lie beyond the float range of about 3.4E38.
  const Case cases[] = {
      {"fin count past 16 bits", 18, "32768"},
      {"fin count far negative", 18, "-40000"},
      {"dimension past single precision", 8, "1E39"},
      {"length past single precision", 25, "-5E300"},
  };
  for (const Case& c : cases) {
    std::string text;
    for (int i = 1; i <= kPvoFieldCount; ++i)
      text += (i == c.field ? c.text : "1") + std::string(",");
    EXPECT_EQ(read_pvo(text).error_number, common::kOverflow) << c.name;
  }
  // The largest fin count that fits must still be read, which pins the limit between 32767 and
  // 32768.
  std::string biggest = "1,0,0,0,0,1,0,0,0,0,0,0,0,0,0,0,0,32767,0,0,0,0,0,0,0";
  EXPECT_EQ(read_pvo(biggest).record.num_fins, 32767);
}

}  // namespace
}  // namespace pivara

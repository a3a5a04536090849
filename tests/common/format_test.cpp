// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace common {
namespace {

// Checks, from tables of inputs and expected results, how numbers become text and how text becomes
// numbers. Three families of output are covered: patterns of # and 0, a runtime form that keeps a
// sign column, and bare shortest forms. Text must match to the character, while ordinary parsed
// values are compared as nearly equal doubles. The tests share no state beyond the row types, so a
// new case is normally one more row.
struct PatternCase {
  double value;
  // A 0 forces a digit at its place and a # shows one only when needed, but the pattern's point
  // always stays: 2 with "##.##" gives "2.".
  const char* pattern;
  const char* expected;
};

TEST(FormatNumber, Patterns) {
  // Places before the point are a minimum, so 1234.567 keeps all four digits under "###.##". The
  // sign is decided after rounding: -0.004 becomes ".00", but -0.006 becomes "-.01".
  const PatternCase cases[] = {
      {1.398, "###.##", "1.4"},
      {2, "##.##", "2."},
      {0.8333, "###.##", ".83"},
      {0, "###.##", "."},
      {0.5, "#.00", ".50"},
      {-2.5, "##.##", "-2.5"},
      {1234.567, "###.##", "1234.57"},
      {3, "0.0", "3.0"},
      {3.14159, "0.0##", "3.142"},
      {3.1, "0.0#", "3.1"},
      {3.146, "0.0#", "3.15"},
      {0.04, "0.0", "0.0"},
      {0.05, "0.0", "0.1"},
      {2, "0.00", "2.00"},
      {0, "0.00", "0.00"},
      {1.25, "#.00", "1.25"},
      {0, "#.00", ".00"},
      {12.34, "#.#", "12.3"},
      {0.96, "#.#", "1."},
      {0.04, "#.#", "."},
      {99.999, "##.##", "100."},
      {123456789.0, "0.0", "123456789.0"},
      {5, "0", "5"},
      {-0.001, "0.00", "0.00"},
      {-0.004, "#.00", ".00"},
      {-0.006, "#.00", "-.01"},
      {1e-20, "0.0##", "0.0"},
      {9.9999, "0.0##", "10.0"},
      {0.0005, "0.0##", "0.001"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(format_number(c.value, c.pattern), c.expected) << c.value << " with " << c.pattern;
  }
}

// Halves round away from zero on the decimal digits the user sees, whatever the binary
// value underneath.
TEST(FormatNumber, HalvesRoundAwayFromZero) {
  // The double nearest 2.675 lies slightly below it, so rounding the binary value would give 2.67;
  // 1.005 has the same trap.
  const PatternCase cases[] = {
      {0.125, "0.00", "0.13"}, {2.675, "0.00", "2.68"},
      {1.005, "0.00", "1.01"}, {-0.125, "0.00", "-0.13"},
      {0.5, "0", "1"},         {2.5, "0", "3"},
      {0.45, "#.#", ".5"},     {1.0005, "0.0##", "1.001"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(format_number(c.value, c.pattern), c.expected) << c.value << " with " << c.pattern;
  }
}

struct TextCase {
  double value;
  // True limits the text to 7 significant digits, false to 15.
  bool single;
  const char* expected;
};

TEST(NumToText, RuntimeForm) {
  // Plain digits hold while they fit: 123456789012345 has fifteen, but 1E+15 needs sixteen. 1e39
  // is beyond float's range yet still prints as single, so the value must not be narrowed first.
  const TextCase cases[] = {
      {53, false, " 53"},
      {0, false, " 0"},
      {0.5, false, " .5"},
      {-0.25, false, "-.25"},
      {-3, false, "-3"},
      {1.5, false, " 1.5"},
      {0.1 + 0.2, false, " .3"},
      {1e20, false, " 1E+20"},
      {1e-5, false, " 1E-05"},
      {0.0001, false, " .0001"},
      {1e15, false, " 1E+15"},
      {123456789012345.0, false, " 123456789012345"},
      {1.25e-7, false, " 1.25E-07"},
      {-1e100, false, "-1E+100"},
      {1.1f, true, " 1.1"},
      {1234567, true, " 1234567"},
      {12345678, true, " 1.234568E+07"},
      {1.0 / 3.0, true, " .3333333"},
      {1.0 / 3.0, false, " .333333333333333"},
      {2.0 / 3.0, true, " .6666667"},
      {1e39, true, " 1E+39"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(num_to_text(c.value, c.single), c.expected) << c.value;
  }
}

TEST(NumToText, PrintFormAddsTrailingBlank) {
  // The leading blank is the sign's place, so a minus replaces it; the trailing blank comes either
  // way.
  EXPECT_EQ(print_number(12.5), " 12.5 ");
  EXPECT_EQ(print_number(-0.5), "-.5 ");
  EXPECT_EQ(print_number(9.81f, true), " 9.81 ");
}

struct ParseCase {
  const char* text;
  double expected;
};

TEST(TextToNumber, LeadingNumber) {
  // An exponent without digits is dropped, so "3e+" reads as 3. D works like E, and 1e-400
  // underflows to 0.
  const ParseCase cases[] = {
      {"", 0},      {"abc", 0},   {"12", 12},     {"  12.5kg", 12.5}, {"-3.25", -3.25},
      {"+4", 4},    {".5", 0.5},  {"1.2.3", 1.2}, {"1e3", 1000},      {"2.5E-2", 0.025},
      {"1D2", 100}, {"3e", 3},    {"3e+", 3},     {"-", 0},           {".", 0},
      {"\t7", 7},   {"0012", 12}, {"1e-400", 0},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(text_to_number(c.text), c.expected) << '"' << c.text << '"';
  }
}

TEST(TextToNumber, HugeNumberReadsAsInfinity) {
  EXPECT_EQ(text_to_number("1e999"), std::numeric_limits<double>::infinity());
  EXPECT_EQ(text_to_number("-1e999"), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(text_to_number(std::string(400, '9')), std::numeric_limits<double>::infinity());
  // This exponent is too big for a 32-bit int and must not wrap round to a small one.
  EXPECT_EQ(text_to_number("1e99999999999"), std::numeric_limits<double>::infinity());
}

TEST(LeadingDigitsValue, DigitsAndOnePointAtTheStart) {
  // Stricter than text_to_number: a sign or blank in front gives 0, and "1e3" stops at the e,
  // giving 1.
  const ParseCase cases[] = {
      {"", 0},       {"1.2.3", 1.2}, {".", 0},   {"-3", 0}, {" 3", 0},      {"12abc", 12},
      {".25", 0.25}, {"7.", 7},      {"1e3", 1}, {"0", 0},  {"10.5", 10.5},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(leading_digits_value(c.text), c.expected) << '"' << c.text << '"';
  }
}

TEST(FloatToText, ShortestText) {
  const struct {
    float value;
    const char* expected;
  } cases[] = {
      {1.5f, "1.5"},           {0.0f, "0"},
      {12.25f, "12.25"},       {0.1f, "0.1"},
      {-2.0f, "-2"},           {1.1f, "1.1"},
      {1234567.0f, "1234567"}, {0.3333333f, "0.3333333"},
      {100.0f, "100"},         {16777216.0f, "16777220"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(float_to_text(c.value), c.expected) << c.value;
  }
}

TEST(DoubleToText, ShortestRoundTrip) {
  EXPECT_EQ(double_to_text(0), "0");
  EXPECT_EQ(double_to_text(0.5), "0.5");
  EXPECT_EQ(double_to_text(-2), "-2");
  // All 17 digits are needed here, since "0.3" would read back as a different double.
  EXPECT_EQ(double_to_text(0.1 + 0.2), "0.30000000000000004");
  EXPECT_EQ(double_to_text(1440), "1440");
}

}  // namespace
}  // namespace common

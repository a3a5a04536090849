// SPDX-License-Identifier: GPL-3.0-or-later
// The expected texts are what the C++ library's <charconv> and printf wrote for these
// values before every conversion went through fast_float and fmt: files written since
// must not change by a byte.
#include "common/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

namespace common {
namespace {

// Checks the conversions between floating-point numbers and text in both directions. Tables of
// values are compared with expected shortest, significant-digit and fixed texts, and parse_double
// is given texts to accept or refuse. scientific turns the sign, digits and point of a
// DecimalDigits into one string, so a single comparison covers them all. The last test joins the
// directions by parsing the shortest text of generated doubles.
std::string scientific(const DecimalDigits& d) {
  // Zero comes with no digits, so the sign is all that is left to show.
  if (d.count == 0) return d.negative ? "-0" : "0";
  std::string s = d.negative ? "-" : "";
  s += d.digits[0];
  if (d.count > 1) s += "." + std::string(d.digits + 1, static_cast<std::size_t>(d.count - 1));
  // point counts the digits before the decimal point, so the exponent is one less: 1234567 has
  // point 7 and gives e6, 0.1 has point 0 and gives e-1.
  return s + "e" + std::to_string(d.point - 1);
}

struct DoubleCase {
  // The literal is rounded to a double first: 9007199254740993.0 is stored as 9007199254740992,
  // which is the text expected.
  double value;
  // The shorter of the positional and exponent forms: 0.0001 needs six characters and 1e-04 five,
  // so 1e-4 gets an exponent, while 100 stays as it is.
  const char* shortest;    // std::to_chars(value)
  const char* scientific;  // its shortest digits, as d.ddde<exponent>
  const char* nine;        // std::to_chars(value, general, 9) = "%.9g"
  // An exponent appears once it reaches the precision: 1234567 has exponent 6, so it becomes
  // 1.23457e+06 here but stays 1234567 with nine digits.
  const char* six;         // "%g"
};

TEST(NumberText, DoublesAsTheLibraryWroteThem) {
  const double inf = std::numeric_limits<double>::infinity();
  const DoubleCase cases[] = {
      {0.1, "0.1", "1e-1", "0.1", "0.1"},
      {1.0 / 3, "0.3333333333333333", "3.333333333333333e-1", "0.333333333", "0.333333"},
      {2.0 / 3, "0.6666666666666666", "6.666666666666666e-1", "0.666666667", "0.666667"},
      {5e-324, "5e-324", "5e-324", "4.94065646e-324", "4.94066e-324"},
      {2.2250738585072014e-308, "2.2250738585072014e-308", "2.2250738585072014e-308",
       "2.22507386e-308", "2.22507e-308"},
      {1.7976931348623157e308, "1.7976931348623157e+308", "1.7976931348623157e308",
       "1.79769313e+308", "1.79769e+308"},
      {1e23, "1e+23", "1e23", "1e+23", "1e+23"},
      {9007199254740993.0, "9007199254740992", "9.007199254740992e15", "9.00719925e+15",
       "9.0072e+15"},
      // Positional is one character shorter: the integer is written exactly, not as
      // its shortest digits padded with zeros.
      {123456789012345683968.0, "123456789012345683968", "1.2345678901234568e20", "1.23456789e+20",
       "1.23457e+20"},
      {1e15, "1e+15", "1e15", "1e+15", "1e+15"},
      {1e-4, "1e-04", "1e-4", "0.0001", "0.0001"},
      {1e-5, "1e-05", "1e-5", "1e-05", "1e-05"},
      {1234567.0, "1234567", "1.234567e6", "1234567", "1.23457e+06"},
      {100.0, "100", "1e2", "100", "100"},
      {-2.5e-7, "-2.5e-07", "-2.5e-7", "-2.5e-07", "-2.5e-07"},
      {0.0, "0", "0", "0", "0"},
      {-0.0, "-0", "-0", "-0", "-0"},
  };
  for (const DoubleCase& c : cases) {
    SCOPED_TRACE(c.shortest);
    EXPECT_EQ(shortest_text(c.value), c.shortest);
    EXPECT_EQ(scientific(shortest_digits(c.value)), c.scientific);
    EXPECT_EQ(significant_text(c.value, 9), c.nine);
    EXPECT_EQ(significant_text(c.value, 6), c.six);
  }
  EXPECT_EQ(shortest_text(inf), "inf");
  EXPECT_EQ(shortest_text(-inf), "-inf");
  EXPECT_EQ(shortest_text(std::nan("")), "nan");
  EXPECT_EQ(significant_text(-inf, 6), "-inf");
  EXPECT_EQ(fixed_text(inf, 2), "inf");
}

// The digits must come from the float's own precision. Widened to double first, 0.1f would give
// 0.10000000149011612 instead of 0.1.
TEST(NumberText, FloatsAsTheLibraryWroteThem) {
  const struct {
    float value;
    const char* shortest;
    const char* scientific;
  } cases[] = {
      {0.1f, "0.1", "1e-1"},
      {16777217.0f, "16777216", "1.6777216e7"},
      {123456792.0f, "123456792", "1.2345679e8"},  // exact, not "123456790"
      {4294967296.0f, "4294967296", "4.2949673e9"},
      {1.5e9f, "1.5e+09", "1.5e9"},
      {std::numeric_limits<float>::max(), "3.4028235e+38", "3.4028235e38"},
      {std::numeric_limits<float>::denorm_min(), "1e-45", "1e-45"},
      {std::numeric_limits<float>::min(), "1.1754944e-38", "1.1754944e-38"},
      {123456.7f, "123456.7", "1.234567e5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shortest);
    EXPECT_EQ(shortest_text(c.value), c.shortest);
    EXPECT_EQ(scientific(shortest_digits(c.value)), c.scientific);
  }
}

// printf's "%.Nf": the exact binary value rounded, an exact half to even.
TEST(NumberText, FixedRoundsTheExactValue) {
  const struct {
    double value;
    // Indexed by the number of decimals. 0.125 and 0.375 are exact in binary, so two decimals meet
    // a true half: 0.12 keeps its even 2, and 0.38 goes up from an odd 7.
    const char* places[4];
  } cases[] = {
      {0.125, {"0", "0.1", "0.12", "0.125"}},
      {0.375, {"0", "0.4", "0.38", "0.375"}},
      {2.675, {"3", "2.7", "2.67", "2.675"}},  // stored as 2.67499999...
      {1.005, {"1", "1.0", "1.00", "1.005"}},
      {0.045, {"0", "0.0", "0.04", "0.045"}},
      {-0.001, {"-0", "-0.0", "-0.00", "-0.001"}},
      {0.5, {"0", "0.5", "0.50", "0.500"}},
      {1.5, {"2", "1.5", "1.50", "1.500"}},
      {2.5, {"2", "2.5", "2.50", "2.500"}},
      {-2.5, {"-2", "-2.5", "-2.50", "-2.500"}},
      {1e20,
       {"100000000000000000000", "100000000000000000000.0", "100000000000000000000.00",
        "100000000000000000000.000"}},
  };
  for (const auto& c : cases) {
    for (int p = 0; p < 4; ++p)
      EXPECT_EQ(fixed_text(c.value, p), c.places[p]) << c.value << " " << p;
  }
  // 1e300 has 301 digits before the point, and fixed text writes them all without turning to an
  // exponent.
  EXPECT_EQ(fixed_text(1e300, 0).size(), 301u);
}

// The limits lie halfway to the next step: 3e-324 is nearer to the smallest subnormal than to zero
// and is accepted, while 2e-324 would round to zero and is refused.
TEST(NumberText, ParsesAsFromCharsDid) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    const char* text;
    double value;
  } numbers[] = {
      {"0", 0.0},
      {"-0", -0.0},
      {"1.", 1.0},
      {".5", 0.5},
      {"-.25", -0.25},
      {"1e3", 1000.0},
      {"1E-3", 0.001},
      {"0.1", 0.1},
      {"2.2250738585072011e-308", 2.2250738585072009e-308},
      {"4.9e-324", 5e-324},
      {"3e-324", 5e-324},
      {"1e-310", 1e-310},
      {"1.7976931348623158e308", 1.7976931348623157e308},
      {"0e999999", 0.0},
      {"0.000e-999", 0.0},
      {"inf", inf},
      {"-Infinity", -inf},
  };
  for (const auto& n : numbers) {
    const std::optional<double> v = parse_double(n.text);
    ASSERT_TRUE(v) << n.text;
    EXPECT_EQ(*v, n.value) << n.text;
    // 0.0 and -0.0 compare equal, so the sign of "-0" needs its own check.
    EXPECT_EQ(std::signbit(*v), std::signbit(n.value)) << n.text;
  }
  ASSERT_TRUE(parse_double("nan"));
  // NaN is unequal even to itself and cannot go through the table's comparison.
  EXPECT_TRUE(std::isnan(*parse_double("nan")));
  // Beyond the range either way, and anything that is not one whole number.
  for (const char* text :
       {"1e400", "1.7976931348623159e308", "-1e400", "2e-324", "1e-99999", "-1e-999", "", "+1",
        " 1", "1 ", "1e", "1e+", "0x10", "1,5", "-", "-.", ".", "infx", "1.2.3"}) {
    // "1e-99999" is refused because a nonzero number would vanish, whereas "0e999999" above is a
    // true zero and parses.
    EXPECT_FALSE(parse_double(text)) << '"' << text << '"';
  }
}

// Every shortest text reads back as the same bits.
TEST(NumberText, ShortestTextRoundTrips) {
  // A fixed start repeats the same values on every run. It must not be zero, since the shifts and
  // xors below would then yield zero forever.
  std::uint64_t bits = 0x9E3779B97F4A7C15u;
  for (int i = 0; i < 20000; ++i) {
    bits ^= bits << 13;
    bits ^= bits >> 7;
    bits ^= bits << 17;
    double v;
    std::memcpy(&v, &bits, sizeof v);
    // Infinity and NaN bit patterns are skipped; a NaN's text does not carry its payload, so its
    // bits need not come back.
    if (!std::isfinite(v)) continue;
    const std::optional<double> back = parse_double(shortest_text(v));
    ASSERT_TRUE(back) << shortest_text(v);
    // Comparing bytes is stricter than ==, which would let a lost minus sign on zero pass.
    ASSERT_EQ(std::memcmp(&*back, &v, sizeof v), 0) << shortest_text(v);
  }
}

}  // namespace
}  // namespace common

// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/errors.h"

#include <gtest/gtest.h>

#include <limits>

namespace common {
namespace {

// The last row has no text of its own and checks the general description that such numbers share.
TEST(Errors, Descriptions) {
  const struct {
    int number;
    const char* text;
  } cases[] = {
      {5, "Invalid procedure call or argument"},
      {6, "Overflow"},
      {7, "Out of memory"},
      {9, "Subscript out of range"},
      {11, "Division by zero"},
      {13, "Type mismatch"},
      {52, "Bad file name or number"},
      {53, "File not found"},
      {61, "Disk full"},
      {62, "Input past end of file"},
      {70, "Permission denied"},
      {75, "Path/File access error"},
      {76, "Path not found"},
      {32755, "Cancel was selected."},
      {12345, "Application-defined or object-defined error"},
  };
  for (const auto& c : cases) EXPECT_EQ(error_description(c.number), c.text) << c.number;
}

// The place before the digits holds a blank or the minus sign, so 53 gives "# 53" while -1 gives
// "#-1".
TEST(Errors, ReportText) {
  EXPECT_EQ(error_report_text(53), "# 53 - File not found");
  EXPECT_EQ(error_report_text(11), "# 11 - Division by zero");
  EXPECT_EQ(error_report_text(-1), "#-1 - Application-defined or object-defined error");
}

TEST(Errors, RuntimeErrorCarriesNumberAndDescription) {
  try {
    raise(kInputPastEndOfFile);
    // Reached only if raise returns instead of throwing.
    FAIL();
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number(), 62);
    EXPECT_STREQ(e.what(), "Input past end of file");
  }
}

// Returns 0 when nothing was thrown, so an expected 0 means success. Any other exception type
// passes through and fails the test.
int error_of(void (*f)()) {
  try {
    f();
  } catch (const RuntimeError& e) {
    return e.number();
  }
  return 0;
}

TEST(Errors, CheckedArithmetic) {
  EXPECT_EQ(error_of([] { checked_div(1, 0); }), 11);
  // Zero over zero counts as division by zero, not as overflow. The next quotient, 1e318, is
  // beyond the largest double, about 1.8e308.
  EXPECT_EQ(error_of([] { checked_div(0, 0); }), 11);
  EXPECT_EQ(error_of([] { checked_div(1e308, 1e-10); }), 6);
  EXPECT_EQ(error_of([] { checked(std::numeric_limits<double>::infinity()); }), 6);
  EXPECT_EQ(error_of([] { to_single(1e39); }), 6);
  EXPECT_EQ(error_of([] { checked_sqrt(-1); }), 5);
  EXPECT_EQ(error_of([] { check_index(4, 0, 3); }), 9);
  EXPECT_EQ(error_of([] { check_index(-1, 0, 3); }), 9);
  EXPECT_DOUBLE_EQ(checked_div(1, 4), 0.25);
  // Both bounds are inclusive: 3 is accepted in 0 to 3, while 4 and -1 are refused above.
  EXPECT_EQ(error_of([] { check_index(3, 0, 3); }), 0);
}

// Ties go to the even neighbour, so 1.5 and 2.5 both give 2. The range applies to the rounded
// value, which is why 32767.4 still fits 16 bits.
TEST(Errors, IntegerConversionRoundsHalfToEven) {
  const struct {
    double value;
    int expected;
  } cases[] = {
      {0.5, 0},    {1.5, 2},    {2.5, 2},   {-0.5, 0},        {-1.5, -2},         {-2.5, -2},
      {2.4999, 2}, {2.5001, 3}, {-2.6, -3}, {32767.4, 32767}, {-32768.4, -32768}, {7, 7},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(to_int16(c.value), c.expected) << c.value;
    EXPECT_EQ(to_int32(c.value), c.expected) << c.value;
  }
  EXPECT_EQ(to_int32(2147483647.4), 2147483647);
  // The minimum is written as a subtraction because 2147483648 does not fit an int literal.
  EXPECT_EQ(to_int32(-2147483648.0), -2147483647 - 1);
}

TEST(Errors, IntegerConversionOverflows) {
  // The tie at 32767.5 rounds to the even 32768, one too many. At the lower end -32768.5 would
  // round back to -32768, so the case uses -32768.6.
  EXPECT_EQ(error_of([] { to_int16(32767.5); }), 6);
  EXPECT_EQ(error_of([] { to_int16(-32768.6); }), 6);
  EXPECT_EQ(error_of([] { to_int16(1e10); }), 6);
  EXPECT_EQ(error_of([] { to_int32(2147483647.5); }), 6);
  // NaN compares false with both limits, so it needs a case of its own.
  EXPECT_EQ(error_of([] { to_int32(std::numeric_limits<double>::quiet_NaN()); }), 6);
  EXPECT_EQ(error_of([] { to_int32(-std::numeric_limits<double>::infinity()); }), 6);
}

}  // namespace
}  // namespace common

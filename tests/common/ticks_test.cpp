// SPDX-License-Identifier: GPL-3.0-or-later
// The round-number tick rule every plot shares.
#include "common/ticks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace common {
namespace {

TEST(Ticks, StepIsOneTwoOrFiveTimesAPowerOfTen) {
  const struct {
    double span;
    int intervals;
    double step;
  } cases[] = {
      {10.0, 5, 2.0}, {10.0, 10, 1.0},    {7.0, 5, 2.0},   {3.0, 5, 1.0}, {0.7, 5, 0.2},
      {25.0, 5, 5.0}, {60.0, 5, 20.0},    {1e-6, 4, 5e-7}, {0.0, 5, 1.0}, {-3.0, 5, 1.0},
      {NAN, 5, 1.0},  {INFINITY, 5, 1.0}, {10.0, 0, 1.0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(nice_step(c.span, c.intervals), c.step) << c.span;
}

TEST(Ticks, ValuesAreTheMultiplesOfTheStepInTheRange) {
  EXPECT_EQ(tick_values(0.0, 10.0, 2.0), (std::vector<double>{0, 2, 4, 6, 8, 10}));
  EXPECT_EQ(tick_values(0.3, 1.05, 0.5), (std::vector<double>{0.5, 1.0}));
  EXPECT_EQ(tick_values(-1.0, 1.0, 1.0), (std::vector<double>{-1, 0, 1}));
  EXPECT_FALSE(std::signbit(tick_values(-1.0, 1.0, 1.0)[1]));  // "0", never "-0"
  // A rounding hair short of an end still gives its tick.
  EXPECT_EQ(tick_values(0.0, 0.3 - 1e-17, 0.1).size(), 4u);
  // Unusable ranges and steps, and too many ticks, give none.
  EXPECT_TRUE(tick_values(1.0, 0.0, 1.0).empty());
  EXPECT_TRUE(tick_values(0.0, 1.0, 0.0).empty());
  EXPECT_TRUE(tick_values(0.0, NAN, 1.0).empty());
  EXPECT_TRUE(tick_values(0.0, 1.0, INFINITY).empty());
  EXPECT_TRUE(tick_values(0.0, 1e300, 1e-300).empty());
  EXPECT_TRUE(tick_values(0.0, 1000.0, 1.0, 100).empty());
}

}  // namespace
}  // namespace common

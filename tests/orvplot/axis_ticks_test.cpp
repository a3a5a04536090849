// SPDX-License-Identifier: GPL-3.0-or-later
// The ticks an ordinary flight's axes get: the spacing is the smallest 1, 2 or 5 times a
// power of ten that splits the values into the asked number of intervals, and the full-flight
// range starts and ends on a tick. A table of ranges and the exact ticks they give.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>

#include "orvplot/axis_scale.h"

namespace orvplot {
namespace {

// The ticks from lo to hi at `step`, as the axis shows them.
std::vector<double> ticks_of(double lo, double hi, double step) {
  std::vector<double> ticks;
  for (int k = 0; k <= kMaxTicks + 1; ++k) {
    const double value = lo + k * step;
    if (value > hi + step * 1e-9) break;
    ticks.push_back(value);
  }
  return ticks;
}

TEST(AxisTicks, RangesGiveRoundTicks) {
  struct Case {
    double lo, hi;
    int intervals;
    std::vector<double> ticks;
  };
  const Case cases[] = {
      {0.0, 123.4, 6, {0, 50, 100, 150}},         // 20.6 an interval: 50
      {0.0, 100.0, 5, {0, 20, 40, 60, 80, 100}},  // exactly 20 an interval: 20, not 50
      {0.0, 100.0, 6, {0, 20, 40, 60, 80, 100}},  // 16.7 an interval: 20
      {0.0, 1.0, 10, {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0}},
      {0.0, 7.0, 6, {0, 2, 4, 6, 8}},  // 1.17 an interval: 2, and up to 8
      {-9.807, 250.0, 6, {-50, 0, 50, 100, 150, 200, 250}},
      {0.0, 950.0, 6, {0, 200, 400, 600, 800, 1000}},  // 158 an interval: 200
      {0.001, 0.0093, 4, {0, 0.005, 0.01}},            // 0.002 an interval: 0.005
      {-3.0, -1.0, 4, {-3, -2.5, -2, -1.5, -1}},       // 0.5 an interval: exactly 5 x 0.1
      {-0.4, 0.4, 8, {-0.4, -0.3, -0.2, -0.1, 0, 0.1, 0.2, 0.3, 0.4}},
      {12000.0, 48000.0, 6, {10000, 20000, 30000, 40000, 50000}},
      {0.0, 3.0e6, 3, {0, 1e6, 2e6, 3e6}},
  };
  for (const Case& c : cases) {
    std::ostringstream name;
    name << "[" << c.lo << ", " << c.hi << "] in " << c.intervals;
    SCOPED_TRACE(name.str());
    const AxisRange r = nice_range(c.lo, c.hi, c.intervals);
    EXPECT_EQ(r.change, AxisRange::Change::kNone);
    const double step = tick_step(r.lo, r.hi, c.intervals);
    const std::vector<double> got = ticks_of(r.lo, r.hi, step);
    ASSERT_EQ(got.size(), c.ticks.size()) << "step " << step;
    for (std::size_t k = 0; k < got.size(); ++k) {
      EXPECT_NEAR(got[k], c.ticks[k], 1e-9 * (std::fabs(c.ticks[k]) + step)) << "tick " << k;
    }
    EXPECT_NEAR(r.lo, c.ticks.front(), 1e-9 * step);
    EXPECT_NEAR(r.hi, c.ticks.back(), 1e-9 * step);
  }
}

// The spacing alone, at the edges of each step up: 1, 2, 5, then the next power of ten.
TEST(AxisTicks, SpacingStepsUpAtEachRoundNumber) {
  const struct {
    double span;
    int intervals;
    double step;
  } cases[] = {
      {10.0, 10, 1.0},   {10.01, 10, 2.0},  {20.0, 10, 2.0}, {20.01, 10, 5.0}, {50.0, 10, 5.0},
      {50.01, 10, 10.0}, {100.0, 10, 10.0}, {0.3, 3, 0.1},   {7e-5, 7, 1e-5},  {1.5, 1, 2.0},
      {4.0, 1, 5.0},     {6.0, 1, 10.0},    {0.0, 6, 1.0},   {-5.0, 6, 1.0},   {5.0, 0, 1.0},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(nice_step(c.span, c.intervals), c.step, c.step * 1e-12)
        << c.span << " in " << c.intervals;
  }
}

// More ticks than an axis is given are never asked for: the spacing grows to the next
// round number until at most kMaxTicks fit, and exactly kMaxTicks still do.
TEST(AxisTicks, NoAxisGetsMoreThanTheMostTicks) {
  const struct {
    double lo, hi;
    int intervals;
    double step;
  } cases[] = {
      {0.0, 40.0, 40, 1.0},    // exactly the most: kept
      {0.0, 41.0, 41, 2.0},    // one more: the next round spacing
      {0.0, 100.0, 100, 5.0},  // 1 and 2 give too many
      {0.0, 100.0, 1000, 5.0}, {0.0, 6.0, 6, 1.0},
  };
  for (const auto& c : cases) {
    const double step = tick_step(c.lo, c.hi, c.intervals);
    EXPECT_DOUBLE_EQ(step, c.step) << "[" << c.lo << ", " << c.hi << "] in " << c.intervals;
    EXPECT_LE((c.hi - c.lo) / step, kMaxTicks);
  }
  EXPECT_EQ(kMaxTicks, 40);
}

}  // namespace
}  // namespace orvplot

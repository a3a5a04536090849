// SPDX-License-Identifier: GPL-3.0-or-later
// The axis rule against the numbers a file may hold: every range it gives has a finite
// width, and every tick spacing changes the values it is added to and makes at most a
// few dozen ticks, so the chart library's tick walk always ends.
#include "orvplot/axis_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>

namespace orvplot {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr int kIntervals = 6;

using Change = AxisRange::Change;

// The ticks as the chart library finds them: from the first multiple of the spacing
// at or after lo, adding the spacing until past hi. Gives up (returns -1) after far
// more ticks than any axis should have: that walk would not have ended.
int walk_ticks(double lo, double hi, double step) {
  double value = -std::floor(-lo / step) * step;
  int ticks = 0;
  while (value <= hi) {
    if (++ticks > 10 * kMaxTicks) return -1;
    value += step;
  }
  return ticks;
}

struct Case {
  double lo, hi;
  Change change;
};

std::string describe(const Case& c) {
  std::ostringstream s;
  s.precision(17);
  s << "[" << c.lo << ", " << c.hi << "]";
  return s.str();
}

TEST(AxisScale, EveryRangeGivesAFiniteAxisWithAFewRepresentableTicks) {
  const Case cases[] = {
      {0.0, 123.4, Change::kNone},  // an ordinary flight
      {-9.807, 250.0, Change::kNone},
      {5.0, 5.0, Change::kNone},  // a flat curve
      {0.0, 0.0, Change::kNone},
      {1e16, 1e16, Change::kNone},         // flat at a large size
      {1e16, 1e16 + 2, Change::kWidened},  // differing in the last digit only
      {1e20, 1e20 + 16384, Change::kWidened},
      {-1e16, -1e16 + 2, Change::kWidened},
      {1e300, 1e300 * (1 + 1e-15), Change::kWidened},
      {-1e308, 1e308, Change::kCut},  // a width beyond the largest number
      {-1.7e308, -1e308, Change::kCut},
      {0.0, 1e308, Change::kCut},
      {-kInf, kInf, Change::kCut},
      {0.0, kInf, Change::kCut},
      {kNaN, 1.0, Change::kCut},
      {1e-300, 3e-300, Change::kNone},    // tiny, but still a normal width
      {0.0, 4.9e-324, Change::kWidened},  // the smallest number there is
      {1e306, 9e306, Change::kNone},
      {250.0, -9.807, Change::kNone},  // ends the wrong way round
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(describe(c));
    for (const AxisRange r : {drawable_range(c.lo, c.hi), nice_range(c.lo, c.hi, kIntervals)}) {
      EXPECT_EQ(r.change, c.change);
      ASSERT_TRUE(std::isfinite(r.lo) && std::isfinite(r.hi));
      ASSERT_LT(r.lo, r.hi);
      ASSERT_TRUE(std::isfinite(r.hi - r.lo));
      EXPECT_LE(std::fabs(r.lo), kAxisLimit);
      EXPECT_LE(std::fabs(r.hi), kAxisLimit);
      const double step = tick_step(r.lo, r.hi, kIntervals);
      ASSERT_TRUE(std::isfinite(step) && step > 0.0) << step;
      EXPECT_NE(r.lo + step, r.lo);
      EXPECT_NE(r.hi + step, r.hi);
      const int ticks = walk_ticks(r.lo, r.hi, step);
      EXPECT_GE(ticks, 1);
      EXPECT_LE(ticks, kMaxTicks);
    }
  }
}

// Values an axis can show keep their own range; a full-flight range starts and ends on
// round ticks about them.
TEST(AxisScale, OrdinaryRangesAreKeptAndRounded) {
  const AxisRange d = drawable_range(-9.807, 250.0);
  EXPECT_DOUBLE_EQ(d.lo, -9.807);
  EXPECT_DOUBLE_EQ(d.hi, 250.0);
  const AxisRange n = nice_range(-9.807, 250.0, kIntervals);
  EXPECT_DOUBLE_EQ(n.lo, -50.0);
  EXPECT_DOUBLE_EQ(n.hi, 250.0);
  EXPECT_DOUBLE_EQ(tick_step(n.lo, n.hi, kIntervals), 50.0);
  const AxisRange flat = nice_range(5.0, 5.0, kIntervals);
  EXPECT_LE(flat.lo, 4.5);
  EXPECT_GE(flat.hi, 5.5);
  // Cut and widened ranges still hold what they can of the values.
  const AxisRange cut = drawable_range(-1e308, 1e308);
  EXPECT_DOUBLE_EQ(cut.lo, -kAxisLimit);
  EXPECT_DOUBLE_EQ(cut.hi, kAxisLimit);
  const AxisRange wide = drawable_range(1e16, 1e16 + 2);
  EXPECT_LT(wide.lo, 1e16);
  EXPECT_GT(wide.hi, 1e16 + 2);
  EXPECT_NEAR((wide.lo + wide.hi) / 2, 1e16, 4.0);
}

// Tick labels read differently from their neighbours wherever the axis is.
TEST(AxisScale, LabelsHaveTheDigitsTheirSpacingNeeds) {
  const struct {
    double lo, hi, step;
    int digits;
  } cases[] = {
      {-50.0, 250.0, 50.0, 6},      // an ordinary flight: the usual six
      {1000.0, 1000.01, 0.002, 7},  // zoomed into an altitude
      {9.9999995e15, 1.00000005e16, 2e6, 11},
      {-1e307, 1e307, 5e306, 6},
      {0.0, 1.0, 0.0, 6},            // no spacing: the usual six
      {1e16, 1e16 + 2, 1e-300, 17},  // never more than a number has
  };
  for (const auto& c : cases) {
    EXPECT_EQ(label_digits(c.lo, c.hi, c.step), c.digits) << c.lo << " " << c.hi << " " << c.step;
    char a[64], b[64];
    std::snprintf(a, sizeof a, "%.*g", label_digits(c.lo, c.hi, c.step), c.lo + c.step);
    std::snprintf(b, sizeof b, "%.*g", label_digits(c.lo, c.hi, c.step), c.lo + 2 * c.step);
    if (c.step > 0 && c.digits < 17) {
      EXPECT_STRNE(a, b);
    }
  }
}

}  // namespace
}  // namespace orvplot

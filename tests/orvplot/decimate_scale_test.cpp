// SPDX-License-Identifier: GPL-3.0-or-later
// The plot's thinning to pixel columns shows each point in the unit chosen: the same
// factor on every path, the one that keeps every point and the one that thins, and at
// the number of points where one path gives way to the other.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "orvplot/decimate.h"
#include "orvplot/plot_units.h"

namespace orvplot {
namespace {

TEST(DecimateScale, EveryPathShowsThePointsInTheChosenUnit) {
  // 4 columns keep up to 8 points whole, however they fall; 9 and more are thinned.
  const struct {
    int points;
    bool thinned;
  } sizes[] = {{8, false}, {9, true}, {1000, true}};
  const double factors[] = {1.0, unit_factor(Quantity::kAltitude, UnitSystem::kImperial),
                            unit_factor(Quantity::kMass, UnitSystem::kImperial), 0.5};
  for (const auto& size : sizes) {
    std::vector<double> x, y;
    for (int i = 0; i < size.points; ++i) {
      // Bunched towards the start, so a column holds more than two points.
      const double f = static_cast<double>(i) / size.points;
      x.push_back(1.0 + 8.0 * f * f);
      y.push_back(std::sin(i * 0.7) * 100.0 + i);
    }
    std::vector<PlotPoint> plain;
    decimate(x, y, 1.0, 9.0, 4, 1.0, plain);
    EXPECT_EQ(plain.size() < static_cast<std::size_t>(size.points), size.thinned) << size.points;
    for (const double factor : factors) {
      SCOPED_TRACE(testing::Message() << size.points << " points, factor " << factor);
      std::vector<PlotPoint> shown;
      decimate(x, y, 1.0, 9.0, 4, factor, shown);
      ASSERT_EQ(shown.size(), plain.size());
      for (std::size_t k = 0; k < shown.size(); ++k) {
        EXPECT_EQ(shown[k].x, plain[k].x);
        EXPECT_EQ(shown[k].y, plain[k].y * factor) << "point " << k;
      }
    }
  }
}

// The points just outside the range carry the factor too.
TEST(DecimateScale, ThePointsOutsideTheRangeAreScaledToo) {
  std::vector<double> x, y;
  for (int i = 0; i < 100; ++i) {
    x.push_back(i);
    y.push_back(i + 1.0);
  }
  std::vector<PlotPoint> out;
  decimate(x, y, 10.0, 80.0, 5, 3.0, out);
  ASSERT_GE(out.size(), 2u);
  EXPECT_EQ(out.front().x, 9.0);
  EXPECT_EQ(out.front().y, 30.0);
  EXPECT_EQ(out.back().x, 81.0);
  EXPECT_EQ(out.back().y, 246.0);
}

}  // namespace
}  // namespace orvplot

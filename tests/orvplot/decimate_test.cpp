// SPDX-License-Identifier: GPL-3.0-or-later
#include "orvplot/decimate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace orvplot {
namespace {

struct Curve {
  std::vector<double> x, y;
};

// A noisy curve of n points at steps of 0.001.
Curve noisy(std::size_t n) {
  Curve c;
  for (std::size_t i = 0; i < n; ++i) {
    double t = (i + 1) * 0.001;
    c.x.push_back(t);
    c.y.push_back(std::sin(t) * 100.0 + ((i * 7919) % 13) - 6.0);
  }
  return c;
}

TEST(Decimate, FewPointsPassUnchangedAndScaled) {
  Curve c{{1, 2, 3, 4}, {10, 20, 30, 40}};
  std::vector<PlotPoint> out;
  decimate(c.x, c.y, 0.0, 10.0, 800, 2.0, out);
  ASSERT_EQ(out.size(), 4u);
  EXPECT_DOUBLE_EQ(out[3].x, 4.0);
  EXPECT_DOUBLE_EQ(out[3].y, 80.0);
}

// Each pixel column keeps its highest and lowest point, so the drawn extent of every
// column is that of the full curve; and no column gets more than two points.
TEST(Decimate, KeepsEachColumnsExtentWithFourPointsAtMost) {
  const Curve c = noisy(200000);
  const double x0 = 20.0, x1 = 150.0;
  const int columns = 500;
  std::vector<PlotPoint> out;
  decimate(c.x, c.y, x0, x1, columns, 1.0, out);
  EXPECT_LE(out.size(), 2u * columns + 2);
  EXPECT_GT(out.size(), 1u * columns);

  std::vector<double> lo(columns, 1e300), hi(columns, -1e300), dlo(columns, 1e300),
      dhi(columns, -1e300);
  auto col = [&](double x) { return static_cast<int>(std::floor((x - x0) / (x1 - x0) * columns)); };
  for (std::size_t i = 0; i < c.x.size(); ++i) {
    int k = col(c.x[i]);
    if (k < 0 || k >= columns) continue;
    lo[k] = std::min(lo[k], c.y[i]);
    hi[k] = std::max(hi[k], c.y[i]);
  }
  for (const PlotPoint& p : out) {
    int k = col(p.x);
    if (k < 0 || k >= columns) continue;
    dlo[k] = std::min(dlo[k], p.y);
    dhi[k] = std::max(dhi[k], p.y);
  }
  for (int k = 0; k < columns; ++k) {
    ASSERT_EQ(dlo[k], lo[k]) << "column " << k;
    ASSERT_EQ(dhi[k], hi[k]) << "column " << k;
  }
  EXPECT_TRUE(std::is_sorted(out.begin(), out.end(), [](auto& a, auto& b) { return a.x < b.x; }));
  // The line runs on to the points just outside the range.
  EXPECT_LT(out.front().x, x0);
  EXPECT_GT(out.back().x, x1);
}

TEST(Decimate, EmptyAndOddRanges) {
  const Curve c = noisy(100);
  std::vector<PlotPoint> out{{1, 1}};
  decimate({}, {}, 0.0, 1.0, 100, 1.0, out);
  EXPECT_TRUE(out.empty());
  decimate(c.x, c.y, 1.0, 0.0, 100, 1.0, out);  // reversed
  EXPECT_TRUE(out.empty());
  decimate(c.x, c.y, 0.0, NAN, 100, 1.0, out);
  EXPECT_TRUE(out.empty());
  decimate(c.x, c.y, 5.0, 6.0, 100, 1.0, out);  // after the data: only the last point
  ASSERT_EQ(out.size(), 1u);
  EXPECT_DOUBLE_EQ(out[0].x, c.x.back());
  decimate(c.x, c.y, 0.0, 1.0, 0, 1.0, out);  // no width still draws
  EXPECT_FALSE(out.empty());
}

}  // namespace
}  // namespace orvplot

// SPDX-License-Identifier: GPL-3.0-or-later
// Reduction of a curve to what a plot of a given width can show: per pixel column the
// lowest and the highest point, in time order. The drawn line then covers the same
// pixels as with every point (each column's vertical extent is kept), while a
// million-point flight draws a few thousand.
#pragma once

#include <cstddef>
#include <vector>

namespace orvplot {

struct PlotPoint {
  double x = 0.0;
  double y = 0.0;
};

// The points of (x[i], y[i] * scale) that fall in [x0, x1], plus the nearest point on
// each side outside it so the line runs to the plot's edges, reduced to two per
// column when there are more than that. `x` must be ascending; x and y the same
// length. Replaces the contents of `out`.
void decimate(const std::vector<double>& x, const std::vector<double>& y, double x0, double x1,
              int columns, double scale, std::vector<PlotPoint>& out);

}  // namespace orvplot

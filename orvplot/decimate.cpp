// SPDX-License-Identifier: GPL-3.0-or-later
#include "orvplot/decimate.h"

#include <algorithm>
#include <cmath>

namespace orvplot {

void decimate(const std::vector<double>& x, const std::vector<double>& y, double x0, double x1,
              int columns, double scale, std::vector<PlotPoint>& out) {
  out.clear();
  const std::size_t n = std::min(x.size(), y.size());
  if (n == 0 || !(x1 >= x0) || !std::isfinite(x0) || !std::isfinite(x1)) return;
  if (columns < 1) columns = 1;
  const auto xb = x.begin(), xe = x.begin() + static_cast<std::ptrdiff_t>(n);

  std::size_t begin = static_cast<std::size_t>(std::lower_bound(xb, xe, x0) - xb);
  std::size_t end = static_cast<std::size_t>(std::upper_bound(xb, xe, x1) - xb);
  // The nearest point outside on each side, so the line runs to the plot's edges.
  const bool before = begin > 0, after = end < n;
  if (before) out.push_back({x[begin - 1], y[begin - 1] * scale});

  const std::size_t count = end - begin;
  if (count <= 2 * static_cast<std::size_t>(columns) || x1 == x0) {
    for (std::size_t i = begin; i < end; ++i) out.push_back({x[i], y[i] * scale});
  } else {
    // Column c holds the points with x in [x0 + c w, x0 + (c + 1) w); its bounds are
    // found by binary search, so the scan per column is a plain min/max loop.
    out.reserve(2 * static_cast<std::size_t>(columns) + 2);
    const double width = (x1 - x0) / columns;
    std::size_t from = begin;
    for (int c = 0; c < columns && from < end; ++c) {
      std::size_t to = end;
      if (c + 1 < columns)
        to = static_cast<std::size_t>(std::lower_bound(xb + from, xb + end, x0 + (c + 1) * width) -
                                      xb);
      if (to == from) continue;
      std::size_t lo = from, hi = from;
      double ylo = y[from], yhi = y[from];
      for (std::size_t i = from + 1; i < to; ++i) {
        const double yi = y[i];
        if (yi < ylo) {
          ylo = yi;
          lo = i;
        }
        if (yi > yhi) {
          yhi = yi;
          hi = i;
        }
      }
      // Lowest and highest in time order: the column's whole vertical extent.
      const std::size_t a = std::min(lo, hi), b = std::max(lo, hi);
      out.push_back({x[a], y[a] * scale});
      if (b != a) out.push_back({x[b], y[b] * scale});
      from = to;
    }
  }
  if (after) out.push_back({x[end], y[end] * scale});
}

}  // namespace orvplot

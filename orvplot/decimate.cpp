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

  std::size_t begin = static_cast<std::size_t>(std::lower_bound(x.begin(), x.begin() + n, x0) - x.begin());
  std::size_t end = static_cast<std::size_t>(std::upper_bound(x.begin(), x.begin() + n, x1) - x.begin());
  if (begin > 0) --begin;
  if (end < n) ++end;

  const std::size_t count = end - begin;
  const std::size_t cap = 4 * static_cast<std::size_t>(columns) + 2;
  if (count <= cap || x1 == x0) {
    out.reserve(count);
    for (std::size_t i = begin; i < end; ++i) out.push_back({x[i], y[i] * scale});
    return;
  }

  out.reserve(cap + 4);
  const double per_column = static_cast<double>(columns) / (x1 - x0);
  auto column_of = [&](double xi) {
    // The neighbours outside the range get columns of their own (-1 and `columns`).
    double c = std::floor((xi - x0) * per_column);
    if (c < -1.0) c = -1.0;
    if (c > columns) c = columns;
    return static_cast<long>(c);
  };

  std::size_t first = begin, lo = begin, hi = begin, last = begin;
  long column = column_of(x[begin]);
  auto flush = [&]() {
    std::size_t idx[4] = {first, lo, hi, last};
    std::sort(idx, idx + 4);
    std::size_t prev = static_cast<std::size_t>(-1);
    for (std::size_t i : idx) {
      if (i == prev) continue;
      out.push_back({x[i], y[i] * scale});
      prev = i;
    }
  };
  for (std::size_t i = begin + 1; i < end; ++i) {
    long c = column_of(x[i]);
    if (c != column) {
      flush();
      column = c;
      first = lo = hi = last = i;
      continue;
    }
    last = i;
    if (y[i] < y[lo]) lo = i;
    if (y[i] > y[hi]) hi = i;
  }
  flush();
}

}  // namespace orvplot

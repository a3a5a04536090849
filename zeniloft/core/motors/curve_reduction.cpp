// SPDX-License-Identifier: GPL-3.0-or-later
#include "zeniloft/core/motors/curve_reduction.h"

#include <cmath>
#include <limits>

namespace zeniloft {

namespace {

// Area under the segment a-b.
double trapezoid(const CurvePoint& a, const CurvePoint& b) {
  // Equal times give no area, and a b earlier than a gives a negative one.
  return 0.5 * (a.thrust + b.thrust) * (b.time - a.time);
}

}  // namespace

double curve_area(const std::vector<CurvePoint>& points) {
  double sum = 0.0;
  // Starts as the implicit (0, 0), so the first segment rises from the origin: (1, 10), (2, 0)
  // gives 5 + 5 = 10.
  CurvePoint prev;
  for (const CurvePoint& p : points) {
    sum += trapezoid(prev, p);
    prev = p;
  }
  return sum;
}

std::vector<CurvePoint> reduce_curve(const std::vector<CurvePoint>& points, std::size_t max_points,
                                     double area_budget) {
  const std::size_t n = points.size();
  if (n <= max_points || n < 2) return points;

  std::size_t peak = 0;
  for (std::size_t i = 1; i < n; ++i) {
    if (points[i].thrust > points[peak].thrust) peak = i;
  }
  // Index n stands for nothing; the implicit origin is the neighbour before point 0.
  std::vector<std::size_t> prev(n), next(n);
  std::vector<bool> alive(n, true);
  for (std::size_t i = 0; i < n; ++i) {
    // The two arrays link the surviving samples by index, so a removal changes two links and moves
    // no point.
    prev[i] = i == 0 ? n : i - 1;
    next[i] = i + 1;
  }
  const CurvePoint origin;
  auto at = [&](std::size_t i) -> const CurvePoint& { return i == n ? origin : points[i]; };
  // Area lost by removing point i (negative: area gained).
  auto loss = [&](std::size_t i) {
    const CurvePoint& a = at(prev[i]);
    const CurvePoint& b = at(next[i]);
    // For neighbours (0, 0) and (2, 0), point (1, 10) gives 5 + 5 - 0 = 10, the area of the
    // triangle.
    return trapezoid(a, points[i]) + trapezoid(points[i], b) - trapezoid(a, b);
  };

  double change = 0.0;  // accumulated area change so far
  std::size_t remaining = n;
  while (remaining > max_points) {
    std::size_t best = n, fallback = n;
    double best_cost = std::numeric_limits<double>::infinity();
    double fallback_cost = std::numeric_limits<double>::infinity();
    // Stopping before the last index protects the end sample, so next[i] is always a real index
    // here.
    for (std::size_t i = 0; i + 1 < n; ++i) {
      if (!alive[i] || i == peak) continue;
      const double d = loss(i);
      // The change is signed, so a removal that gains area can pay for earlier losses.
      const double after = std::fabs(change - d);
      if (after <= area_budget && std::fabs(d) < best_cost) {
        best_cost = std::fabs(d);
        best = i;
      }
      if (after < fallback_cost) {
        fallback_cost = after;
        fallback = i;
      }
    }
    const std::size_t victim = best != n ? best : fallback;
    if (victim == n) break;  // only the peak and the end are left
    // Must come before the links change, because loss() reads the victim's neighbours from them.
    change -= loss(victim);
    alive[victim] = false;
    // The origin has no entry in next, so a victim that follows it updates only its successor's
    // link.
    if (prev[victim] != n) next[prev[victim]] = next[victim];
    prev[next[victim]] = prev[victim];
    --remaining;
  }

  std::vector<CurvePoint> out;
  out.reserve(remaining);
  for (std::size_t i = 0; i < n; ++i) {
    if (alive[i]) out.push_back(points[i]);
  }
  return out;
}

}  // namespace zeniloft

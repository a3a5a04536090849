// SPDX-License-Identifier: GPL-3.0-or-later
#include "orvplot/plot_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orvplot {
namespace {

// How far past the later apogee the first view reaches, as a part of that apogee's time,
// and at least.
constexpr double kAfterApogee = 0.15;
constexpr double kMinAfterApogee = 0.5;
// A label sits this far right of its point and this far above it; two labels keep this
// far apart.
constexpr double kLabelDx = 8.0;
constexpr double kLabelDy = 4.0;
constexpr double kLabelGap = 2.0;

}  // namespace

TimeRange whole_time_range(const std::vector<FlightSpan>& flights) {
  if (flights.empty()) return {};
  TimeRange r{0.0, 0.0};
  for (const FlightSpan& f : flights) {
    r.lo = std::min(r.lo, f.first);
    r.hi = std::max(r.hi, f.last);
  }
  return r;
}

TimeRange first_time_range(const std::vector<FlightSpan>& flights) {
  const TimeRange whole = whole_time_range(flights);
  std::optional<double> later;
  for (const FlightSpan& f : flights)
    if (f.apogee && std::isfinite(*f.apogee))
      later = later ? std::max(*later, *f.apogee) : *f.apogee;
  if (!later || *later <= 0.0) return whole;
  const double margin = std::max(kAfterApogee * *later, kMinAfterApogee);
  const double hi = *later + margin;
  if (!(hi < whole.hi)) return whole;
  return {std::max(whole.lo, std::min(0.0, -margin)), hi};
}

std::vector<LabelBox> lay_out_labels(const std::vector<LabelWanted>& labels, const LabelBox& area) {
  std::vector<LabelBox> placed;
  placed.reserve(labels.size());
  const auto inside = [&area](const LabelBox& b) {
    return b.y >= area.y && b.bottom() <= area.bottom();
  };
  for (const LabelWanted& l : labels) {
    LabelBox want{l.x + kLabelDx, l.y - l.height - kLabelDy, l.width, l.height};
    if (want.right() > area.right()) want.x = l.x - kLabelDx - l.width;
    // Never out of the area's sides, even where the point is near both (a narrow plot).
    want.x = std::max(area.x, std::min(want.x, area.right() - l.width));
    if (want.y < area.y) want.y = l.y + kLabelDy;
    // Where it may go: where it wants to, or just above or below a label in its way.
    std::vector<double> ys{want.y};
    for (const LabelBox& b : placed) {
      if (want.x >= b.right() + kLabelGap || b.x >= want.right() + kLabelGap) continue;
      ys.push_back(b.y - kLabelGap - l.height);
      ys.push_back(b.bottom() + kLabelGap);
    }
    // The nearest free place inside the area, else the nearest free place at all: below
    // the lowest label in its way there is always one.
    LabelBox best = want;
    double best_cost = std::numeric_limits<double>::infinity();
    for (const double y : ys) {
      LabelBox box = want;
      box.y = y;
      LabelBox padded{box.x - kLabelGap / 2, box.y - kLabelGap / 2, box.width + kLabelGap,
                      box.height + kLabelGap};
      if (std::any_of(placed.begin(), placed.end(),
                      [&padded](const LabelBox& b) { return padded.overlaps(b); }))
        continue;
      const double cost = std::fabs(y - want.y) + (inside(box) ? 0.0 : 1e9);
      if (cost < best_cost) {
        best_cost = cost;
        best = box;
      }
    }
    placed.push_back(best);
  }
  return placed;
}

}  // namespace orvplot

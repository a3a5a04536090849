// SPDX-License-Identifier: GPL-3.0-or-later
#include "orvplot/axis_scale.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "common/ticks.h"

namespace orvplot {

// The tick rule is the project's one (the thrust-curve editor's plot uses it too).
double nice_step(double span, int intervals) { return common::nice_step(span, intervals); }

AxisRange drawable_range(double lo, double hi) {
  AxisRange r;
  if (std::isnan(lo) || std::isnan(hi)) {
    r.change = AxisRange::Change::kCut;
    return r;
  }
  if (hi < lo) std::swap(lo, hi);
  const auto cut = [&r](double v) {
    if (v > kAxisLimit || v < -kAxisLimit) {
      r.change = AxisRange::Change::kCut;
      return v > 0 ? kAxisLimit : -kAxisLimit;
    }
    return v;
  };
  lo = cut(lo);
  hi = cut(hi);
  if (hi == lo) {
    const double pad = lo == 0.0 ? 1.0 : std::fabs(lo) * 0.1;
    r.lo = std::max(lo - pad, -kAxisLimit);
    r.hi = std::min(hi + pad, kAxisLimit);
    return r;
  }
  const double size = std::max(std::fabs(lo), std::fabs(hi));
  const double min_span = std::max(size * kMinRelativeSpan, kMinSpan);
  if (hi - lo < min_span) {
    const double mid = lo / 2 + hi / 2;
    lo = mid - min_span / 2;
    hi = mid + min_span / 2;
    if (r.change == AxisRange::Change::kNone) r.change = AxisRange::Change::kWidened;
  }
  r.lo = lo;
  r.hi = hi;
  return r;
}

double tick_step(double lo, double hi, int intervals) {
  const double span = hi - lo;
  if (!(span > 0.0) || !std::isfinite(span)) return 1.0;
  double step = nice_step(span, intervals);
  // Each pass doubles the spacing at least (1 -> 2 -> 5 -> 10): a few dozen passes
  // reach any finite width.
  for (int pass = 0; pass < 2100; ++pass) {
    if (std::isfinite(step) && lo + step != lo && hi + step != hi && span / step <= kMaxTicks)
      return step;
    step = nice_step(step * 1.5, 1);
  }
  return span;
}

AxisRange nice_range(double lo, double hi, int intervals) {
  AxisRange r = drawable_range(lo, hi);
  const double step = tick_step(r.lo, r.hi, intervals);
  const double a = std::floor(r.lo / step + 1e-9) * step;
  const double b = std::ceil(r.hi / step - 1e-9) * step;
  // An end is moved out to its tick only while that stays inside the limit.
  if (a >= -kAxisLimit) r.lo = a;
  if (b <= kAxisLimit) r.hi = b;
  return r;
}

int label_digits(double lo, double hi, double step) {
  const double size = std::max(std::fabs(lo), std::fabs(hi));
  if (!(step > 0.0) || !std::isfinite(step) || !(size > step) || !std::isfinite(size)) return 6;
  const double digits = std::ceil(std::log10(size / step)) + 1;
  return static_cast<int>(std::clamp(digits, 6.0, 17.0));
}

}  // namespace orvplot

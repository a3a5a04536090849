// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ticks.h"

#include <cmath>
#include <initializer_list>

namespace common {

// Turns an axis range into tick positions in two independent steps: nice_step derives a round
// spacing from the width, and tick_values counts whole multiples of a spacing inside the range.
double nice_step(double span, int intervals) {
  if (!(span > 0.0) || !std::isfinite(span) || intervals < 1) return 1.0;
  const double raw = span / intervals;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0, 10.0}) {
    // Span 10 in 4 parts: raw 2.5, power 1, so 5 is taken.
    if (m * power >= raw * (1.0 - 1e-9)) return m * power;
  }
  return 10.0 * power;
}

std::vector<double> tick_values(double lo, double hi, double step, int max_ticks) {
  std::vector<double> ticks;
  if (!std::isfinite(lo) || !std::isfinite(hi) || !(step > 0.0) || !std::isfinite(step) ||
      hi < lo || max_ticks < 1)
    return ticks;
  // Works in whole multiples, so no error builds up as repeated adding of step would cause.
  const double first = std::ceil(lo / step - 1e-9);
  const double last = std::floor(hi / step + 1e-9);
  if (!std::isfinite(first) || !std::isfinite(last) || last - first + 1 > max_ticks) return ticks;
  for (double k = first; k <= last; k += 1.0) {
    const double v = k * step;
    // A tick at zero reads "0", never "-0".
    ticks.push_back(v == 0.0 ? 0.0 : v);
  }
  return ticks;
}

}  // namespace common

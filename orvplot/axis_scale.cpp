#include "orvplot/axis_scale.h"

#include <cmath>
#include <initializer_list>
#include <utility>

namespace orvplot {

double nice_step(double span, int intervals) {
  if (!(span > 0.0) || !std::isfinite(span) || intervals < 1) return 1.0;
  const double raw = span / intervals;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0, 10.0}) {
    if (m * power >= raw * (1.0 - 1e-9)) return m * power;
  }
  return 10.0 * power;
}

AxisRange nice_range(double lo, double hi, int intervals) {
  if (!std::isfinite(lo) || !std::isfinite(hi)) return {};
  if (hi < lo) std::swap(lo, hi);
  if (hi == lo) {
    const double pad = lo == 0.0 ? 1.0 : std::fabs(lo) * 0.1;
    lo -= pad;
    hi += pad;
  }
  const double step = nice_step(hi - lo, intervals);
  return {std::floor(lo / step + 1e-9) * step, std::ceil(hi / step - 1e-9) * step};
}

}  // namespace orvplot

// Round numbers for the plot's axes: a tick spacing of 1, 2 or 5 times a power of ten,
// and a full-flight range that starts and ends on such ticks.
#pragma once

namespace orvplot {

// The smallest 1/2/5 x 10^k spacing that splits `span` into at most `intervals` parts.
// A span that is not positive or not finite gives 1.
double nice_step(double span, int intervals);

struct AxisRange {
  double lo = 0.0;
  double hi = 1.0;
};

// [lo, hi] widened to whole ticks of nice_step(hi - lo, intervals); a flat or
// non-finite range still gives a usable, non-empty one around it.
AxisRange nice_range(double lo, double hi, int intervals);

}  // namespace orvplot

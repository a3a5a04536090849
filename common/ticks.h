// SPDX-License-Identifier: GPL-3.0-or-later
// Round-number ticks for a plot's axes: a spacing of 1, 2 or 5 times a power of ten.
// Every plot of the project (the flight graph, the thrust-curve editor) takes its tick
// spacing from here, so their axes read alike.
#pragma once

#include <vector>

namespace common {

// The smallest 1/2/5 x 10^k spacing that splits `span` into at most `intervals` parts.
// A span that is not positive or not finite, or fewer than one interval, gives 1.
double nice_step(double span, int intervals);

// The multiples of `step` from the first at or after `lo` to the last at or before
// `hi` (a little rounding aside, so that the ends of a nice range are ticks). Empty
// when the range or step is not usable or would give more than `max_ticks` ticks.
std::vector<double> tick_values(double lo, double hi, double step, int max_ticks = 100);

}  // namespace common

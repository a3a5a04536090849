// SPDX-License-Identifier: GPL-3.0-or-later
// Round numbers for the plot's axes: a tick spacing of 1, 2 or 5 times a power of ten,
// and a full-flight range that starts and ends on such ticks.
//
// The chart library lays ticks out by adding the spacing to the first tick until it
// passes the end, and names each one: a range whose width is not a finite number, or a
// spacing too small to change a value of the range's size, never ends that walk. Every
// range and spacing handed to an axis therefore goes through the rules here, whatever
// numbers a file holds.
#pragma once

namespace orvplot {

// The largest size of value an axis shows: twice it is still a finite number, so every
// range inside it has a finite width.
constexpr double kAxisLimit = 1e307;
// An axis is never narrower than this part of the size of its values: a spacing of a
// sixth of it is still thousands of times the values' own precision.
constexpr double kMinRelativeSpan = 1e-9;
// Nor narrower than this, near zero.
constexpr double kMinSpan = 1e-300;
// The most ticks an axis is given.
constexpr int kMaxTicks = 40;

// The smallest 1/2/5 x 10^k spacing that splits `span` into at most `intervals` parts.
// A span that is not positive or not finite gives 1.
double nice_step(double span, int intervals);

struct AxisRange {
  double lo = 0.0;
  double hi = 1.0;
  // Why the range is not the values' own (kNone when it is).
  enum class Change { kNone, kCut, kWidened } change = Change::kNone;
};

// [lo, hi] as an axis can show it: finite, inside +-kAxisLimit (values beyond, or
// infinite, are cut to it: kCut), and at least kMinRelativeSpan of the values' size
// wide (a narrower range is widened about its middle: kWidened). A flat range (lo ==
// hi) gets a tenth of its value on each side, or 1 at zero, with no change reported.
// Not-a-number gives 0 to 1, reported as cut.
AxisRange drawable_range(double lo, double hi);

// drawable_range(lo, hi) widened to whole ticks of tick_step over it.
AxisRange nice_range(double lo, double hi, int intervals);

// The tick spacing for an axis showing [lo, hi] (a drawable range): nice_step of its
// width, grown as needed so that adding it changes both ends and the range holds at
// most kMaxTicks of it.
double tick_step(double lo, double hi, int intervals);

// Significant digits for the tick labels of [lo, hi] at `step`: enough that two
// neighbouring ticks read differently, at least 6 and at most 17 (all a number has).
int label_digits(double lo, double hi, double step);

}  // namespace orvplot

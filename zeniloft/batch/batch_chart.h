// SPDX-License-Identifier: GPL-3.0-or-later
// The batch results chart: one horizontal bar per simulation's maximum altitude in the
// graph area (the first on the strip above the plot) and a scale strip under it.
#pragma once

#include "zeniloft/core/flight/state.h"

namespace zeniloft {

class Program;

// The distance between the scale's ticks for the longest bar.
double chart_tick_step(double chart_max);
// The step the scale strip is drawn with: chart_tick_step, grown tenfold while the
// strip would need more ticks than it can hold.
double chart_scale_step(double chart_max);

// The longest bar: the largest value of batch_result rows 0..10 as the table holds
// them, 0 when none is positive.
double chart_maximum(const BatchRows& rows);
// The rows as the chart shows them and keeps them: in the English systems the
// altitudes are turned into feet. Raises common::RuntimeError (6) for a value too
// large to turn into feet.
void chart_rows_in_shown_units(BatchRows& rows, MeasureSystem units);

// Draws the chart of batch_result rows 0..10 (`drawdat`). In the English systems the
// rows are turned into feet first and keep those values. Raises common::RuntimeError
// (6) for a value too large to turn into feet.
void drawdat(Program& program);

}  // namespace zeniloft

// The batch results chart: one horizontal bar per simulation's maximum altitude in the
// graph area (the first on the strip above the plot) and a scale strip under it.
#pragma once

namespace zeniloft {

class Program;

// The distance between the scale's ticks for the longest bar.
double chart_tick_step(double chart_max);

// Draws the chart of batch_result rows 0..10 (`drawdat`). In the English systems the
// rows are turned into feet first and keep those values. Raises common::RuntimeError
// (6) for a value too large to turn into feet.
void drawdat(Program& program);

}  // namespace zeniloft

// SPDX-License-Identifier: GPL-3.0-or-later
// Switching the measurement system: the Measure In commands, the conversion of the
// burn rows' diameters and weights, and the unit labels and result texts of the window.
#pragma once

#include <string>

#include "zeniloft/core/units/units.h"

namespace zeniloft {

class Program;
struct State;

// Converts the stage diameters and weights of burns 1-3 from the current system to
// system `s` and shows them: through refresh_inputs when a simulation file is
// open, otherwise straight into the diameter and weight boxes ("0.0#", empty for 0).
// Leaves `units` to the caller. A value that would not fit a number after conversion
// is reported ("Convert Units") and nothing is changed; returns false then.
bool convert_units(Program& program, MeasureSystem s);

// The text of a result panel in system `units`, from the metric results of the state:
// "328.1 feet", "111.7  MPH", "50.0 M/sec", ...
enum class ResultPanel { max_alt, max_acc, max_vel, burnout, lrod_vel };
std::string result_text(const State& st, ResultPanel panel, MeasureSystem units);

// The Measure In command for system `s` (menumes1..menumes4 are 0..3): converts the
// values, checks its entry, sets the unit labels, rewrites the result panels that show
// a result and the elevation of the properties dialog, and redraws the motor (its
// dimensions follow the system).
void menumes_click(Program& program, MeasureSystem s);

}  // namespace zeniloft

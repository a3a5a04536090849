// SPDX-License-Identifier: GPL-3.0-or-later
// Showing the simulation record in the main window, its menus and the properties
// dialog, after a file is opened and after the properties dialog closes.
#pragma once

#include <string>

namespace zeniloft {

class Program;

// Does nothing until a simulation file has been opened. Takes the measurement system,
// time step and launch-rod length from the record. Elevation shows in whole feet in
// the English systems. Raises only what show_total_weight raises.
void refresh_inputs(Program& program);

// A stage value as its box shows it: "0.0#", and an empty box for 0.
std::string stage_value_text(float value);

// Shows the burn arrangement of the properties dialog with the red frames.
void show_burn_arrangement(Program& program);

}  // namespace zeniloft

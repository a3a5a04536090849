// SPDX-License-Identifier: GPL-3.0-or-later
// The flight integration: a fixed-step simulation of the vertical flight of a rocket of
// up to three burns, from liftoff to the step just past apogee.
//
// The coarse pass (final_pass 0, 0.04 s) only finds the maxima that scale the graph;
// the display pass (final_pass 1, time step `resolution`) also draws the flight, fills
// the result panels and, when write_output is 1, writes the data-point file.
#pragma once

#include <string>

#include "zeniloft/core/flight/flight_report.h"
#include "zeniloft/core/flight/state.h"

namespace zeniloft {

constexpr double kCoarseStep = 0.04;       // seconds, first pass
constexpr double kLongestFlight = 1000.0;  // seconds
// The smallest display step accepted, the finest the Options menu offers: a step taken
// from a simulation file never makes a run do more work, or write a longer data-point
// file, than the menu allows (a million steps up to kLongestFlight).
constexpr float kSmallestStep = 0.001f;  // seconds

// Runs one pass over the state block, telling `report` of each step (see FlightReport).
// Results are stored (as 32-bit floats) only when the pass succeeds. A fault ends the
// pass at once: the data-point file is closed, the fault is reported as "Maincalc",
// and calc_error takes its number. Returns whether the pass ran to its end.
// `comments` is the comment for the data-point file's title line (the text of the
// window's comments box, which may be newer than sim.comments); null takes sim.comments.
bool maincalc(State& s, FlightReport& report, const std::string* comments = nullptr);

}  // namespace zeniloft

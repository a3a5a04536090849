// The flight integration: a fixed-step simulation of the vertical flight of a rocket of
// up to three burns, from liftoff to the step just past apogee.
//
// The coarse pass (final_pass 0, 0.04 s) only finds the maxima that scale the graph;
// the display pass (final_pass 1, time step `resolution`) also draws the flight, fills
// the result panels and, when write_output is 1, writes the data-point file.
#pragma once

#include "common/platform.h"
#include "zeniloft/core/flight/flight_display.h"
#include "zeniloft/core/flight/state.h"

namespace zeniloft {

constexpr double kCoarseStep = 0.04;     // seconds, first pass
constexpr double kLongestFlight = 1000.0;  // seconds
// The smallest display step accepted, the finest the Options menu offers: a step taken
// from a simulation file never makes a run do more work, or write a longer data-point
// file, than the menu allows (a million steps up to kLongestFlight).
constexpr float kSmallestStep = 0.001f;  // seconds

// Runs one pass over the state block. Results are stored (as 32-bit floats) only when
// the pass succeeds. A fault ends the pass at once: the data-point file is closed, a
// "Maincalc" message box reports it, and calc_error takes its number.
// platform.do_events() runs once per step, so handlers may run in between.
void maincalc(State& s, common::Platform& platform, const FlightDisplay& display = {});

}  // namespace zeniloft

// SPDX-License-Identifier: GPL-3.0-or-later
// The flight integration: a fixed-step simulation of the vertical flight of a rocket of
// up to three burns, from liftoff to the step just past apogee.
//
// The coarse pass (0.04 s) only finds the maxima that scale the graph; the display
// pass (time step `resolution`) also draws the flight and fills the result panels.
#pragma once

#include <string>

#include "zeniloft/core/flight/flight_report.h"
#include "zeniloft/core/flight/flight_setup.h"
#include "zeniloft/core/flight/state.h"

namespace zeniloft {

constexpr double kCoarseStep = 0.04;       // seconds, first pass
constexpr double kLongestFlight = 1000.0;  // seconds
// The smallest display step accepted, the finest the Options menu offers: a step taken
// from a simulation file never makes a run do more work, or write a longer data-point
// file, than the menu allows (a million steps up to kLongestFlight).
constexpr float kSmallestStep = 0.001f;  // seconds

// Flies `setup`: the coarse pass, then, when it completed, the display pass scaled by
// it, telling `report` of each step (see FlightReport). A fault ends a pass at once and
// is reported as "Maincalc"; the results say which pass ended how. Pass a
// DataPointWriter as the report to have the display pass's steps written out.
FlightResults fly(const FlightSetup& setup, FlightReport& report);

// The two passes one at a time, for a caller that does something between them.
PassResults fly_pass(const FlightSetup& setup, FlightReport& report);
// `scales` takes the display pass's scales once the pass has worked them out.
PassResults fly_display_pass(const FlightSetup& setup, const PassResults& coarse,
                             FlightReport& report, GraphScales& scales);

}  // namespace zeniloft

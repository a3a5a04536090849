// SPDX-License-Identifier: GPL-3.0-or-later
// The flight a simulation file describes, set up without a window: the record's
// airframe and options read as the window reads them when the file is opened and
// Calc is pressed, and each burn's motor read straight from its motor file (each file
// read once).
#pragma once

#include <optional>
#include <string>

#include "common/report.h"
#include "zeniloft/core/flight/flight_setup.h"
#include "zeniloft/core/flight/state.h"

namespace zeniloft {

// The setup of `sim` with its motor files looked up in `dir` (base names only) and the
// constants `constants`. Nothing when a burn's motor cannot be flown: its file cannot
// be read ("Load Combo"), the motor is not in it ("Find Combo"), or its curve cannot
// be worked out ("Draw"); the reason is reported to `report`.
std::optional<FlightSetup> load_flight(const SimRecord& sim, const std::string& dir,
                                       common::Report& report,
                                       const FlightConstants& constants = FlightConstants{});

// `sim` as the window holds it once Open has shown it and Calc has gathered it: the
// step, burn mode and separation a fresh window flies for values outside the options,
// the base drag and elevation as the properties dialog shows them, and no airframe of
// its own for a burn that flies in burn 1's.
SimRecord as_gathered(const SimRecord& sim);

// load_flight of a record already gathered (as_gathered, or the window's gather_inputs):
// its fields are flown as they stand.
std::optional<FlightSetup> load_gathered_flight(
    const SimRecord& sim, const std::string& dir, common::Report& report,
    const FlightConstants& constants = FlightConstants{});

}  // namespace zeniloft

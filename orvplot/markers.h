// SPDX-License-Identifier: GPL-3.0-or-later
// The points of a flight worth marking: apogee, maximum velocity and each burnout.
// The file carries no thrust, so burnouts are found from the mass: while a motor
// burns, the mass falls at a steady rate (a constant mass flow over the burn time);
// when it stops falling, the burn is over. The written mass keeps three decimals, so
// a slow burn shows as a step of one gram every few lines; a spell of burning is a run
// of such steps at a steady spacing, and a stage dropping off is a single step much
// larger than its neighbours. The last gram step can come a whole spacing before the
// motor stops; the acceleration, whose slope breaks where the thrust ends, pins the
// burnout down to the line.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "orvplot/data_point_reader.h"

namespace orvplot {

enum class MarkerKind { kApogee, kMaxVelocity, kBurnout, kEvent };

struct Marker {
  MarkerKind kind = MarkerKind::kApogee;
  std::size_t index = 0;  // data line (0-based) the marker sits on
  std::string name;       // a log's event ("Drogue"); empty for the others
};

// Burnouts in time order, then apogee and maximum velocity. An empty flight has none;
// a burn still going at the end of the data has no burnout, and a flight without a
// velocity column (an altimeter log) no maximum-velocity marker.
std::vector<Marker> find_markers(const FlightData& data);

// Just the burnouts: for each spell of falling mass, the line of the sharpest bend in
// the acceleration between its last mass step and the latest line it can have ended on.
std::vector<std::size_t> find_burnouts(const std::vector<double>& mass,
                                       const std::vector<double>& accel);

}  // namespace orvplot

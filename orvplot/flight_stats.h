// SPDX-License-Identifier: GPL-3.0-or-later
// The figures a flight is compared by: apogee, its time, the highest velocity and
// acceleration and the altitude at burnout, for a simulation and an altimeter log
// alike, and how far one flight's figures are from another's.
#pragma once

#include <optional>

#include "orvplot/data_point_reader.h"

namespace orvplot {

// All SI, altitude above the pad, time from lift-off. What a flight does not show (a log
// without a velocity column, a flight whose mass never falls) is left empty.
struct FlightStats {
  double apogee_m = 0, apogee_time_s = 0;
  std::optional<double> max_velocity_mps, max_acceleration_mps2, burnout_altitude_m;
};

// The highest altitude (of samples sharing it, the one nearest standing still), the highest
// velocity and acceleration of the columns present during the ascent (from lift-off at time
// 0 to the apogee; the apogee's own sample left out of the acceleration, as an ejection
// charge's shock sits there), and the altitude at the last burnout found in the mass. An
// empty flight gives zeros and nothing else.
FlightStats flight_stats(const FlightData& f);

// One quantity of a flight against the same quantity of the first: the difference in
// its unit and in percent of the first. Empty where either flight does not know the
// quantity; the percentage is also empty where the first flight's value is 0.
struct Difference {
  std::optional<double> absolute, percent;
};

struct StatsDifference {
  Difference apogee_m, apogee_time_s, max_velocity_mps, max_acceleration_mps2, burnout_altitude_m;
};

Difference difference(const std::optional<double>& base, const std::optional<double>& other);
StatsDifference stats_difference(const FlightStats& base, const FlightStats& other);

}  // namespace orvplot

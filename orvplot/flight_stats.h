// SPDX-License-Identifier: GPL-3.0-or-later
// The figures a flight is compared by: apogee, its time, the highest velocity and
// acceleration, the altitude at burnout and the descent rates under drogue and main,
// for a simulation and an altimeter log alike, and how far one flight's figures are
// from another's.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "orvplot/altimeter_log.h"
#include "orvplot/data_point_reader.h"

namespace orvplot {

// All SI, altitude above the pad, time from lift-off. What a flight does not show (a log
// without a velocity column, a flight whose mass never falls) is left empty.
struct FlightStats {
  double apogee_m = 0, apogee_time_s = 0;
  std::optional<double> max_velocity_mps, max_acceleration_mps2, burnout_altitude_m;
  // Mean descent speeds (positive) under each recovery device (flight_events.h).
  std::optional<double> drogue_descent_mps, main_descent_mps;
};

// The apogee's sample: the highest altitude, of samples sharing it the one nearest
// standing still; size() when the flight has no finite altitude.
std::size_t apogee_index(const FlightData& f);

// The highest altitude (of samples sharing it, the one nearest standing still), the highest
// velocity and acceleration of the columns present during the ascent (from lift-off at time
// 0 to the apogee; the apogee's own sample left out of the acceleration, as an ejection
// charge's shock sits there), the altitude at the last burnout found in the mass, and the
// descent rates of its events (`logged`: an altimeter log's own events). An empty flight
// gives zeros and nothing else.
FlightStats flight_stats(const FlightData& f, const std::vector<LogEvent>& logged = {});

// One quantity of a flight against the same quantity of the first: the difference in
// its unit and in percent of the first. Empty where either flight does not know the
// quantity; the percentage is also empty where the first flight's value is 0.
struct Difference {
  std::optional<double> absolute, percent;
};

struct StatsDifference {
  Difference apogee_m, apogee_time_s, max_velocity_mps, max_acceleration_mps2, burnout_altitude_m;
  Difference drogue_descent_mps, main_descent_mps;
};

Difference difference(const std::optional<double>& base, const std::optional<double>& other);
StatsDifference stats_difference(const FlightStats& base, const FlightStats& other);

}  // namespace orvplot

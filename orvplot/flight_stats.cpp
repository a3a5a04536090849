// SPDX-License-Identifier: GPL-3.0-or-later
#include "orvplot/flight_stats.h"

#include <cmath>

#include "orvplot/flight_events.h"
#include "orvplot/markers.h"

namespace orvplot {
namespace {

// The highest finite value of col[from, to).
std::optional<double> column_max(const std::vector<double>& col, std::size_t from, std::size_t to) {
  std::optional<double> best;
  for (std::size_t i = from; i < to && i < col.size(); ++i)
    if (std::isfinite(col[i]) && (!best || col[i] > *best)) best = col[i];
  return best;
}

}  // namespace

std::size_t apogee_index(const FlightData& f) {
  const std::size_t n = f.size();
  if (f.h.size() != n) return n;
  const bool has_v = f.v.size() == n;
  std::size_t top = n;
  for (std::size_t i = 0; i < n; ++i) {
    if (!std::isfinite(f.h[i])) continue;
    // Near the top several samples can share the highest value: the apogee is the one
    // where the rocket stands still, as the graph's marker shows it.
    if (top == n || f.h[i] > f.h[top] ||
        (f.h[i] == f.h[top] && has_v && std::fabs(f.v[i]) < std::fabs(f.v[top])))
      top = i;
  }
  return top;
}

FlightStats flight_stats(const FlightData& f, const std::vector<LogEvent>& logged) {
  FlightStats s;
  const std::size_t n = f.size();
  if (n == 0 || f.h.size() != n) return s;
  const bool has_v = f.v.size() == n;
  const std::size_t top = apogee_index(f);
  if (top == n) return s;
  s.apogee_m = f.h[top];
  s.apogee_time_s = f.t[top];
  // The ascent, from lift-off (time 0, or the first sample of a log that begins in
  // flight) to the apogee: what a log holds after it (an ejection charge's shock at the
  // top, junk written after landing) is no figure of the flight a prediction describes.
  // The apogee's own sample is left out of the acceleration: the charge fires there.
  std::size_t from = 0;
  while (from < top && !(f.t[from] >= 0)) ++from;
  if (has_v) s.max_velocity_mps = column_max(f.v, from, top + 1);
  if (f.a.size() == n) s.max_acceleration_mps2 = column_max(f.a, from, std::max(top, from + 1));
  // The last burnout ends the powered flight; a flight without a mass column has none.
  if (f.m.size() == n && f.a.size() == n) {
    const std::vector<std::size_t> burnouts = find_burnouts(f.m, f.a);
    if (!burnouts.empty() && burnouts.back() < n) s.burnout_altitude_m = f.h[burnouts.back()];
  }
  const FlightEvents events = find_flight_events(f, logged);
  s.drogue_descent_mps = events.drogue_descent_mps;
  s.main_descent_mps = events.main_descent_mps;
  return s;
}

Difference difference(const std::optional<double>& base, const std::optional<double>& other) {
  Difference d;
  if (!base || !other) return d;
  const double diff = *other - *base;
  if (!std::isfinite(diff)) return d;
  d.absolute = diff;
  if (*base != 0.0) {
    const double pct = 100.0 * diff / std::fabs(*base);
    if (std::isfinite(pct)) d.percent = pct;
  }
  return d;
}

StatsDifference stats_difference(const FlightStats& base, const FlightStats& other) {
  StatsDifference d;
  d.apogee_m = difference(base.apogee_m, other.apogee_m);
  d.apogee_time_s = difference(base.apogee_time_s, other.apogee_time_s);
  d.max_velocity_mps = difference(base.max_velocity_mps, other.max_velocity_mps);
  d.max_acceleration_mps2 = difference(base.max_acceleration_mps2, other.max_acceleration_mps2);
  d.burnout_altitude_m = difference(base.burnout_altitude_m, other.burnout_altitude_m);
  d.drogue_descent_mps = difference(base.drogue_descent_mps, other.drogue_descent_mps);
  d.main_descent_mps = difference(base.main_descent_mps, other.main_descent_mps);
  return d;
}

}  // namespace orvplot

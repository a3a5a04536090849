// SPDX-License-Identifier: GPL-3.0-or-later
// The pieces of the flight model that a pass combines: the burn schedule, the
// launch-site atmosphere, thrust interpolation along a motor curve and the Mach drag
// ramp. The per-step ones are inline: they run millions of times per pass.
#pragma once

#include "common/errors.h"
#include "zeniloft/core/flight/flight_setup.h"
#include "zeniloft/core/flight/state.h"

namespace zeniloft {

constexpr double kNeverSeparates = 999999.0;  // separation time meaning never
constexpr int kLastCurveSample = 20;

// The density table: the ratio to the launch-site density drops by a decrement every
// 100 m, and the decrement shrinks by a constant factor after each use.
constexpr double kDensityInterval = 100.0;  // meters per density-table step
constexpr double kFirstDecrement = 0.009878;
constexpr double kDecrementFactor = 0.990552;  // applied to the decrement after each use

// Ignition, burnout and separation times of the burns of one pass. sep[b] is the time
// at which the stack below the next stage drops off while stage b is the lowest.
struct BurnSchedule {
  double ign[kBurnSlots] = {};
  double bo[kBurnSlots] = {};
  float sep[kBurnSlots] = {};
};

// From each burn's burn time and delay by burn_mode and stage_sep, burns
// 0..last_burn. Mode 1: each delay counts from the previous burnout; mode 2: burn 2's
// delay from liftoff, burn 3's from the later of the first two burnouts; mode 3: every
// delay from liftoff.
BurnSchedule burn_schedule(const FlightSetup& s);
// The same for the burn table and simulation record of `s`.
BurnSchedule burn_schedule(const State& s, int last_burn);

// The density ratio, its next decrement and the launch-site density after the
// decrements of the site's elevation: one per 100 m above the first 100 m, the ratio
// kept at 0.01 or above.
struct SiteAtmosphere {
  double ratio = 1.0;
  double dec = kFirstDecrement;
  double rho0 = 0.0;  // kg/m^3
};
SiteAtmosphere launch_site_atmosphere(float elevation, float const_gas);

// Where a burn stands on its motor curve: the sample it is heading for and the last
// sample it has passed (the implicit point (0, 0) at first).
struct CurveCursor {
  int seg = 1;
  double t_lo = 0.0;
  double f_lo = 0.0;
};

// Thrust of one motor of `br` at tau seconds after ignition. The cursor moves on by at
// most one sample per call, so with a step longer than the sample spacing it lags and
// the interpolation runs on along the last segment until it catches up. Raises 9 for
// a sample index past 20 and 11 for two samples at the same time.
inline double curve_thrust(const BurnRecord& br, CurveCursor& c, double tau) {
  int k = c.seg;
  common::check_index(k, 0, kLastCurveSample);
  if (tau > br.curve_time[k]) {
    c.t_lo = br.curve_time[k];
    c.f_lo = br.curve_thrust[k];
    ++c.seg;
    ++k;
    common::check_index(k, 0, kLastCurveSample);
  }
  double span = br.curve_time[k] - c.t_lo;
  if (span == 0.0) common::raise(common::kDivisionByZero);
  return c.f_lo + (tau - c.t_lo) * (br.curve_thrust[k] - c.f_lo) / span;
}

// The drag coefficient at velocity v: cdt up to mach_lo, rising linearly to 2 cdt at
// the speed of sound, falling back to cdt at mach_hi, never below cdt.
inline double mach_drag_coefficient(double cdt, double v, double mach_lo, double const_mach,
                                    double mach_hi) {
  double cm;
  if (v < mach_lo) {
    cm = cdt;
  } else if (v < const_mach) {
    cm = common::checked_div(2.0 * cdt * (v - mach_lo), const_mach - mach_lo);
  } else if (v < mach_hi) {
    cm = cdt * (2.0 - common::checked_div(v - const_mach, mach_hi - const_mach));
  } else {
    cm = cdt;
  }
  if (cm < cdt) cm = cdt;
  return cm;
}

}  // namespace zeniloft

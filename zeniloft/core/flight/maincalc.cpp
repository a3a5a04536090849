// SPDX-License-Identifier: GPL-3.0-or-later
#include "zeniloft/core/flight/maincalc.h"

#include <cmath>
#include <new>

#include "common/errors.h"
#include "common/record.h"
#include "zeniloft/core/flight/flight_physics.h"
#include "zeniloft/core/flight/flight_setup.h"
#include "zeniloft/core/units/units.h"

namespace zeniloft {
namespace {

using common::check_index;
using common::raise;
using common::to_single;

constexpr double kPi = 3.1415927;
constexpr double kVanishingRatio = 1e-12;

double reference_area(float diameter) {
  double r = static_cast<double>(diameter) / 2.0;
  return kPi * (r * r);
}

// One pass over `setup`. Raises common::RuntimeError on a fault; `r` holds what the
// pass reached by then.
void integrate_pass(const FlightSetup& setup, bool show, const PassResults* coarse,
                    FlightReport& report, PassResults& r, GraphScales& scales) {
  const int last_burn = setup.last_burn;
  check_index(last_burn, 0, 2);
  const FlightConstants& k = setup.constants;

  // The display pass's step comes from the settings or a simulation file. One that is
  // not positive never reaches the end of the flight, and one finer than the menu's
  // finest makes minutes of work and gigabytes of data-point file out of one run:
  // both are refused before anything is drawn or written.
  const double dt = show ? static_cast<double>(setup.resolution) : kCoarseStep;
  if (!(dt >= kSmallestStep) || !std::isfinite(dt)) raise(common::kInvalidProcedureCall);

  // Unit factors and the burn schedule.
  const double wfac = kilograms_per_weight_unit(setup.units);
  const double lfac = meters_per_length_unit(setup.units);
  const BurnSchedule sched = burn_schedule(setup);

  // Masses and reference diameters.
  float mstage[kBurnSlots] = {}, mstack[kBurnSlots] = {}, dref[kBurnSlots] = {};
  double prop[kBurnSlots] = {};
  for (int b = 0; b <= last_burn; ++b) {
    const BurnRecord& br = setup.burn[b].motor;
    mstage[b] = to_single(br.num_motor * static_cast<double>(br.total_weight) +
                          setup.burn[b].weight * wfac);
    prop[b] = br.num_motor * static_cast<double>(br.prop_weight);
  }
  mstack[0] = to_single(static_cast<double>(mstage[0]) + mstage[1] + mstage[2]);
  mstack[1] = to_single(static_cast<double>(mstage[2]) + mstage[1]);
  mstack[2] = mstage[2];
  for (int b = 0; b <= last_burn; ++b) {
    float largest = setup.burn[b].diameter;
    for (int j = b + 1; j <= last_burn; ++j)
      if (setup.burn[j].diameter > largest) largest = setup.burn[j].diameter;
    dref[b] = to_single(largest * lfac);
  }

  if (show) {
    report.display_begins();
    scales = graph_scales(*coarse, setup.curve_scale_f);
    report.display_scaled(scales);
  }

  // Launch-site atmosphere; the ratio and its decrement carry on into the flight.
  const SiteAtmosphere at = launch_site_atmosphere(setup.elevation, k.gas);
  double ratio = at.ratio, dec = at.dec;
  const double rho0 = at.rho0;

  // Initial state.
  double next_h = 1.0;
  double h = 0.0, t = 0.0, v = 0.0, a = 0.0;
  CurveCursor cursor[kBurnSlots];
  int stage = 0;
  double m = mstack[0];
  double area = reference_area(dref[0]);
  double cd = setup.burn[0].cd;
  double amax = 0.0, vmax = 0.0, amin = 0.0, dmax = 0.0;
  bool rose = false;
  double last_thrust_time = 0.0;
  bool sound_drawn = false;

  // Propellant burnt per step: a constant mass flow over each burn time.
  double dm[kBurnSlots] = {};
  bool no_burn_time[kBurnSlots] = {};
  for (int b = 0; b <= last_burn; ++b) {
    float bt = setup.burn[b].motor.burn_time;
    if (bt == 0.0f) {
      no_burn_time[b] = true;
    } else {
      dm[b] = prop[b] / bt * dt;
    }
  }

  // Time steps.
  for (;;) {
    report.between_steps();
    double thrust = 0.0;
    t += dt;
    bool burning = false;

    // Stage change: the spent stack below drops off and the rest flies on with its
    // motors fully loaded.
    if (t >= sched.sep[stage] && last_burn != 0) {
      stage = next_stage(setup.burn_mode, stage);
      check_index(stage, 0, kBurnSlots - 1);
      m = mstack[stage];
      area = reference_area(dref[stage]);
      cd = setup.burn[stage].cd;
    }

    for (int b = 0; b <= last_burn; ++b) {
      if (!(sched.ign[b] <= t && t <= sched.bo[b])) continue;
      burning = true;
      const BurnRecord& br = setup.burn[b].motor;
      thrust += br.num_motor * curve_thrust(br, cursor[b], t - sched.ign[b]);
      if (no_burn_time[b]) raise(common::kDivisionByZero);
      m -= dm[b];
      if (show) report.burn_bar(b, sched.ign[b], t);
    }

    // Air density falls one table step per 100 m climbed, at most one per step.
    double rho;
    if (setup.check_dens) {
      if (h > next_h) {
        next_h += kDensityInterval;
        ratio -= dec;
        dec *= kDecrementFactor;
      }
      if (ratio <= 0.0) ratio = kVanishingRatio;
      rho = ratio * rho0;
    } else {
      rho = rho0;
    }

    double cdt = burning ? cd * setup.base_drag : cd;

    // Drag rises to twice its value at Mach 1 and falls back to it by mach_hi.
    double cm = cdt;
    if (setup.check_mach) cm = mach_drag_coefficient(cdt, v, k.mach_lo, k.mach, k.mach_hi);

    // D = A cm v^2 rho / 2, always against the motion's upward sense.
    double drag = area * (cm * (v * v * (0.5 * rho)));
    // Semi-implicit Euler: the new velocity moves the altitude.
    if (m == 0.0) raise(common::kDivisionByZero);
    a = (thrust - drag) / m - k.g;
    v = v + a * dt;
    h = h + v * dt;
    if (!std::isfinite(a) || !std::isfinite(v) || !std::isfinite(h) || !std::isfinite(drag))
      raise(common::kOverflow);

    if (a > amax) amax = a;
    if (v > vmax) vmax = v;
    if (a < amin) amin = a;
    if (drag > dmax) dmax = drag;

    if (show) {
      if (!r.rod_cleared && h >= setup.lrod_length) {
        r.rod_velocity = to_single(v);
        r.rod_cleared = true;
      }
      if (!sound_drawn && v > k.mach) {
        sound_drawn = true;
        report.speed_of_sound(k.mach);
      }
      if (burning) {
        last_thrust_time = t;
        r.burnout_altitude = to_single(h);
        r.burnt = true;
      }
      report.step(FlightStep{t, h, v, a, drag, m});
    }

    if (v > 0.0) rose = true;
    if (rose && v < 0.0) break;
    if (t > kLongestFlight) break;
  }

  // End of the pass.
  r.altitude = h;
  r.top_velocity = vmax;
  r.top_acceleration = amax;
  r.time_to_peak = t;
  r.recommended_delay = t - last_thrust_time;
  if (show) report.results(r);
  r.max_alt_m = to_single(h);
  r.max_acc_mps2 = to_single(amax);
  r.min_acc_mps2 = to_single(amin);
  r.max_vel_mps = to_single(vmax);
  r.flight_time = to_single(t);
  r.max_drag_n = to_single(dmax);
  r.completed = true;
}

PassResults run_pass(const FlightSetup& setup, bool show, const PassResults* coarse,
                     FlightReport& report, GraphScales& scales) {
  PassResults r;
  int error = 0;
  try {
    integrate_pass(setup, show, coarse, report, r, scales);
  } catch (const common::RuntimeError& e) {
    error = e.number();
  } catch (const std::bad_alloc&) {
    error = 7;  // "Out of memory"
  }
  if (error == 0) return r;
  r.completed = false;
  r.error = error;
  report.fault(common::fault_of(error, "Maincalc"));
  return r;
}

}  // namespace

PassResults fly_pass(const FlightSetup& setup, FlightReport& report) {
  GraphScales unused;
  return run_pass(setup, false, nullptr, report, unused);
}

PassResults fly_display_pass(const FlightSetup& setup, const PassResults& coarse,
                             FlightReport& report, GraphScales& scales) {
  return run_pass(setup, true, &coarse, report, scales);
}

FlightResults fly(const FlightSetup& setup, FlightReport& report) {
  FlightResults r;
  r.coarse = fly_pass(setup, report);
  if (r.coarse.completed) r.display = fly_display_pass(setup, r.coarse, report, r.scales);
  return r;
}

}  // namespace zeniloft

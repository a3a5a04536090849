// SPDX-License-Identifier: GPL-3.0-or-later
#include "zeniloft/core/flight/maincalc.h"

#include <cmath>
#include <new>

#include "common/errors.h"
#include "common/files.h"
#include "common/record.h"
#include "zeniloft/core/flight/data_point_file.h"
#include "zeniloft/core/flight/flight_physics.h"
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

void integrate_pass(State& s, FlightReport& report, const std::string* comments,
                    DataPointFile& out) {
  const bool show = s.final_pass == 1;
  const int last_burn = s.last_burn;
  check_index(last_burn, 0, 2);

  // The display pass's step comes from the settings or a simulation file. One that is
  // not positive never reaches the end of the flight, and one finer than the menu's
  // finest makes minutes of work and gigabytes of data-point file out of one run:
  // both are refused before anything is drawn or written.
  const double dt = show ? static_cast<double>(s.resolution) : kCoarseStep;
  if (!(dt >= kSmallestStep) || !std::isfinite(dt)) raise(common::kInvalidProcedureCall);

  // Unit factors and the burn schedule.
  const double wfac = kilograms_per_weight_unit(s.units);
  const double lfac = meters_per_length_unit(s.units);
  const BurnSchedule sched = burn_schedule(s, last_burn);

  // Masses and reference diameters.
  float mstage[kBurnSlots] = {}, mstack[kBurnSlots] = {}, dref[kBurnSlots] = {};
  double prop[kBurnSlots] = {};
  for (int b = 0; b <= last_burn; ++b) {
    const BurnRecord& br = s.burn[b];
    mstage[b] = to_single(br.num_motor * static_cast<double>(br.total_weight) +
                          s.sim.stage_weight[b] * wfac);
    prop[b] = br.num_motor * static_cast<double>(br.prop_weight);
  }
  mstack[0] = to_single(static_cast<double>(mstage[0]) + mstage[1] + mstage[2]);
  mstack[1] = to_single(static_cast<double>(mstage[2]) + mstage[1]);
  mstack[2] = mstage[2];
  for (int b = 0; b <= last_burn; ++b) {
    float largest = s.sim.stage_dia[b];
    for (int j = b + 1; j <= last_burn; ++j)
      if (s.sim.stage_dia[j] > largest) largest = s.sim.stage_dia[j];
    dref[b] = to_single(largest * lfac);
  }

  if (show) {
    report.display_begins();
    report.display_scaled(s, graph_scales(s));
    if (s.write_output == 1) {
      out.open(common::join_path(common::trim(s.start_dir), kDataPointFileName),
               data_point_title_line(s.sim_title, comments ? *comments : s.sim.comments),
               data_point_settings_line(s.resolution, s.units));
    }
  }

  // Launch-site atmosphere; the ratio and its decrement carry on into the flight.
  const SiteAtmosphere at = launch_site_atmosphere(s.sim.elevation, s.const_gas);
  double ratio = at.ratio, dec = at.dec;
  const double rho0 = at.rho0;

  // Initial state.
  double next_h = 1.0;
  double h = 0.0, t = 0.0, v = 0.0, a = 0.0;
  CurveCursor cursor[kBurnSlots];
  int stage = 0;
  double m = mstack[0];
  double area = reference_area(dref[0]);
  double cd = s.sim.stage_cd[0];
  double amax = 0.0, vmax = 0.0, amin = 0.0, dmax = 0.0;
  bool rose = false;
  double last_thrust_time = 0.0;
  bool rod_reached = false, sound_drawn = false;

  // Propellant burnt per step: a constant mass flow over each burn time.
  double dm[kBurnSlots] = {};
  bool no_burn_time[kBurnSlots] = {};
  for (int b = 0; b <= last_burn; ++b) {
    float bt = s.burn[b].burn_time;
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
      ++stage;
      if (stage == 1 && s.sim.burn_mode == 2) stage = 2;
      check_index(stage, 0, kBurnSlots - 1);
      m = mstack[stage];
      area = reference_area(dref[stage]);
      cd = s.sim.stage_cd[stage];
    }

    for (int b = 0; b <= last_burn; ++b) {
      if (!(sched.ign[b] <= t && t <= sched.bo[b])) continue;
      burning = true;
      const BurnRecord& br = s.burn[b];
      thrust += br.num_motor * curve_thrust(br, cursor[b], t - sched.ign[b]);
      if (no_burn_time[b]) raise(common::kDivisionByZero);
      m -= dm[b];
      if (show) report.burn_bar(b, sched.ign[b], t);
    }

    // Air density falls one table step per 100 m climbed, at most one per step.
    double rho;
    if (s.sim.check_dens != 0) {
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

    double cdt = burning ? cd * s.sim.base_drag : cd;

    // Drag rises to twice its value at Mach 1 and falls back to it by mach_hi.
    double cm = cdt;
    if (s.sim.check_mach != 0)
      cm = mach_drag_coefficient(cdt, v, s.mach_lo, s.const_mach, s.mach_hi);

    // D = A cm v^2 rho / 2, always against the motion's upward sense.
    double drag = area * (cm * (v * v * (0.5 * rho)));
    // Semi-implicit Euler: the new velocity moves the altitude.
    if (m == 0.0) raise(common::kDivisionByZero);
    a = (thrust - drag) / m - s.const_g;
    v = v + a * dt;
    h = h + v * dt;
    if (!std::isfinite(a) || !std::isfinite(v) || !std::isfinite(h) || !std::isfinite(drag))
      raise(common::kOverflow);

    if (a > amax) amax = a;
    if (v > vmax) vmax = v;
    if (a < amin) amin = a;
    if (drag > dmax) dmax = drag;

    if (show) {
      if (!rod_reached && h >= s.lrod_length) {
        rod_reached = true;
        s.lrod_vel_mps = to_single(v);
      }
      if (!sound_drawn && v > s.const_mach) {
        sound_drawn = true;
        report.speed_of_sound(s.const_mach);
      }
      if (burning) {
        last_thrust_time = t;
        s.burnout_alt = to_single(h);
      }
      report.step(s, FlightStep{t, h, v, a, drag});
      if (out.is_open()) out.write_point(t, h, v, a, m);
    }

    if (v > 0.0) rose = true;
    if (rose && v < 0.0) break;
    if (t > kLongestFlight) break;
  }

  // End of the pass.
  if (show) {
    report.results(s, FlightResults{h, vmax, amax, t, t - last_thrust_time});
    out.close();
  }
  const float alt = to_single(h), acc = to_single(amax), acc_lo = to_single(amin);
  const float vel = to_single(vmax), time = to_single(t), drag_hi = to_single(dmax);
  s.max_alt_m = alt;
  s.max_acc_mps2 = acc;
  s.min_acc_mps2 = acc_lo;
  s.max_vel_mps = vel;
  s.flight_time = time;
  s.max_drag_n = drag_hi;
}

}  // namespace

bool maincalc(State& s, FlightReport& report, const std::string* comments) {
  DataPointFile out;
  int error = 0;
  try {
    integrate_pass(s, report, comments, out);
  } catch (const common::RuntimeError& e) {
    error = e.number();
  } catch (const std::bad_alloc&) {
    error = 7;  // "Out of memory"
  }
  if (error == 0) return true;
  out.abandon();
  report.fault(common::fault_of(error, "Maincalc"));
  s.calc_error = static_cast<int16_t>(error);
  return false;
}

}  // namespace zeniloft

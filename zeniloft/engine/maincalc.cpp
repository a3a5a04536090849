#include "zeniloft/engine/maincalc.h"

#include <cmath>
#include <new>

#include "common/errors.h"
#include "common/files.h"
#include "common/record.h"
#include "zeniloft/engine/data_point_file.h"

namespace zeniloft {
namespace {

using common::check_index;
using common::raise;
using common::to_single;

constexpr double kPi = 3.1415927;
constexpr double kDensityInterval = 100.0;      // meters per density-table step
constexpr double kFirstDecrement = 0.009878;    // first density-ratio decrement
constexpr double kDecrementFactor = 0.990552;   // applied to the decrement after each use
constexpr double kLowestSiteRatio = 0.01;
constexpr double kVanishingRatio = 1e-12;
constexpr int kLastSample = 20;

// Ignition, burnout and separation times of one pass.
struct Schedule {
  double ign[kBurnSlots] = {};
  double bo[kBurnSlots] = {};
  float sep[kBurnSlots] = {};  // the stack below drops off while stage b is lowest
};

Schedule burn_schedule(const State& s, int last_burn) {
  Schedule p;
  double bt[3], dl[3];
  for (int b = 0; b < 3; ++b) {
    bt[b] = s.burn[b].burn_time;
    dl[b] = s.burn[b].delay;
  }
  switch (s.sim.burn_mode) {
    case 1:  // separate stages: each delay counts from the previous burnout
      p.ign[0] = 0.0;
      p.bo[0] = bt[0];
      p.ign[1] = p.bo[0] + dl[1];
      p.bo[1] = p.ign[1] + bt[1];
      p.ign[2] = p.bo[1] + dl[2];
      p.bo[2] = p.ign[2] + bt[2];
      if (s.sim.stage_sep == 1) {
        p.sep[0] = to_single(p.ign[1]);
        p.sep[1] = to_single(p.ign[2]);
      } else if (s.sim.stage_sep == 2) {
        p.sep[0] = to_single(p.bo[0]);
        p.sep[1] = to_single(p.bo[1]);
      }
      if (last_burn == 0) p.sep[0] = static_cast<float>(kNeverSeparates);
      if (last_burn == 1) p.sep[1] = static_cast<float>(kNeverSeparates);
      p.sep[2] = static_cast<float>(kNeverSeparates);
      break;
    case 2: {  // burns 1 and 2 at liftoff, burn 3 after the later of their burnouts
      p.ign[0] = 0.0;
      p.bo[0] = bt[0];
      p.ign[1] = dl[1];
      p.bo[1] = dl[1] + bt[1];
      double reference = p.bo[0] > p.bo[1] ? p.bo[0] : p.bo[1];
      p.ign[2] = reference + dl[2];
      if (s.sim.stage_sep == 1) {
        p.sep[0] = to_single(p.ign[2]);
      } else if (s.sim.stage_sep == 2) {
        p.sep[0] = to_single(reference);
      }
      p.bo[2] = p.ign[2] + bt[2];
      p.sep[2] = static_cast<float>(kNeverSeparates);
      break;
    }
    case 3:  // a cluster: every delay counts from liftoff, the stack never separates
      for (int b = 0; b < 3; ++b) {
        p.ign[b] = dl[b];
        p.bo[b] = bt[b] + dl[b];
      }
      p.sep[0] = static_cast<float>(kNeverSeparates);
      break;
    default:
      break;
  }
  return p;
}

// Density ratio, its next decrement and the launch-site density, after the
// decrements of the site's elevation (one per 100 m above the first 100 m).
struct Atmosphere {
  double ratio = 1.0;
  double dec = kFirstDecrement;
  double rho0 = 0.0;
};

Atmosphere launch_site(const State& s) {
  Atmosphere at;
  double elevation = s.sim.elevation;
  if (elevation > kDensityInterval) {
    double next_h = kDensityInterval;
    for (double k = 1.0; k <= elevation; k += kDensityInterval) {
      if (k > next_h) {
        next_h += kDensityInterval;
        at.ratio -= at.dec;
        at.dec *= kDecrementFactor;
      }
      // Once the decrement has underflowed, further steps change nothing; stopping
      // keeps an absurd elevation from stalling the pass.
      if (at.dec == 0.0) break;
    }
    if (at.ratio < kLowestSiteRatio) at.ratio = kLowestSiteRatio;
    at.rho0 = at.ratio * static_cast<double>(s.const_gas);
  } else {
    at.rho0 = s.const_gas;
  }
  return at;
}

double unit_weight_factor(int units) {
  switch (units) {
    case 0: return 0.02834952;
    case 1: return 0.4535924;
    case 2: return 1.0;
    case 3: return 0.001;
    default: return 0.0;
  }
}

double unit_length_factor(int units) {
  switch (units) {
    case 0:
    case 1: return 0.0254;
    case 2: return 0.01;
    case 3: return 0.001;
    default: return 0.0;
  }
}

double reference_area(float diameter) {
  double r = static_cast<double>(diameter) / 2.0;
  return kPi * (r * r);
}

void run_pass(State& s, common::Platform& platform, const FlightDisplay& display, DataPointFile& out) {
  const bool show = s.final_pass == 1;
  const int last_burn = s.last_burn;
  check_index(last_burn, 0, 2);

  // A, B. Unit factors and the burn schedule.
  const double wfac = unit_weight_factor(s.units);
  const double lfac = unit_length_factor(s.units);
  const Schedule sched = burn_schedule(s, last_burn);

  // C. Masses and reference diameters.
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

  FlightPlot plot;
  if (show) {
    plot.prepare(s, display);
    if (s.write_output == 1) {
      const std::string& comments = display.comments ? *display.comments : s.sim.comments;
      out.open(common::join_path(common::trim(s.start_dir), kDataPointFileName),
               s.sim_title + " - " + comments, data_point_settings_line(s.resolution, s.units));
    }
  }

  // D. Launch-site atmosphere; the ratio and its decrement carry on into the flight.
  Atmosphere at = launch_site(s);
  double ratio = at.ratio, dec = at.dec;
  const double rho0 = at.rho0;

  // E. Initial state.
  double next_h = 1.0;
  double h = 0.0, t = 0.0, v = 0.0, a = 0.0;
  int seg[kBurnSlots] = {1, 1, 1, 1};
  double t_lo[kBurnSlots] = {}, f_lo[kBurnSlots] = {};
  int stage = 0;
  double m = mstack[0];
  double area = reference_area(dref[0]);
  double cd = s.sim.stage_cd[0];
  double amax = 0.0, vmax = 0.0, amin = 0.0, dmax = 0.0;
  bool rose = false;
  double last_thrust_time = 0.0;
  bool rod_reached = false, sound_drawn = false;

  const double dt = show ? static_cast<double>(s.resolution) : kCoarseStep;
  // A step that is not positive would never reach the end of the flight.
  if (!(dt > 0.0) || !std::isfinite(dt)) raise(common::kInvalidProcedureCall);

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

  // F. Time steps.
  for (;;) {
    platform.do_events();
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
      double tau = t - sched.ign[b];
      int k = seg[b];
      check_index(k, 0, kLastSample);
      // The sample index advances by at most one per step, whatever the step.
      if (tau > br.curve_time[k]) {
        t_lo[b] = br.curve_time[k];
        f_lo[b] = br.curve_thrust[k];
        ++seg[b];
        ++k;
        check_index(k, 0, kLastSample);
      }
      // Linear from the last passed sample towards sample k.
      double span = br.curve_time[k] - t_lo[b];
      if (span == 0.0) raise(common::kDivisionByZero);
      thrust += br.num_motor * (f_lo[b] + (tau - t_lo[b]) * (br.curve_thrust[k] - f_lo[b]) / span);
      if (no_burn_time[b]) raise(common::kDivisionByZero);
      m -= dm[b];
      if (show) plot.burn_bar(b, sched.ign[b], t);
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
    if (s.sim.check_mach != 0) {
      const double lo = s.mach_lo, mach = s.const_mach, hi = s.mach_hi;
      if (v < lo) {
        cm = cdt;
      } else if (v < mach) {
        cm = common::checked_div(2.0 * cdt * (v - lo), mach - lo);
      } else if (v < hi) {
        cm = cdt * (2.0 - common::checked_div(v - mach, hi - mach));
      } else {
        cm = cdt;
      }
      if (cm < cdt) cm = cdt;
    }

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
        plot.sound_line(s.const_mach);
      }
      if (burning) {
        last_thrust_time = t;
        s.burnout_alt = to_single(h);
      }
      plot.step(s, t, h, v, a, drag);
      if (out.is_open()) out.write_point(t, h, v, a, m);
    }

    if (v > 0.0) rose = true;
    if (rose && v < 0.0) break;
    if (t > kLongestFlight) break;
  }

  // G. End of the pass.
  if (show) {
    show_results(s, display, FlightResults{h, vmax, amax, t, t - last_thrust_time});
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

void maincalc(State& s, common::Platform& platform, const FlightDisplay& display) {
  DataPointFile out;
  int error = 0;
  try {
    run_pass(s, platform, display, out);
  } catch (const common::RuntimeError& e) {
    error = e.number();
  } catch (const std::bad_alloc&) {
    error = 7;  // "Out of memory"
  }
  if (error != 0) {
    out.abandon();
    platform.message_box(common::error_report_text(error), common::MsgButtons::ok,
                         common::MsgIcon::critical, "Maincalc");
    s.calc_error = static_cast<int16_t>(error);
  }
}

}  // namespace zeniloft

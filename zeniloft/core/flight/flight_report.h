// SPDX-License-Identifier: GPL-3.0-or-later
// What a flight pass tells the one who runs it, so that the integration knows no
// window: the window draws the steps on its graph, grows the burn bars and fills the
// result panels from these calls; a tool may show nothing at all.
#pragma once

#include "common/report.h"
#include "zeniloft/core/flight/state.h"

namespace zeniloft {

// One step of the display pass, SI units: time, altitude, velocity, acceleration, drag,
// mass.
struct FlightStep {
  double t, h, v, a, drag, m;
};

// What one pass found. The figures are those the result panels and the tools show;
// the 32-bit ones are the values kept between runs (and the coarse pass's scale the
// display pass).
struct PassResults {
  // The panels' figures at the end of the pass, unrounded.
  double altitude = 0.0;           // h at the end of the pass
  double top_velocity = 0.0;       // vmax
  double top_acceleration = 0.0;   // amax
  double time_to_peak = 0.0;       // t at the end of the pass
  double recommended_delay = 0.0;  // t - last_thrust_time
  // Display pass only: the altitude at the last step with a motor burning, and the
  // velocity at the first step at or past the end of the launch rod (0 when the
  // flight never got there).
  float burnout_altitude = 0.0f;
  float rod_velocity = 0.0f;
  bool burnt = false;        // burnout_altitude was reached
  bool rod_cleared = false;  // rod_velocity was reached
  // As 32-bit values.
  float max_alt_m = 0.0f;
  float max_vel_mps = 0.0f;
  float max_acc_mps2 = 0.0f;
  float min_acc_mps2 = 0.0f;
  float flight_time = 0.0f;
  float max_drag_n = 0.0f;
  // Whether the pass ran to its end; else the runtime error number that ended it.
  bool completed = false;
  int error = 0;
};

// The vertical scales of the flight graph: the axis is velocity; altitude,
// acceleration and drag are multiplied by these to share it. tmax, ymax and ymin are
// the graph's extent.
struct GraphScales {
  double altitude = 0.0, acceleration = 0.0, drag = 0.0;
  float tmax = 0.0f, ymax = 0.0f, ymin = 0.0f;
};

// Both passes of a flight. The display pass flies only when the coarse pass completed.
struct FlightResults {
  PassResults coarse;
  PassResults display;
  GraphScales scales;  // the display pass's, from the coarse pass's figures
  bool completed() const { return coarse.completed && display.completed; }
};

// Every call but fault() has a default that does nothing. The display calls come from
// the display pass only, in this order: display_begins, display_scaled, then per step
// burn_bar (each burning burn), speed_of_sound (once, when the flight first passes
// it) and step, and results at the end.
class FlightReport : public common::Report {
 public:
  // Before every step of either pass. The window lets its pending events run here, so
  // a handler may run between two steps.
  virtual void between_steps() {}
  // The display pass starts: the flight picture is cleared (before the scales, which
  // may fail).
  virtual void display_begins() {}
  // The scales of the display pass.
  virtual void display_scaled(const GraphScales& scales) { (void)scales; }
  // Burn `burn` burning from `ignition` to t.
  virtual void burn_bar(int burn, double ignition, double t) {
    (void)burn, (void)ignition, (void)t;
  }
  // The flight has passed the speed of sound.
  virtual void speed_of_sound(double const_mach) { (void)const_mach; }
  virtual void step(const FlightStep& p) { (void)p; }
  // The display pass reached its end. A common::RuntimeError raised here (a result
  // that cannot be shown in the unit chosen) fails the pass like a fault of its own.
  virtual void results(const PassResults& r) { (void)r; }
};

// The display pass's scales from the coarse pass's figures. Raises 11 when a maximum
// is 0.
GraphScales graph_scales(const PassResults& coarse, float curve_scale_f);
// The same from the figures kept in `s`; sets graph_tmax, graph_ymax and graph_ymin.
GraphScales graph_scales(State& s);
// The figures of the last completed pass as `s` keeps them, and keeping them there.
PassResults kept_results(const State& s);
void keep_results(State& s, const PassResults& r);

}  // namespace zeniloft

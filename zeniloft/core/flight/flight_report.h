// SPDX-License-Identifier: GPL-3.0-or-later
// What a flight pass tells the one who runs it, so that the integration knows no
// window: the window draws the steps on its graph, grows the burn bars and fills the
// result panels from these calls; a tool may show nothing at all.
#pragma once

#include "common/report.h"
#include "zeniloft/core/flight/state.h"

namespace zeniloft {

// One step of the display pass, SI units: time, altitude, velocity, acceleration, drag.
struct FlightStep {
  double t, h, v, a, drag;
};

// The values the result panels show at the end of a display pass.
struct FlightResults {
  double altitude;           // h at the end of the pass
  double top_velocity;       // vmax
  double top_acceleration;   // amax
  double time_to_peak;       // t at the end of the pass
  double recommended_delay;  // t - last_thrust_time
};

// The vertical scales of the flight graph: the axis is velocity; altitude,
// acceleration and drag are multiplied by these to share it.
struct GraphScales {
  double altitude = 0.0, acceleration = 0.0, drag = 0.0;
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
  // The scales of the display pass; s.graph_tmax, graph_ymax and graph_ymin are set.
  virtual void display_scaled(const State& s, const GraphScales& scales) { (void)s, (void)scales; }
  // Burn `burn` burning from `ignition` to t.
  virtual void burn_bar(int burn, double ignition, double t) {
    (void)burn, (void)ignition, (void)t;
  }
  // The flight has passed the speed of sound.
  virtual void speed_of_sound(double const_mach) { (void)const_mach; }
  virtual void step(const State& s, const FlightStep& p) { (void)s, (void)p; }
  // The display pass reached its end. A common::RuntimeError raised here (a result
  // that cannot be shown in the unit chosen) fails the pass like a fault of its own.
  virtual void results(const State& s, const FlightResults& r) { (void)s, (void)r; }
};

// The display pass's scales from the first pass's results in `s`; sets graph_tmax,
// graph_ymax and graph_ymin. Raises 11 when a maximum is 0.
GraphScales graph_scales(State& s);

}  // namespace zeniloft

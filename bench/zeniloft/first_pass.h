// SPDX-License-Identifier: GPL-3.0-or-later
// The first-pass results that scale a display pass's graph, kept so that every
// benchmark iteration of the display pass starts from the same maxima.
#pragma once

#include "zeniloft/core/flight/flight_setup.h"
#include "zeniloft/core/flight/maincalc.h"
#include "zeniloft/core/flight/state.h"

namespace zeniloft::bench {

// The coarse pass of the flight `s` sets up, its maxima kept in `s` (calc_error set
// when it fails), as the window keeps them.
inline void coarse_pass(State& s, FlightReport& report) {
  const PassResults r = fly_pass(setup_from_state(s), report);
  if (r.completed) keep_results(s, r);
  s.calc_error = static_cast<int16_t>(r.error);
}

// The display pass of the flight `s` sets up, scaled by the maxima `s` keeps.
inline void display_pass(State& s, FlightReport& report) {
  GraphScales scales;
  const PassResults r = fly_display_pass(setup_from_state(s), kept_results(s), report, scales);
  if (r.completed) keep_results(s, r);
  s.calc_error = static_cast<int16_t>(r.error);
}

struct Maxima {
  float alt, vel, acc, acc_lo, time, drag;
  explicit Maxima(const State& s)
      : alt(s.max_alt_m),
        vel(s.max_vel_mps),
        acc(s.max_acc_mps2),
        acc_lo(s.min_acc_mps2),
        time(s.flight_time),
        drag(s.max_drag_n) {}
  void restore(State& s) const {
    s.max_alt_m = alt;
    s.max_vel_mps = vel;
    s.max_acc_mps2 = acc;
    s.min_acc_mps2 = acc_lo;
    s.flight_time = time;
    s.max_drag_n = drag;
  }
};

}  // namespace zeniloft::bench

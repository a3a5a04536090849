// SPDX-License-Identifier: GPL-3.0-or-later
// The first-pass results that scale a display pass's graph, kept so that every
// benchmark iteration of the display pass starts from the same maxima.
#pragma once

#include "zeniloft/core/flight/state.h"

namespace zeniloft::bench {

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

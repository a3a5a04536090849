// SPDX-License-Identifier: GPL-3.0-or-later
#include "zeniloft/core/flight/flight_report.h"

#include "common/errors.h"

namespace zeniloft {

GraphScales graph_scales(const PassResults& coarse, float curve_scale_f) {
  // The vertical axis is velocity; altitude, acceleration and drag are scaled so that
  // their first-pass maxima land at 100 %, 33 % and 80 % of the top velocity.
  const double vmax = coarse.max_vel_mps;
  GraphScales k;
  k.altitude = common::checked_div(vmax, coarse.max_alt_m);
  k.acceleration = common::checked_div(vmax * 0.33, coarse.max_acc_mps2);
  k.drag = common::checked_div(vmax * 0.8, coarse.max_drag_n);

  k.tmax = coarse.flight_time;
  k.ymax = common::to_single(vmax * static_cast<double>(curve_scale_f));
  const double ymax = k.ymax;
  double ymin = k.acceleration * coarse.min_acc_mps2 - 0.03 * ymax;
  // A strong deceleration must not squash the graph: the bottom is at most -25 %.
  if (-0.25 * ymax > ymin) ymin = -0.25 * ymax;
  k.ymin = common::to_single(ymin);
  return k;
}

PassResults kept_results(const State& s) {
  PassResults kept;
  kept.max_alt_m = s.max_alt_m;
  kept.max_vel_mps = s.max_vel_mps;
  kept.max_acc_mps2 = s.max_acc_mps2;
  kept.min_acc_mps2 = s.min_acc_mps2;
  kept.flight_time = s.flight_time;
  kept.max_drag_n = s.max_drag_n;
  return kept;
}

void keep_results(State& s, const PassResults& r) {
  s.max_alt_m = r.max_alt_m;
  s.max_vel_mps = r.max_vel_mps;
  s.max_acc_mps2 = r.max_acc_mps2;
  s.min_acc_mps2 = r.min_acc_mps2;
  s.flight_time = r.flight_time;
  s.max_drag_n = r.max_drag_n;
}

GraphScales graph_scales(State& s) {
  const GraphScales k = graph_scales(kept_results(s), s.curve_scale_f);
  s.graph_tmax = k.tmax;
  s.graph_ymax = k.ymax;
  s.graph_ymin = k.ymin;
  return k;
}

}  // namespace zeniloft

// SPDX-License-Identifier: GPL-3.0-or-later
#include "zeniloft/core/flight/flight_report.h"

#include "common/errors.h"

namespace zeniloft {

GraphScales graph_scales(State& s) {
  // The vertical axis is velocity; altitude, acceleration and drag are scaled so that
  // their first-pass maxima land at 100 %, 33 % and 80 % of the top velocity.
  const double vmax = s.max_vel_mps;
  GraphScales k;
  k.altitude = common::checked_div(vmax, s.max_alt_m);
  k.acceleration = common::checked_div(vmax * 0.33, s.max_acc_mps2);
  k.drag = common::checked_div(vmax * 0.8, s.max_drag_n);

  s.graph_tmax = s.flight_time;
  s.graph_ymax = common::to_single(vmax * static_cast<double>(s.curve_scale_f));
  const double ymax = s.graph_ymax;
  double ymin = k.acceleration * s.min_acc_mps2 - 0.03 * ymax;
  // A strong deceleration must not squash the graph: the bottom is at most -25 %.
  if (-0.25 * ymax > ymin) ymin = -0.25 * ymax;
  s.graph_ymin = common::to_single(ymin);
  return k;
}

}  // namespace zeniloft

// SPDX-License-Identifier: GPL-3.0-or-later
#include "zeniloft/window/flight_view.h"

#include "common/fault_report.h"
#include "zeniloft/core/units/units.h"

namespace zeniloft {

namespace {

void set_caption(common::Label* label, const std::string& text) {
  if (label) label->caption = text;
}

}  // namespace

void FlightPlot::clear(const FlightDisplay& display) {
  graph_ = display.graph;
  timeline_ = display.timeline;
  if (graph_) graph_->cls();
  if (timeline_) timeline_->cls();
}

void FlightPlot::prepare(const State& s, const GraphScales& scales, const FlightDisplay& display) {
  graph_ = display.graph;
  timeline_ = display.timeline;
  scales_ = scales;
  const double ymax = scales.ymax;
  tmax_ = scales.tmax;
  ymin_ = scales.ymin;
  prev_t_ = prev_h_ = prev_v_ = prev_a_ = prev_d_ = 0.0;

  if (graph_) {
    graph_->scale(0.0, ymax, tmax_, ymin_);
    graph_->line(0.0, 0.0, tmax_, 0.0, kGraphGrey);
    // Ticks every second, or every minute on a long flight. The count is bounded so
    // that a nonsense flight time cannot stall the pass; a real flight ends by 1000 s.
    double tick = scales.tmax > 180.0f ? 60.0 : 1.0;
    double top = ymin_ + 0.02 * ymax;
    for (long n = 0; n < 100000; ++n) {
      double x = 1.0 + static_cast<double>(n) * tick;
      if (!(x <= scales.tmax)) break;
      graph_->line(x, ymin_, x, top, kGraphGrey);
    }
  }
  if (timeline_) timeline_->scale(0.0, 0.0, tmax_, 3.0);

  // Stages follow one another on one band; burns that overlap get a band each.
  for (int b = 0; b < 3; ++b) {
    bool shared = s.sim.burn_mode == 1;
    row_lo_[b] = shared ? 0.0 : b;
    row_hi_[b] = row_lo_[b] + 1.0;
  }
}

void show_results(const State& s, const FlightDisplay& display, const PassResults& r) {
  double burnout = r.burnout_altitude;
  double rod = r.rod_velocity;

  // A system the state does not know leaves those five panels as they were.
  if (is_measure_system(s.units)) {
    const ResultUnits u = result_units(s.units);
    set_caption(display.max_alt, altitude_caption(r.altitude, u.altitude));
    set_caption(display.max_vel, velocity_caption(r.top_velocity, u.velocity, s.const_mach));
    set_caption(display.max_acc,
                acceleration_caption(r.top_acceleration, u.acceleration, s.const_g));
    set_caption(display.burnout, altitude_caption(burnout, u.altitude));
    set_caption(display.lrod_vel, velocity_caption(rod, u.velocity, s.const_mach));
  }
  set_caption(display.time_peak, seconds_caption(r.time_to_peak));
  set_caption(display.rec_delay, seconds_caption(r.recommended_delay));

  // A panel whose unit the user picked by clicking keeps that unit.
  auto rewrite = [](common::Label* label, int selector, const std::string& text) {
    if (selector != 0 && !text.empty()) set_caption(label, text);
  };
  rewrite(display.max_alt, s.max_alt_unit, altitude_caption(r.altitude, s.max_alt_unit));
  rewrite(display.max_acc, s.max_acc_unit,
          acceleration_caption(r.top_acceleration, s.max_acc_unit, s.const_g));
  rewrite(display.max_vel, s.max_vel_unit,
          velocity_caption(r.top_velocity, s.max_vel_unit, s.const_mach));
  rewrite(display.burnout, s.burnout_unit, altitude_caption(burnout, s.burnout_unit));
  rewrite(display.lrod_vel, s.lrod_vel_unit, velocity_caption(rod, s.lrod_vel_unit, s.const_mach));
}

void FlightView::fault(const common::Fault& f) { common::report_fault(platform_, f); }

}  // namespace zeniloft

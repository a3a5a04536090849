// SPDX-License-Identifier: GPL-3.0-or-later
#include "zeniloft/window/flight_view.h"

#include "common/fault_report.h"
#include "zeniloft/core/flight/result_captions.h"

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
  colors_ = display.colors;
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
  const ResultCaptions c = result_captions(r, s.units, s.const_mach, s.const_g, display.units);
  auto show = [](common::Label* label, const std::optional<std::string>& text) {
    if (text) set_caption(label, *text);
  };
  show(display.max_alt, c.max_alt);
  show(display.max_vel, c.max_vel);
  show(display.max_acc, c.max_acc);
  show(display.burnout, c.burnout);
  show(display.lrod_vel, c.lrod_vel);
  show(display.time_peak, c.time_peak);
  show(display.rec_delay, c.rec_delay);
}

void FlightView::fault(const common::Fault& f) { common::report_fault(platform_, f); }

}  // namespace zeniloft

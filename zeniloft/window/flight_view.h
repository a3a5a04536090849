// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's view of a flight: the flight graph (altitude, velocity,
// acceleration and drag against time), the burn timeline above it and the result
// panels, filled from what a display pass reports.
#pragma once

#include <string>

#include "common/canvas.h"
#include "common/color.h"
#include "common/forms.h"
#include "common/platform.h"
#include "zeniloft/core/flight/flight_report.h"
#include "zeniloft/core/flight/state.h"
#include "zeniloft/window/presentation.h"

namespace zeniloft {

// Where a display pass draws and writes. A null pointer means that part is not shown;
// the pass computes the same flight either way.
struct FlightDisplay {
  common::Canvas* graph = nullptr;     // Picture3: the flight graph
  common::Canvas* timeline = nullptr;  // Picture4: the burn timeline strip
  common::Label* max_alt = nullptr;
  common::Label* max_vel = nullptr;
  common::Label* max_acc = nullptr;
  common::Label* time_peak = nullptr;
  common::Label* burnout = nullptr;
  common::Label* lrod_vel = nullptr;
  common::Label* rec_delay = nullptr;
  GraphColors colors;  // of the curves
  PanelUnits units;    // the units the panels were switched to

  // Points the seven result panels at the labels of the same names in `panels` (the
  // main window, or a stand-in with those members).
  template <class Panels>
  void show_results_in(Panels& panels) {
    max_alt = &panels.max_alt;
    max_vel = &panels.max_vel;
    max_acc = &panels.max_acc;
    time_peak = &panels.time_peak;
    burnout = &panels.burnout;
    lrod_vel = &panels.lrod_vel;
    rec_delay = &panels.rec_delay;
  }
};

constexpr common::Color kGraphGrey = 0x00C0C0C0;

// The graph, its scales and the previous point of one display pass.
class FlightPlot {
 public:
  // Clears both canvases (what display_begins shows).
  void clear(const FlightDisplay& display);
  // Takes the scales and the graph's extent of the pass, scales the canvases and draws
  // the zero line, the time ticks and the timeline bands (by s.sim.burn_mode).
  void prepare(const State& s, const GraphScales& scales, const FlightDisplay& display);

  // The growing bar of an active burn on the timeline.
  void burn_bar(int b, double ignition, double t) {
    if (timeline_) timeline_->box(ignition, row_lo_[b], t, row_hi_[b], kBurnColor[b], true);
  }

  // The speed-of-sound line across the graph.
  void sound_line(double const_mach) {
    if (graph_) graph_->line(0.0, const_mach, tmax_, const_mach, kGraphGrey);
  }

  // The four curves from the previous point to this step's point.
  void step(double t, double h, double v, double a, double d) {
    if (graph_) {
      double acc_point = scales_.acceleration * a;
      if (acc_point < ymin_) acc_point = ymin_;
      graph_->line(prev_t_, prev_v_, t, v, colors_.vel);
      graph_->line(prev_t_, scales_.acceleration * prev_a_, t, acc_point, colors_.acc);
      graph_->line(prev_t_, scales_.altitude * prev_h_, t, scales_.altitude * h, colors_.alt);
      graph_->line(prev_t_, scales_.drag * prev_d_, t, scales_.drag * d, colors_.drag);
    }
    prev_t_ = t;
    prev_h_ = h;
    prev_v_ = v;
    prev_a_ = a;
    prev_d_ = d;
  }

  double alt_scale() const { return scales_.altitude; }
  double acc_scale() const { return scales_.acceleration; }
  double drag_scale() const { return scales_.drag; }

  static constexpr common::Color kBurnColor[3] = {0x00FF0000, 0x00C000C0, 0x00808080};

 private:
  common::Canvas* graph_ = nullptr;
  common::Canvas* timeline_ = nullptr;
  GraphColors colors_;
  GraphScales scales_;
  double tmax_ = 0, ymin_ = 0;
  double row_lo_[3] = {0, 0, 0}, row_hi_[3] = {1, 1, 1};
  double prev_t_ = 0, prev_h_ = 0, prev_v_ = 0, prev_a_ = 0, prev_d_ = 0;
};

// Writes the seven result panels from a display pass's results: first in the
// measurement system's units (s.units), then again in the unit each panel was switched
// to (display.units).
void show_results(const State& s, const FlightDisplay& display, const PassResults& r);

// The window's side of a flight pass: pending events run between steps, faults are
// shown in message boxes, and a display pass draws on the display's canvases and
// fills its panels, in the colours, units and constants of `state`.
class FlightView : public FlightReport {
 public:
  FlightView(common::Platform& platform, const State& state, const FlightDisplay& display = {})
      : platform_(platform), state_(state), display_(display) {}

  void between_steps() override { platform_.do_events(); }
  void fault(const common::Fault& f) override;
  void display_begins() override { plot_.clear(display_); }
  void display_scaled(const GraphScales& scales) override {
    plot_.prepare(state_, scales, display_);
  }
  void burn_bar(int burn, double ignition, double t) override { plot_.burn_bar(burn, ignition, t); }
  void speed_of_sound(double const_mach) override { plot_.sound_line(const_mach); }
  void step(const FlightStep& p) override { plot_.step(p.t, p.h, p.v, p.a, p.drag); }
  void results(const PassResults& r) override { show_results(state_, display_, r); }

 private:
  common::Platform& platform_;
  const State& state_;
  FlightDisplay display_;
  FlightPlot plot_;
};

}  // namespace zeniloft

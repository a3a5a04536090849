// What a display pass shows: the flight graph (altitude, velocity, acceleration and
// drag against time), the burn timeline above it, and the result panels with their
// unit suffixes.
#pragma once

#include <string>

#include "common/canvas.h"
#include "common/color.h"
#include "common/forms.h"
#include "zeniloft/core/flight/state.h"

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
  // The current text of the main window's comments box, for the first line of the
  // data-point file; null takes sim.comments.
  const std::string* comments = nullptr;
};

// Display units as the panels' unit selectors number them (0 = not chosen).
enum AltitudeUnit : int { kAltFeet = 1, kAltMeters = 2, kAltMiles = 3 };
enum AccelerationUnit : int { kAccFps2 = 1, kAccMps2 = 2, kAccGravities = 3 };
enum VelocityUnit : int { kVelFtSec = 1, kVelMSec = 2, kVelMph = 3, kVelMach = 4 };

constexpr double kFeetPerMeter = 3.28084;
constexpr double kMphPerFtSec = 0.681;  // the program's own factor, not 0.6818
constexpr double kFeetPerMile = 5280.0;
constexpr common::Color kGraphGrey = 0x00C0C0C0;

// A panel caption: the value converted to the unit, formatted "0.0", then the unit's
// suffix with its leading blank(s): "1000.0 meters", "223.4  MPH". Raise 11 when
// Mach or gravities would divide by a zero constant. An unknown unit gives "".
std::string altitude_caption(double meters, int unit);
std::string velocity_caption(double mps, int unit, float const_mach);
std::string acceleration_caption(double mps2, int unit, float const_g);
std::string seconds_caption(double seconds);  // "12.3 sec"

// The graph, its scales and the previous point of one display pass.
class FlightPlot {
 public:
  // Clears both canvases, computes the scales from the first pass's results in `s`
  // (raising 11 when a maximum is 0), sets graph_tmax/graph_ymax/graph_ymin, scales
  // the canvases and draws the zero line, the time ticks and the timeline bands.
  void prepare(State& s, const FlightDisplay& display);

  // The growing bar of an active burn on the timeline.
  void burn_bar(int b, double ignition, double t) {
    if (timeline_) timeline_->box(ignition, row_lo_[b], t, row_hi_[b], kBurnColor[b], true);
  }

  // The speed-of-sound line across the graph.
  void sound_line(double const_mach) {
    if (graph_) graph_->line(0.0, const_mach, tmax_, const_mach, kGraphGrey);
  }

  // The four curves from the previous point to this step's point.
  void step(const State& s, double t, double h, double v, double a, double d) {
    if (graph_) {
      double acc_point = acc_scale_ * a;
      if (acc_point < ymin_) acc_point = ymin_;
      graph_->line(prev_t_, prev_v_, t, v, s.color_vel);
      graph_->line(prev_t_, acc_scale_ * prev_a_, t, acc_point, s.color_acc);
      graph_->line(prev_t_, alt_scale_ * prev_h_, t, alt_scale_ * h, s.color_alt);
      graph_->line(prev_t_, drag_scale_ * prev_d_, t, drag_scale_ * d, s.color_drag);
    }
    prev_t_ = t;
    prev_h_ = h;
    prev_v_ = v;
    prev_a_ = a;
    prev_d_ = d;
  }

  double alt_scale() const { return alt_scale_; }
  double acc_scale() const { return acc_scale_; }
  double drag_scale() const { return drag_scale_; }

  static constexpr common::Color kBurnColor[3] = {0x00FF0000, 0x00C000C0, 0x00808080};

 private:
  common::Canvas* graph_ = nullptr;
  common::Canvas* timeline_ = nullptr;
  double alt_scale_ = 0, acc_scale_ = 0, drag_scale_ = 0;
  double tmax_ = 0, ymin_ = 0;
  double row_lo_[3] = {0, 0, 0}, row_hi_[3] = {1, 1, 1};
  double prev_t_ = 0, prev_h_ = 0, prev_v_ = 0, prev_a_ = 0, prev_d_ = 0;
};

// The values the result panels show at the end of a display pass.
struct FlightResults {
  double altitude;          // h at the end of the pass
  double top_velocity;      // vmax
  double top_acceleration;  // amax
  double time_to_peak;      // t at the end of the pass
  double recommended_delay; // t - last_thrust_time
};

// Writes the seven result panels: first in the measurement system's units, then
// again in the unit each panel's selector chose. burnout and lrod_vel show
// s.burnout_alt and s.lrod_vel_mps.
void show_results(const State& s, const FlightDisplay& display, const FlightResults& r);

}  // namespace zeniloft

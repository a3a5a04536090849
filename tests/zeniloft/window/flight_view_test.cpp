// SPDX-License-Identifier: GPL-3.0-or-later
#include "zeniloft/window/flight_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "common/errors.h"
#include "common/format.h"
#include "common/scripted_platform.h"
#include "tests/zeniloft/core/flight/engine_fixtures.h"
#include "zeniloft/core/units/units.h"

namespace zeniloft {
namespace {

using test::prepared;
using test::run_both;
using test::single_c_rocket;

// Both passes with the window's view of them on `display`.
bool run_both(State& s, common::Platform& platform, const FlightDisplay& display) {
  // The call below passes a FlightView as its second argument, so it resolves to test::run_both
  // and not back to this overload. The view holds for both passes and is gone when they end.
  FlightView view(platform, s, display);
  return run_both(s, view);
}

// The graph prepared as a display pass prepares it, from the first pass's results.
void prepare(FlightPlot& plot, State& s, const FlightDisplay& display) {
  // Clearing comes before preparing, so the erase is the first thing recorded on each canvas and
  // the zero line and ticks land on an empty picture.
  plot.clear(display);
  plot.prepare(s, graph_scales(s), display);
}

// The seven result panels and a display that points at them.
struct Panels {
  common::Label max_alt, max_vel, max_acc, time_peak, burnout, lrod_vel, rec_delay;
  // The returned display refers to the labels of this object, so the Panels must outlive the
  // display and any pass that draws through it.
  FlightDisplay display() {
    FlightDisplay d;
    d.show_results_in(*this);
    return d;
  }
};

struct SystemCase {
  int16_t units;
  const char *alt, *vel, *acc, *burnout, *rod;
};

TEST(ResultPanels, EachMeasurementSystemWithItsSuffixes) {
  // Systems 3 and 2 show the same metric texts. Systems 0 and 1 differ only in speeds: 100 m/s is
  // 328.1 ft/sec in 0, but 223.4 MPH in 1, which is a factor of about 2.234 and gives 33.5 for the
  // 15 m/s rod speed. The MPH suffix has two blanks before it.
  const SystemCase cases[] = {
      {3, "1000.0 meters", "100.0 M/sec", "98.1 Mps^2", "250.5 meters", "15.0 M/sec"},
      {2, "1000.0 meters", "100.0 M/sec", "98.1 Mps^2", "250.5 meters", "15.0 M/sec"},
      {0, "3280.8 feet", "328.1 ft/sec", "321.7 fps^2", "821.9 feet", "49.2 ft/sec"},
      {1, "3280.8 feet", "223.4  MPH", "321.7 fps^2", "821.9 feet", "33.5  MPH"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.units);
    State s;
    s.units = measure_system_of(c.units);
    s.burnout_alt = 250.5f;
    s.lrod_vel_mps = 15.0f;
    Panels p;
    show_results(s, p.display(),
                 PassResults{1000.0, 100.0, 98.06, 12.34, 7.25, s.burnout_alt, s.lrod_vel_mps});
    EXPECT_EQ(p.max_alt.caption, c.alt);
    EXPECT_EQ(p.max_vel.caption, c.vel);
    EXPECT_EQ(p.max_acc.caption, c.acc);
    EXPECT_EQ(p.burnout.caption, c.burnout);
    EXPECT_EQ(p.lrod_vel.caption, c.rod);
    EXPECT_EQ(p.time_peak.caption, "12.3 sec");
    // 7.25 has an exact binary form, so this pins the rounding of a tie: it goes up to 7.3, not to
    // the even 7.2.
    EXPECT_EQ(p.rec_delay.caption, "7.3 sec");
  }
}

TEST(ResultPanels, ChosenUnitsOverrideTheSystem) {
  State s;
  s.units = MeasureSystem::english;  // English, but the selectors win
  Panels p;
  FlightDisplay d = p.display();
  // The selectors may contradict the system: burnout stays in meters although the state is
  // English. The acceleration input is 10 times 9.80621, so it must read 10.0 gravities, and 1000
  // m is 0.62 miles, shown as 0.6.
  d.units.max_alt = kAltMiles;
  d.units.max_vel = kVelMach;
  d.units.max_acc = kAccGravities;
  d.units.burnout = kAltMeters;
  d.units.lrod_vel = kVelMph;
  s.burnout_alt = 300.0f;
  s.lrod_vel_mps = 100.0f;
  show_results(s, d,
               PassResults{1000.0, 331.46, 98.0621, 20.0, 5.0, s.burnout_alt, s.lrod_vel_mps});
  EXPECT_EQ(p.max_alt.caption, "0.6 miles");
  EXPECT_EQ(p.max_vel.caption, "1.0 Mach");
  EXPECT_EQ(p.max_acc.caption, "10.0 gravities");
  EXPECT_EQ(p.burnout.caption, "300.0 meters");
  EXPECT_EQ(p.lrod_vel.caption, "223.4  MPH");
}

TEST(ResultPanels, MachWithoutSpeedOfSoundFailsThePass) {
  State s = single_c_rocket();
  common::ScriptedPlatform p;
  Panels panels;
  FlightDisplay d = panels.display();
  d.units.max_vel = kVelMach;
  FlightView view(p, s, d);
  s.final_pass = 0;
  maincalc(s, view);
  ASSERT_EQ(s.calc_error, 0);
  const float alt = s.max_alt_m;
  // The speeds of sound are zeroed only after the first pass has succeeded, so the division by
  // zero can arise only in the second pass, where the velocity panel asks for Mach.
  s.const_mach = 0.0f;
  s.mach_lo = 0.0f;
  s.mach_hi = 0.0f;
  s.final_pass = 1;
  maincalc(s, view);
  EXPECT_EQ(s.calc_error, 11);
  ASSERT_EQ(p.messages.size(), 1u);
  EXPECT_EQ(p.messages[0].text, "# 11 - Division by zero");
  // The failed pass must leave the altitude of the first pass untouched, hence the exact
  // comparison of the two floats.
  EXPECT_EQ(s.max_alt_m, alt);
}

// A display pass fills the panels with the flight's own numbers.
TEST(ResultPanels, DisplayPassWritesThePanels) {
  State s = single_c_rocket();
  common::ScriptedPlatform p;
  Panels panels;
  ASSERT_TRUE(run_both(s, p, panels.display()));
  ASSERT_EQ(s.calc_error, 0);
  EXPECT_EQ(panels.max_alt.caption, common::format_number(s.max_alt_m, "0.0") + " meters");
  EXPECT_EQ(panels.time_peak.caption, common::format_number(s.flight_time, "0.0") + " sec");
  EXPECT_EQ(panels.burnout.caption, common::format_number(s.burnout_alt, "0.0") + " meters");
  // The motor burns 1.8 s; the delay is the coast from the last step with thrust.
  double delay = std::stod(panels.rec_delay.caption);
  // Rounding the caption to one decimal can shift it by up to 0.05 s. The remaining 0.01 s leaves
  // room for the time step in which thrust ends.
  EXPECT_NEAR(delay, s.flight_time - 1.8, 0.06);
}

// Keeps the recorded operations that begin with "line", in drawing order. On a graph that has only
// been prepared these are the zero line followed by the time ticks.
std::vector<std::string> ticks(const common::RecordingCanvas& c) {
  std::vector<std::string> out;
  for (const auto& op : c.ops)
    if (op.rfind("line", 0) == 0) out.push_back(op);
  return out;
}

TEST(FlightGraph, PreparationScalesAndTicks) {
  State s = prepared(5.5f, -20.0f, 1);
  common::RecordingCanvas graph, strip;
  FlightDisplay d;
  d.graph = &graph;
  d.timeline = &strip;
  FlightPlot plot;
  prepare(plot, s, d);
  // These scales turn flight values into graph heights. The lower edge checked below is the scaled
  // minimum acceleration less 3 % of the top: 0.66 * -20 - 0.03 * 107 = -13.2 - 3.21 = -16.41.
  EXPECT_DOUBLE_EQ(plot.alt_scale(), 0.5);
  EXPECT_NEAR(plot.acc_scale(), 0.66, 1e-12);
  EXPECT_NEAR(plot.drag_scale(), 40.0, 1e-12);
  EXPECT_EQ(s.graph_tmax, 5.5f);
  EXPECT_FLOAT_EQ(s.graph_ymax, 107.0f);
  EXPECT_FLOAT_EQ(s.graph_ymin, static_cast<float>(0.66 * -20.0 - 0.03 * 107.0));
  ASSERT_GE(graph.ops.size(), 2u);
  EXPECT_EQ(graph.ops[0].rfind("cls", 0), 0u);
  EXPECT_EQ(strip.ops[0].rfind("cls", 0), 0u);
  EXPECT_EQ(graph.scale_x2, 5.5);
  EXPECT_FLOAT_EQ(static_cast<float>(graph.scale_y1), 107.0f);
  // The strip is three units high even in burn mode 1, where the bars use only the lowest unit.
  EXPECT_EQ(strip.scale_y2, 3.0);
  auto lines = ticks(graph);
  ASSERT_EQ(lines.size(), 1u + 5u);  // zero line, ticks at 1..5 s
  EXPECT_EQ(lines[0], "line 0 0 5.5 0 &HC0C0C0");
  EXPECT_EQ(lines[1].rfind("line 1 ", 0), 0u);
  EXPECT_EQ(lines[5].rfind("line 5 ", 0), 0u);
}

TEST(FlightGraph, LongFlightsTickEveryMinute) {
  State s = prepared(200.0f, -5.0f, 1);
  common::RecordingCanvas graph;
  FlightDisplay d;
  d.graph = &graph;
  FlightPlot plot;
  prepare(plot, s, d);
  auto lines = ticks(graph);
  // Ticks start at 1 s and advance by 60 s, so the one after 181 would be at 241, beyond the 200 s
  // flight.
  ASSERT_EQ(lines.size(), 1u + 4u);  // 1, 61, 121, 181
  EXPECT_EQ(lines[2].rfind("line 61 ", 0), 0u);
  EXPECT_EQ(lines[4].rfind("line 181 ", 0), 0u);
}

TEST(FlightGraph, StrongDecelerationStopsAtAQuarterBelowZero) {
  State s = prepared(5.0f, -2000.0f, 1);
  FlightPlot plot;
  // A display without canvases still sets the graph limits in the state. Here the bottom is held
  // at a quarter of the top, -0.25 * 107 = -26.75, whatever the deceleration.
  prepare(plot, s, FlightDisplay{});
  EXPECT_FLOAT_EQ(s.graph_ymin, -0.25f * 107.0f);
  // Acceleration points below the bottom are drawn on it.
  common::RecordingCanvas graph;
  FlightDisplay d;
  d.graph = &graph;
  prepare(plot, s, d);
  // Dropping what preparation drew lets the indices below count only the four segments of the
  // single step.
  graph.ops.clear();
  plot.step(0.1, 1.0, 10.0, -1000.0, 0.5);
  ASSERT_EQ(graph.ops.size(), 4u);
  // Drag 0.5 at a scale of 40 ends at height 20, which leaves the pen there because drag is drawn
  // last. The acceleration segment is the second operation, so its end point is read from ops[1].
  EXPECT_FLOAT_EQ(static_cast<float>(graph.current_y), 20.0f);  // last: the drag line
  double x1, y1, x2, y2;
  ASSERT_EQ(std::sscanf(graph.ops[1].c_str(), "line %lf %lf %lf %lf", &x1, &y1, &x2, &y2), 4);
  EXPECT_FLOAT_EQ(static_cast<float>(y2), -26.75f);
  EXPECT_NE(graph.ops[1].find("&HFF"), std::string::npos);
}

// Burn bars: one band for stages that follow one another, a band per burn otherwise.
TEST(FlightGraph, BurnBarBands) {
  for (int16_t mode : {1, 2, 3}) {
    SCOPED_TRACE(mode);
    State s = prepared(5.0f, -5.0f, mode);
    common::RecordingCanvas strip;
    FlightDisplay d;
    d.timeline = &strip;
    FlightPlot plot;
    prepare(plot, s, d);
    strip.ops.clear();
    plot.burn_bar(0, 0.0, 0.5);
    plot.burn_bar(1, 0.25, 0.5);
    plot.burn_bar(2, 0.5, 0.75);
    ASSERT_EQ(strip.ops.size(), 3u);
    // In mode 1 each bar spans heights 0 to 1, so the burns share a band. In modes 2 and 3 burn b
    // spans b to b + 1, for instance 2 to 3 for the third. The colour follows the burn in either
    // case.
    if (mode == 1) {
      EXPECT_NE(strip.ops[0].find(" 0 0 0.5 1 &HFF0000"), std::string::npos) << strip.ops[0];
      EXPECT_NE(strip.ops[1].find(" 0.25 0 0.5 1 &HC000C0"), std::string::npos) << strip.ops[1];
      EXPECT_NE(strip.ops[2].find(" 0.5 0 0.75 1 &H808080"), std::string::npos) << strip.ops[2];
    } else {
      EXPECT_NE(strip.ops[0].find(" 0 0 0.5 1 &HFF0000"), std::string::npos) << strip.ops[0];
      EXPECT_NE(strip.ops[1].find(" 0.25 1 0.5 2 &HC000C0"), std::string::npos) << strip.ops[1];
      EXPECT_NE(strip.ops[2].find(" 0.5 2 0.75 3 &H808080"), std::string::npos) << strip.ops[2];
    }
  }
}

// A display pass draws four curve segments per step, a growing bar per burning step,
// and the speed-of-sound line once for a supersonic flight.
TEST(FlightGraph, DisplayPassDrawing) {
  State s = single_c_rocket();
  s.burn[0].num_motor = 1;
  // A hot motor: 2000 N for 0.5 s in a 100 g rocket passes Mach 1.
  s.burn[0] = test::make_burn({{0.01f, 2000.0f}, {0.49f, 2000.0f}, {0.5f, 0.0f}}, 0.05f, 0.02f);
  s.sim.stage_weight[0] = 50.0f;
  s.resolution = 0.005f;
  common::ScriptedPlatform p;
  common::RecordingCanvas graph, strip;
  FlightDisplay d;
  d.graph = &graph;
  d.timeline = &strip;
  ASSERT_TRUE(run_both(s, p, d));
  ASSERT_EQ(s.calc_error, 0);
  // The speed-of-sound line is drawn only for a supersonic flight, so the count of one further
  // down means nothing unless this holds.
  ASSERT_GT(s.max_vel_mps, s.const_mach);
  std::size_t boxes = std::count_if(strip.ops.begin(), strip.ops.end(),
                                    [](const std::string& op) { return op.rfind("box", 0) == 0; });
  // One bar is drawn per burning step: 0.5 s at 0.005 s gives 100, with one step of slack at the
  // end of the burn.
  EXPECT_NEAR(static_cast<double>(boxes), 0.5 / 0.005, 1.0);
  // The float nearest to 331.46 lies just below it, at about 331.45999, so the recorded text
  // begins with 331.45.
  std::size_t sound_lines =
      std::count_if(graph.ops.begin(), graph.ops.end(),
                    [&](const std::string& op) { return op.rfind("line 0 331.45", 0) == 0; });
  EXPECT_EQ(sound_lines, 1u);
  std::size_t vel_lines =
      std::count_if(graph.ops.begin(), graph.ops.end(), [](const std::string& op) {
        // Velocity segments are recognised by their colour at the end of the text. The size test
        // comes first because size() - 7 would wrap around on a shorter string.
        return op.size() > 7 && op.compare(op.size() - 7, 7, " &H8000") == 0;
      });
  EXPECT_NEAR(static_cast<double>(vel_lines), s.flight_time / 0.005, 1.0);
}

}  // namespace
}  // namespace zeniloft
